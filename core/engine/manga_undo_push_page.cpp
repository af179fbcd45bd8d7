// Push operations of the page-wide kinds and of pixel rectangles and selections.
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_capture.h"

namespace kiln {

namespace {

// Tile picks the record's field, so pixels of each depth land in the packer that UndoStepFits
// looks for under the matching kind.
template <class Tile, class Area>
bool PackInto(TUndoData& d, const Tile& image, const Area& area, int64_t mode) {
    return (PackedField<Tile>(d) = PackRect(image, area, mode)) != nullptr;
}

} // namespace

bool CMangaUndo::PushUndoCore(const CMangaEngine& page, std::string label) {
    return Push(UndoCore, std::move(label), [&](TUndoData& d) {
        d.m_enginePacked.reset(new (std::nothrow) CMangaEnginePacked());
        return d.m_enginePacked && d.m_enginePacked->Inflate(&page);
    });
}

// Takes over a page snapshot made earlier. The callback moves it into the record, so a second run
// would store null; a null snapshot is turned away before Push is called.
bool CMangaUndo::PushUndoCore(std::unique_ptr<CMangaEnginePacked> packed, std::string label) {
    if (!packed) return false;
    return Push(UndoCore, std::move(label), [&](TUndoData& d) {
        d.m_enginePacked = std::move(packed);
        return true;
    });
}

bool CMangaUndo::PushUndoDpi(int oldDpi, int newDpi, std::string label) {
    return Push(UndoDpi, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = oldDpi;
        d.m_value[1] = newDpi;
        return true;
    });
}

bool CMangaUndo::PushUndoBG(const CMangaEngine& page, std::string label) {
    return Push(UndoBG, std::move(label), [&](TUndoData& d) {
        StoreBackground(page, &d);
        return true;
    });
}

namespace {

template <class Tile>
constexpr TUndoType kRectKind = std::is_same_v<Tile, CImageTile32>  ? UndoRect32
                                : std::is_same_v<Tile, CImageTile8> ? UndoRect8
                                                                    : UndoRect1;

// Takes the rectangle by value because Align changes it. An aligned area 3 tiles wide and 2 high
// gives 6; the first factor is widened so that the product is computed in 64 bits.
template <class Tile> int64_t CellsUnder(NRECT r) {
    r.Align(Tile::kSide, Tile::kSide);
    return int64_t{r.width / Tile::kSide} * (r.height / Tile::kSide);
}

// Overlaps are not merged: a tile under two rectangles counts twice, so the sum can exceed the
// number of distinct tiles.
template <class Tile> int64_t CellsUnder(const std::vector<NRECT>& rects) {
    int64_t n = 0;
    for (const NRECT& r : rects) n += CellsUnder<Tile>(r);
    return n;
}

} // namespace

template <class Tile>
bool CMangaUndo::PushRect(const Tile& image, const NRECT* rect, int layerIndex, std::string&& label,
                          const std::vector<NRECT>* strokeCells) {
    // A stroke that changed nothing leaves no step behind.
    if (!rect || rect->IsNull()) return true;
    // An empty list is treated as no list for what gets packed, so the whole rect is copied, yet
    // the call still counts as a stroke in the choice of mode below.
    const bool someCells = strokeCells && !strokeCells->empty();
    const int64_t cells = someCells ? CellsUnder<Tile>(*strokeCells) : CellsUnder<Tile>(*rect);
    // The limit works in opposite directions: strokes go raw up to kRawCellsAtMost tiles, plain
    // rectangles only above it. At exactly the limit a stroke is raw and a plain rectangle is
    // packed with Snappy. Any other m_packMode is used as it is.
    const bool raw =
        m_packMode == TilePackSnappy && (strokeCells ? cells <= kRawCellsAtMost : cells > kRawCellsAtMost);
    const int64_t mode = raw ? TilePackRaw : m_packMode;
    return Push(kRectKind<Tile>, std::move(label), [&](TUndoData& d) {
        d.m_rect = *rect;
        d.m_value[0] = layerIndex;
        // Set inside the callback, so a null rectangle, which returns before Push, never marks a
        // slot.
        if (raw) m_deferredSlot = m_head;
        return someCells ? PackInto(d, image, *strokeCells, mode) : PackInto(d, image, rect, mode);
    });
}

bool CMangaUndo::PushUndoRect(const CImageTile32& image, const NRECT* rect, int layerIndex,
                              std::string label) {
    return PushRect(image, rect, layerIndex, std::move(label), nullptr);
}

bool CMangaUndo::PushUndoRect(const CImageTile8& image, const NRECT* rect, int layerIndex,
                              std::string label) {
    return PushRect(image, rect, layerIndex, std::move(label), nullptr);
}

bool CMangaUndo::PushUndoRect(const CImageTile1& image, const NRECT* rect, int layerIndex,
                              std::string label) {
    return PushRect(image, rect, layerIndex, std::move(label), nullptr);
}

template <class Tile>
bool CMangaUndo::PushUndoStroke(const Tile& image, const NRECT& rect, const std::vector<NRECT>& cells,
                                int layerIndex, std::string label) {
    return PushRect(image, &rect, layerIndex, std::move(label), &cells);
}

// The template's body is defined in a source file, so other sources can link only to the pixel
// formats instantiated here.
template bool CMangaUndo::PushUndoStroke(const CImageTile32&, const NRECT&, const std::vector<NRECT>&, int,
                                         std::string);
template bool CMangaUndo::PushUndoStroke(const CImageTile8&, const NRECT&, const std::vector<NRECT>&, int,
                                         std::string);
template bool CMangaUndo::PushUndoStroke(const CImageTile1&, const NRECT&, const std::vector<NRECT>&, int,
                                         std::string);

bool CMangaUndo::PushUndoSelectRect(const CImageTile8& mask, const NRECT* rect, int selectIndex,
                                    TSelectType type, std::string label) {
    return Push(UndoSelectRect, std::move(label), [&](TUndoData& d) {
        // The address of m_rect, not rect itself, is packed below: a null pointer would mean the
        // whole mask.
        if (rect) d.m_rect = *rect;
        d.m_value[0] = selectIndex;
        d.m_selectType = type;
        // A null rectangle is recorded like any other: its copy holds no cells.
        return PackInto(d, mask, &d.m_rect, m_packMode);
    });
}

// The kind comes from the caller. UndoStepFits accepts UndoRotate without looking at m_rotType,
// and RedoRotation and UndoRotation answer -1 for a turn outside the five.
bool CMangaUndo::PushUndoRotate(TUndoType type, TUndoRotType rot, std::string label) {
    return Push(type, std::move(label), [&](TUndoData& d) {
        d.m_rotType = rot;
        return true;
    });
}

} // namespace kiln
