/*
 * Turns a record's page turn into the rotation codes that redo or undo it, and adds up the bytes a
 * record holds.
 */
#include "core/engine/manga_undo_data.h"

#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_vector.h"
#include "core/engine/tile_count.h"

namespace kiln {

TUndoData::TUndoData() = default;
TUndoData::~TUndoData() = default;
TUndoData::TUndoData(TUndoData&&) noexcept = default;
TUndoData& TUndoData::operator=(TUndoData&&) noexcept = default;

int RedoRotation(TUndoRotType rot) {
    static constexpr int kRedo[] = {0, 1, 4, 2, 3};
    return unsigned(rot) < 5 ? kRedo[rot] : -1;
}

int UndoRotation(TUndoRotType rot) {
    // Right and left trade places here (0 gives 1, 1 gives 0), while the half turn and the two
    // flips undo themselves and so match kRedo. The unsigned cast makes negative values large, so
    // they answer -1 too.
    static constexpr int kUndo[] = {1, 0, 4, 2, 3};
    return unsigned(rot) < 5 ? kUndo[rot] : -1;
}

namespace {

// Unpacked images count their allocated tiles.
template <class Tile> uint64_t ImageBytes(const std::unique_ptr<Tile>& image) {
    return image ? AllocatedTileBytes(*image) : 0;
}

// Packed data and objects count what their own Size reports.
template <class T> uint64_t SizeOf(const std::unique_ptr<T>& p) {
    return p ? uint64_t(p->Size()) : 0;
}

} // namespace

// Lists, the label and the polygon are left out of the sum.
uint64_t UndoDataSize(const TUndoData& d) {
    return ImageBytes(d.m_image32) + ImageBytes(d.m_image8) + ImageBytes(d.m_selectImage) +
           ImageBytes(d.m_image1) + SizeOf(d.m_packed32) + SizeOf(d.m_packed8) + SizeOf(d.m_packed1) +
           SizeOf(d.m_enginePacked) + SizeOf(d.m_layerPacked) + SizeOf(d.m_layerPacked2) + SizeOf(d.m_vector);
}

} // namespace kiln
