#pragma once
// One record of the undo history: its kind, the caller's label and whatever the kind stores
// (values, lists, unpacked images of moved parts, packed rectangles, packed layers or pages,
// a copy of a vector object). The record owns everything it points to; unused pointers are
// null.
#include "core/base/nrect.h"
#include "core/engine/manga_layer_prop.h"
#include "core/engine/manga_vector_prop.h"
#include "core/engine/select_type.h"
#include "core/engine/tile_packer.h"
#include "core/geometry/vector2.h"
#include "core/image/image_tile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CMangaEnginePacked;
class CMangaLayerPacked;
class CMangaVector;

// The record kind; "before" kinds hold the state a change destroys, the three Add kinds are
// pushed after the change and describe what was added.
enum TUndoType : int32_t {
    UndoCore = 0,
    UndoDpi = 1,
    UndoBG = 2,
    UndoRect32 = 3,
    UndoRect8 = 4,
    UndoRect1 = 5,
    UndoSelectRect = 6,
    UndoLayer = 7,
    UndoLayer2 = 8,
    UndoLayerSelect = 9,
    UndoLayerRange = 10,
    UndoLayerIndex = 11,
    UndoLayerAdd = 12,
    UndoLayerDelete = 13,
    UndoLayerInsert = 14,
    UndoLayerInserts = 15,
    UndoLayerMerge = 16,
    UndoGroup = 17,
    UndoLayerProp = 18,
    UndoLayerProps = 19,
    UndoLayerMove = 20,
    UndoLayerMovePart = 21,
    UndoLayerMovePartCopy = 22,
    UndoLayerMoveMany = 23,
    UndoVector = 24,
    UndoVectorAdd = 25,
    UndoVectorDelete = 26,
    UndoVectorProp = 27,
    UndoVectorInsert = 28,
    UndoVectorMoves = 29,
    UndoVectorRotates = 30,
    UndoRotate = 31,
    UndoMatAdd = 32,
    UndoMatDelete = 33,
    UndoMatMove = 34,
    UndoMatInsert = 35,
};

constexpr int kUndoTypeCount = 36;

// The page turn of an UndoRotate record.
enum TUndoRotType : int32_t {
    UndoRotRight = 0,
    UndoRotLeft = 1,
    UndoRot180 = 2,
    UndoRotMirror = 3,
    UndoRotUpsideDown = 4,
};

// The page rotation (CMangaEngine::Rotate) that redoes a turn, and the one that undoes it.
int RedoRotation(TUndoRotType rot);
int UndoRotation(TUndoRotType rot);

// The flags and opacity of one layer in a multi-layer property record.
struct TUndoLayerProp {
    bool clipping = false;
    bool protectAlpha = false;
    bool locked = false;
    uint32_t alpha = 255;

    bool operator==(const TUndoLayerProp&) const = default;
};

struct TUndoData {
    // Defined where the objects the record owns are complete.
    TUndoData();
    ~TUndoData();
    TUndoData(TUndoData&&) noexcept;
    TUndoData& operator=(TUndoData&&) noexcept;

    TUndoType m_type = UndoCore;
    // Short English text shown for the next undo and redo step, such as "Brush".
    std::string m_label;
    // Unpacked pixels of a moved part of a layer, or a material's picture.
    std::unique_ptr<CImageTile32> m_image32;
    std::unique_ptr<CImageTile8> m_image8;
    // A whole selection mask.
    std::unique_ptr<CImageTile8> m_selectImage;
    std::unique_ptr<CImageTile1> m_image1;
    // The changed or moved region.
    NRECT m_rect;
    std::unique_ptr<CTilePacker32> m_packed32;
    // A layer rectangle or a selection mask.
    std::unique_ptr<CTilePacker8> m_packed8;
    std::unique_ptr<CTilePacker1> m_packed1;
    // The whole page, a range of layers or a list of layers.
    std::unique_ptr<CMangaEnginePacked> m_enginePacked;
    std::unique_ptr<CMangaLayerPacked> m_layerPacked;
    std::unique_ptr<CMangaLayerPacked> m_layerPacked2;
    std::unique_ptr<CMangaVector> m_vector;
    TMangaLayerProp m_layerProp;
    TMangaVectorProp m_vectorProp;
    std::vector<TUndoLayerProp> m_layerProps;
    // Layer indices, object indices, or one parent folder id or link group per layer.
    std::vector<int> m_indices;
    // One layer id per layer in stack order.
    std::vector<int> m_ids;
    // The pixel store of each moved layer (kinds 20 and 23, in the order of the moved layers):
    // its page offset as x, y and its size, as it is in the state the record restores. A move
    // re-tiles a store by its content, which later edits change, so a move back alone would not
    // always give back the store that other records' rectangles refer to.
    std::vector<NRECT> m_stores;
    // Indices, positions, offsets, a resolution, a background flag and colour, by kind.
    std::array<int, 4> m_value{};
    // Offsets, an angle and its centre, material placement, by kind.
    std::array<double, 5> m_real{};
    // Outline of a polygon-frame material.
    std::vector<CVector2<double>> m_polygon;
    TBpp32 m_frameColor{};
    // Kind of a stored selection mask.
    TSelectType m_selectType = SelectNone;
    TUndoRotType m_rotType = UndoRotRight;
};

// Bytes a record holds: unpacked images by their allocated tiles, packed data by its streams,
// and a copied vector object by its pictures.
uint64_t UndoDataSize(const TUndoData& data);

} // namespace kiln
