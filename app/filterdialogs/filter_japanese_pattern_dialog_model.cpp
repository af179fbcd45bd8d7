/*
 * Turns the dialog's settings into a pattern tile and tells the caller when and at which reduction
 * to preview it. The settings are plain fields that Generate reads afresh at each call, so a
 * preview and the final fill given the same fields draw the same pattern. Slider moves pass
 * through a pending flag and a time stamp that SliderMoved sets and PreviewDue consumes. Shown
 * comes before Randomize, as it seeds the draws and makes both colours opaque.
 */
#include "app/filterdialogs/filter_japanese_pattern_dialog_model.h"

#include "core/base/random.h"
#include "core/filters/wagara.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"
#include "core/image/mipmap_size.h"

#include <utility>

namespace kiln {

bool WagaraPreviewLevel(double zoom, int* level, double* scale) {
    *level = 0;
    *scale = 1.0;
    // Each level serves zooms above half its own scale: 0.3 fails here, then passes 0.25 in the
    // first round and gives level 1 at scale 0.5. A zoom of exactly 0.5 also takes level 1.
    if (zoom > 0.5) return true;
    double step = 0.5;
    for (int l = 1; l < kMipmapLevels; ++l) {
        step *= 0.5;
        *scale *= 0.5;
        if (zoom > step) {
            *level = l;
            return true;
        }
    }
    *level = -1;
    *scale = 1.0;
    return false;
}

void CWagaraDialogModel::Shown(TBpp32 colour, TBpp32 colourBG, uint32_t now) {
    fg = colour;
    bg = colourBG;
    fg.a = bg.a = 255;
    NSrand(now);
}

void CWagaraDialogModel::Swap() {
    std::swap(fg, bg);
}

void CWagaraDialogModel::Randomize() {
    // Alpha is not drawn, so the colours stay as opaque as Shown left them.
    for (TBpp32* c : {&fg, &bg}) {
        c->r = uint8_t(NRand() % 255);
        c->g = uint8_t(NRand() % 255);
        c->b = uint8_t(NRand() % 255);
    }
}

void CWagaraDialogModel::SliderMoved(uint32_t now) {
    m_pending = true;
    // Every move restarts the wait, so a slider being dragged steadily is not previewed until it
    // rests.
    m_moved = now;
}

// A move at tick 4294967280 looked at on tick 208 has rested 224 ms, so it is due.
bool CWagaraDialogModel::PreviewDue(uint32_t now) {
    // Unsigned difference: right across the wrap of the millisecond tick.
    if (!m_pending || now - m_moved <= kQuietMs) return false;
    m_pending = false;
    return true;
}

bool CWagaraDialogModel::Generate(CImageTile32& tile) const {
    const TBpp32 back = transparentBG ? TBpp32{0, 0, 0, 0} : bg;
    const int s = size;
    CImage32 image;
    switch (type) {
    case 0:
        CWagara::Seigaiha(image, s, fg, back, true);
        break;
    case 1:
        CWagara::HishiSeigaiha(image, s, fg, back, true);
        break;
    case 2:
        CWagara::Sippou(image, s, fg, back, true);
        break;
    case 3:
        CWagara::Sangi(image, s, fg, back, true);
        break;
    case 4:
    case 5:
        // The arrow feathers are twice as long as their size: half keeps them in scale.
        CWagara::Yagasuri(image, s / 2, fg, back, type == 5, true);
        break;
    case 6:
        CWagara::Uroko(image, s, fg, back, true);
        break;
    case 7:
        CWagara::Chidori(image, s, fg, back, true);
        break;
    case kPolkaDots:
        CWagara::Mizutama(image, s, fg, back, density, true);
        break;
    case 9:
        CWagara::Suribitta(image, s, fg, back, true);
        break;
    case 10:
        CWagara::Kikkou(image, s / 2, fg, back, true);
        break;
    case 11:
        CWagara::Ichimatsu(image, s, fg, back);
        break;
    case 12:
        CWagara::Asanoha(image, s, fg, back, true);
        break;
    case 13:
        CWagara::Tatewaku(image, s, fg, back, true);
        break;
    case 14:
        CWagara::Hundou(image, s, fg, back, true);
        break;
    case 15:
        CWagara::Sayagata(image, s, fg, back, true);
        break;
    default:
        // A type outside 0..15 leaves the tile untouched.
        return false;
    }
    return tile.Copy(&image);
}

} // namespace kiln
