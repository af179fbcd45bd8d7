// The mask fills of CMangaAfter: a coverage mask of the page painted into the active layer in
// one colour, limited by the selection, after one pixel record; and the masked copies that keep
// the result of a grow or shrink inside the selection.
#include "core/control/manga_after.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"

#include "core/base/ipoint.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/image/blt_mask.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"
#include "core/image/image_malloc.h"

#include <algorithm>
#include <memory>

namespace kiln {

namespace {

// A page rectangle in the pixels of a layer at (ofsx, ofsy); the null rectangle stays null.
NRECT InLayer(NRECT r, const CMangaLayer& layer) {
    if (r.IsNull()) return r;
    r.x -= layer.OfsX();
    r.y -= layer.OfsY();
    return r;
}

// The common frame of the fills: what they paint (M, page pixels), what may change (the
// answer, layer pixels), and the selection that limits them, null when none does.
struct TFillArea {
    NRECT paint;
    NRECT changed;
    CMangaSelect* select = nullptr;
};

TFillArea FillArea(const CImageTile8& mask, const CMangaEngine& page, const CMangaLayer& layer) {
    TFillArea area;
    area.paint = mask.AllocatedRect();
    area.changed = InLayer(area.paint, layer);
    CMangaSelect* select = page.ActiveSelect();
    if (select && SelectLimits(select->m_image)) {
        area.select = select;
        area.changed.GetAnd(area.changed, InLayer(select->m_image.AllocatedRect(), layer));
    }
    return area;
}

bool PushFillRecord(CMangaUndo* undo, const CImageTile32& image, const NRECT& r, int index,
                    const std::string& label) {
    return undo->PushUndoRect(image, &r, index, label);
}
bool PushFillRecord(CMangaUndo* undo, const CImageTile8& image, const NRECT& r, int index,
                    const std::string& label) {
    return undo->PushUndoRect(image, &r, index, label);
}
bool PushFillRecord(CMangaUndo* undo, const CImageTile1& image, const NRECT& r, int index,
                    const std::string& label) {
    return undo->PushUndoRect(image, &r, index, label);
}

// The cells of a store under a rectangle (its own pixels), kept aside before a fill: a fill that
// runs out of memory half way (a tile it could not allocate is left out without a word) is taken
// back whole, without allocating again. Flat cells cost nothing to keep.
template <class Tile> class CCellsKept {
public:
    bool Keep(Tile& store, const NRECT& r) {
        if (!m_kept.Resize(store.Width(), store.Height())) return false;
        m_first = {std::max(0, r.x / Tile::kSide), std::max(0, r.y / Tile::kSide)};
        m_end = {int(std::min<int64_t>(store.Cols(), (r.Right() + Tile::kSide - 1) / Tile::kSide)),
                 int(std::min<int64_t>(store.Rows(), (r.Bottom() + Tile::kSide - 1) / Tile::kSide))};
        if (r.IsNull()) m_end = m_first;
        for (int row = m_first.y; row < m_end.y; ++row)
            for (int col = m_first.x; col < m_end.x; ++col)
                if (!m_kept.CopyTile(col, row, store)) return false;
        return true;
    }
    void Restore(Tile& store) {
        for (int row = m_first.y; row < m_end.y; ++row)
            for (int col = m_first.x; col < m_end.x; ++col) {
                if (auto* tile = m_kept.ReleaseTile(col, row))
                    store.AdoptTile(col, row, tile);
                else
                    store.SetFlat(col, row, m_kept.Flat(col, row));
            }
    }

private:
    Tile m_kept;
    IPOINT m_first, m_end;
};

// Paints the coverage into the layer's store of the depth under op with the paint value.
template <class Tile>
NRECT FillThrough(Tile& store, TBltType op, typename Tile::PixelType paint, CImageTile8& mask,
                  CMangaEngine* page, CMangaUndo* undo, const std::string& label) {
    CMangaLayer* layer = page->ActiveLayer();
    const TFillArea area = FillArea(mask, *page, *layer);
    const CAllocationWatch watch;
    CCellsKept<Tile> kept;
    if (!kept.Keep(store, area.changed)) return NRECT();
    if (!PushFillRecord(undo, store, area.changed, page->ActiveIndex(), label)) return NRECT();
    const NRECT& m = area.paint;
    if (m.IsNull()) return area.changed;
    CBltInfo<typename Tile::PixelType> info;
    info.op = op;
    info.paintColor = paint;
    const int dx = m.x - layer->OfsX(), dy = m.y - layer->OfsY();
    if (area.select)
        BltMask(&info, store, dx, dy, mask, m.x, m.y, m.width, m.height, area.select->m_image);
    else
        BltRect(&info, store, dx, dy, mask, m.x, m.y, m.width, m.height);
    const NRECT touched = InLayer(m, *layer);
    store.Optimize(&touched);
    if (watch.Failed()) {
        kept.Restore(store);
        undo->DropNewest();
        return NRECT();
    }
    return area.changed;
}

// Dark colours set ink, light ones clear it.
bool Inks(TBpp32 colour) {
    return ARGB2Y(colour) <= 127;
}

} // namespace

NRECT CMangaAfter::Fill32_(TBpp32 colour, CImageTile8& mask, CMangaEngine* page, CMangaUndo* undo,
                           const std::string& label) {
    CMangaLayer* layer = page->ActiveLayer();
    if (!layer) return NRECT();
    const TBltType op = colour.Word() == 0 ? BltErase : layer->prop.protectAlpha ? BltNormal : BltNormalDA;
    return FillThrough(layer->img32, op, colour, mask, page, undo, label);
}

NRECT CMangaAfter::Fill8_(TBpp32 colour, CImageTile8& mask, CMangaEngine* page, CMangaUndo* undo,
                          const std::string& label) {
    CMangaLayer* layer = page->ActiveLayer();
    if (!layer) return NRECT();
    const TBltType op = colour.Word() == 0 ? BltSub : BltPaint;
    return FillThrough(layer->img8, op, TBpp8{uint8_t(255 - ARGB2Y2(colour))}, mask, page, undo, label);
}

NRECT CMangaAfter::Fill1_(TBpp32 colour, CImageTile8& mask, CMangaEngine* page, CMangaUndo* undo,
                          const std::string& label) {
    CMangaLayer* layer = page->ActiveLayer();
    if (!layer) return NRECT();
    const TBltType op = colour.Word() != 0 && Inks(colour) ? BltOr : BltSub;
    return FillThrough(layer->img1, op, TBpp1{1}, mask, page, undo, label);
}

NRECT CMangaAfter::Fill1HT_(TBpp32 colour, CImageTile8& mask, int linesPerInch, int dpi, CMangaEngine* page,
                            CMangaUndo* undo, const std::string& label) {
    CMangaLayer* layer = page->ActiveLayer();
    if (!layer) return NRECT();
    const TFillArea area = FillArea(mask, *page, *layer);
    // The dots: each coverage value screened by the round cell of its grey level.
    CImageTile1 dots;
    std::unique_ptr<CHalftoneCells> cells = NewHalftoneCells();
    if (!dots.Resize(mask.Width(), mask.Height()) || !cells) return NRECT();
    cells->Create(HalftoneCircle, linesPerInch, dpi);
    CMangaLayer::UpdateHalftone(*cells, dots, mask, 0, 0, mask.Width(), mask.Height());
    if (!undo->PushUndoRect(layer->img1, &area.changed, page->ActiveIndex(), label)) return NRECT();
    const NRECT& m = area.paint;
    if (m.IsNull()) return area.changed;
    const bool ink = Inks(colour);
    if (area.select) {
        const CImageTile8& select = area.select->m_image;
        for (int y = m.y; y < m.Bottom(); ++y)
            for (int x = m.x; x < m.Right(); ++x)
                if (dots.PixelGet(x, y).v && select.PixelGet(x, y).v >= 128) {
                    const int lx = x - layer->OfsX(), ly = y - layer->OfsY();
                    if (lx >= 0 && ly >= 0 && lx < layer->img1.Width() && ly < layer->img1.Height())
                        layer->img1.PixelSet(lx, ly, TBpp1{uint8_t(ink ? 1 : 0)});
                }
    } else {
        CBltInfo<TBpp1> info;
        info.op = ink ? BltOr : BltSub;
        BltRect(&info, layer->img1, m.x - layer->OfsX(), m.y - layer->OfsY(), dots, m.x, m.y, m.width,
                m.height);
    }
    const NRECT touched = InLayer(m, *layer);
    layer->img1.Optimize(&touched);
    return area.changed;
}

namespace {

template <class Tile, class Write>
void ApplyWithMask(const NRECT& rect, const Tile& source, Tile& target, const CImageTile8& mask, int maskX,
                   int maskY, Write write) {
    for (int y = rect.y; y < rect.Bottom(); ++y) {
        const int my = y + maskY;
        if (y < 0 || y >= target.Height() || my < 0 || my >= mask.Height()) continue;
        for (int x = rect.x; x < rect.Right(); ++x) {
            const int mx = x + maskX;
            if (x < 0 || x >= target.Width() || mx < 0 || mx >= mask.Width()) continue;
            const int m = mask.PixelGet(mx, my).v;
            // PixelGet reads 0 outside the source, and PixelSet allocates only for a change.
            if (m != 0) write(x, y, m, source.PixelGet(x, y), target);
        }
    }
}

} // namespace

void CMangaAfter::ApplyWithMask1(const NRECT& rect, const CImageTile1& source, CImageTile1& target,
                                 const CImageTile8& mask, int maskX, int maskY) {
    ApplyWithMask(rect, source, target, mask, maskX, maskY, [](int x, int y, int m, TBpp1 s, CImageTile1& t) {
        if (m >= 128) t.PixelSet(x, y, s);
    });
}

void CMangaAfter::ApplyWithMask8(const NRECT& rect, const CImageTile8& source, CImageTile8& target,
                                 const CImageTile8& mask, int maskX, int maskY) {
    ApplyWithMask(rect, source, target, mask, maskX, maskY, [](int x, int y, int m, TBpp8 s, CImageTile8& t) {
        t.PixelSet(x, y, TBpp8{uint8_t((s.v * m + t.PixelGet(x, y).v * (255 - m)) / 255)});
    });
}

} // namespace kiln
