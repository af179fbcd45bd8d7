// The edge rulers: a horizontal band along the window's top and a vertical one along its left,
// with the page's millimetres, centimetre labels and a mark where the pointer is. The horizontal
// band of a mirrored view is inverted (white on black) and runs the other way.
#include "core/base/units.h"
#include "core/engine/manga_engine.h"
#include "core/engine/text_render.h"
#include "core/image/opaque_colours.h"
#include "core/view/manga_view.h"
#include "core/view/ruler_marks.h"

#include <string>

namespace kiln {

namespace {

constexpr int kLabelSize = 12;
constexpr uint8_t kPointerOpacity = 128;
// The two lines along a band's inner edge, and where the ticks end.
constexpr int kInnerEdge = 19;
constexpr int kInnerEdge2 = 18;

// A line across a band at pos along it (ticks, the pointer's mark), from and to across it.
void Across(CImage32& band, bool vertical, int pos, int from, int to, TBpp32 colour, uint8_t opacity) {
    if (vertical)
        band.DrawXLine(from, to, pos, colour, opacity);
    else
        band.DrawYLine(pos, from, to, colour, opacity);
}

} // namespace

CMangaViewAux::TRulerKey CMangaViewAux::RulerKey() const {
    const CMangaViewInfo& info = m_view->Info();
    const CMangaEngine* page = m_view->Page();
    return {page,
            page ? page->Dpi() : 0,
            m_view->PageWidth(),
            m_view->PageHeight(),
            m_rulerH.width,
            m_rulerV.height,
            info.Zoom(),
            info.OfsX(),
            info.OfsY(),
            info.Rot(),
            info.MirrorX(),
            info.MirrorY()};
}

bool CMangaViewAux::Inverted(bool vertical) const {
    return !vertical && m_view->Info().UseMirror();
}

void CMangaViewAux::DrawScale(CImage32& band, bool vertical) const {
    const CMangaViewInfo& info = m_view->Info();
    const bool inverted = Inverted(vertical);
    const TBpp32 ink = inverted ? kWhite : kBlack;
    band.Fill(inverted ? kBlack : kWhite);
    const int length = vertical ? band.height : band.width;
    for (const int edge : {kInnerEdge, kInnerEdge2}) {
        if (vertical)
            band.DrawYLine(edge, 0, length - 1, ink, 255);
        else
            band.DrawXLine(0, length - 1, edge, ink, 255);
    }
    const CMangaEngine* page = m_view->Page();
    const int dpi = page ? page->Dpi() : CMangaCore::kDefaultDpi;
    double ox = 0, oy = 0;
    m_view->ImageToClient(0, 0, &ox, &oy);
    const double pixelsPerCm = Cm2Pixel(1.0, dpi) * info.Zoom();
    const int lengthMm =
        RulerLengthMm(vertical ? m_view->PageHeight() : m_view->PageWidth(), dpi, info.UseRM());
    const TRulerMarks marks =
        RulerMarks(vertical ? oy : ox, pixelsPerCm, lengthMm, inverted ? -1 : 1, length);
    for (const TRulerTick& tick : marks.ticks) {
        Across(band, vertical, tick.pos, tick.start, kInnerEdge, ink, 255);
        // The vertical band's second line reaches its very edge.
        if (tick.doubled)
            Across(band, vertical, tick.pos + 1, tick.start, vertical ? kRulerBand : kInnerEdge, ink, 255);
    }
    CTextRender text;
    text.SetCharSize(kLabelSize);
    text.SetColor(ink);
    for (const TRulerLabel& label : marks.labels) {
        text.SetBold(label.bold);
        const std::wstring number = std::to_wstring(label.centimetres);
        NRECT box;
        if (vertical)
            text.DrawString(&band, number.c_str(), 1, label.pos + 2, &box, true);
        else
            text.DrawString(&band, number.c_str(), label.pos + 2, 1, &box, true);
    }
}

void CMangaViewAux::UpdateRuler() {
    // The scales change with the view, not with the pointer: they are drawn again only when what
    // they show changed, and every pointer move copies them and adds its mark.
    const TRulerKey key = RulerKey();
    if (!m_scalesDrawn || !(key == m_scalesKey)) {
        m_scalesDrawn = m_scaleH.Resize(m_rulerH.width, m_rulerH.height) &&
                        m_scaleV.Resize(m_rulerV.width, m_rulerV.height);
        if (m_scalesDrawn) {
            DrawScale(m_scaleH, false);
            DrawScale(m_scaleV, true);
            m_scalesKey = key;
        }
    }
    const CMangaViewEvent& event = m_view->Event();
    for (const bool vertical : {false, true}) {
        CImage32& band = vertical ? m_rulerV : m_rulerH;
        if (m_scalesDrawn)
            band.Blt(0, 0, vertical ? &m_scaleV : &m_scaleH);
        else
            DrawScale(band, vertical);
        Across(band, vertical, vertical ? event.PointerY() : event.PointerX(), 0, kRulerBand,
               Inverted(vertical) ? kWhite : kRed, kPointerOpacity);
    }
}

} // namespace kiln
