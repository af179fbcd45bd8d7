/*
 * Turns pointer positions and clock readings into the pan, the angle and the decision to preview.
 * Pad and strength inputs restart the quiet time that CanvasPreviewDue measures. Centre sets the
 * pan outright and PointerMove then shifts it.
 */
#include "app/filterdialogs/filter_motion_model.h"

#include "core/base/numeric.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/layer_top_left.h"

namespace kiln {

bool SelectionCentre(const CMangaLayer& layer, const CMangaSelect* select, int* x, int* y) {
    if (!select) return false;
    const CImageTile8& mask = select->m_image;
    bool tiled = false;
    for (int row = 0; row < mask.Rows() && !tiled; ++row)
        for (int col = 0; col < mask.Cols() && !tiled; ++col) tiled = mask.Tile(col, row) != nullptr;
    if (!tiled) return false;
    // Page coordinates become layer coordinates: bounds from 100, 50 wide, on a layer offset by 20
    // give 125 - 20 = 105, and Centre then pans by 75 - 105 = -30.
    const NRECT bounds = mask.AllocatedRectDetail();
    *x = bounds.x + bounds.width / 2 - layer.OfsX();
    *y = bounds.y + bounds.height / 2 - layer.OfsY();
    return true;
}

void CMotionBlurModel::Centre(const CMangaLayer* layer, const CMangaSelect* select) {
    int x = 0, y = 0;
    if (!layer || !SelectionCentre(*layer, select, &x, &y)) GetTopLeftPos(layer, &x, &y);
    m_panX = kPictureSide / 2 - x;
    m_panY = kPictureSide / 2 - y;
}

void CMotionBlurModel::PadInput(int x, int y, uint32_t now) {
    m_input = now;
    m_angle = Atan3(y - kPadSide / 2, x - kPadSide / 2);
}

// The position is kept on unheld moves too, so a drag starts without a jump.
void CMotionBlurModel::PointerMove(int x, int y, bool held) {
    if (held) m_panX += x - m_pointerX, m_panY += y - m_pointerY;
    m_pointerX = x, m_pointerY = y;
}

// Previewed must follow each run, or the same values stay due at every tick.
bool CMotionBlurModel::CanvasPreviewDue(uint32_t now, int strength, bool previewChecked) const {
    // Unsigned difference: right across the wrap of the millisecond tick.
    return previewChecked && now - m_input > kQuietMs &&
           (m_angle != m_previewedAngle || strength != m_previewedStrength);
}

} // namespace kiln
