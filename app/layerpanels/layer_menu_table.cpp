/*
 * Holds the layer panel's menus as one constant table and decides which items are enabled or
 * checked. LayerMenuState first copies what the rules need from the page; LayerItemEnabled and
 * LayerItemChecked then work from that copy alone and never touch the page. The table ties each
 * item to one rule, so a new item usually needs only a row, and a new kind of condition also needs
 * a rule and its case.
 */
#include "app/layerpanels/layer_menu_table.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"

#include <string>

namespace kiln {

namespace {

// The table's shorthand (menus by letter, rules by bare name) stays inside it.
namespace layer_menu {

using enum TLayerItemRule;
constexpr TLayerMenu L = TLayerMenu::Layer;
constexpr TLayerMenu E = TLayerMenu::Edit;
constexpr TLayerMenu C = TLayerMenu::Convert;

// A separator has neither name nor caption, and its rule keeps it disabled. Code that walks the
// table must allow for the null pointers.
constexpr TLayerMenuEntry Sep(TLayerMenu menu, int level = 1) {
    return {menu, level, nullptr, nullptr, Never};
}

// Order matters: rows of one menu appear in this sequence, and level 2 rows belong to the nearest
// level 1 row above them, as the flips and turns do to EditRotateItem. The names are lookup keys,
// and LayerItemChecked relies on three of them.
constexpr TLayerMenuEntry kTable[] = {
    {L, 1, "LayerAdd1Item", L"追加・1bpp / モノクロ(&M)", Room},
    {L, 1, "LayerAdd8Item", L"追加・8bpp / グレー(&G)", Room},
    {L, 1, "LayerAdd32Item", L"追加・32bpp / カラー(&T)", Room},
    {L, 1, "LayerAdd64Item", L"追加・64bpp / 高精度カラー(&H)", Room, true},
    {L, 1, "LayerAddVectorItem", L"追加・ベクター(&V)", Room},
    {L, 1, "LayerAddFolderItem", L"追加・フォルダー(&F)", Room},
    {L, 1, "LayerAddMaskItem", L"追加・マスク (8bpp)(&Q)", Room},
    {L, 1, "LayerAddStencilItem", L"追加・ステンシル (8bpp)(&W)", Room},
    {L, 1, "LayerAddCustomItem", L"追加・カスタム(&U)", Room},
    {L, 1, "LayerAddFileItem", L"追加・ファイルから(I)...", Room},
    Sep(L),
    {L, 1, "LayerCopyItem", L"複製(&C)", Duplicate},
    {L, 1, "LayerDeleteItem", L"削除(&D)", Delete},
    {L, 1, "LayerCombineFolderItem", L"フォルダにまとめる(&L)", Room},
    Sep(L),
    {L, 1, "LayerRasterItem", L"ラスタライズ(&R)...", Raster},
    {L, 1, "LayerMaskItem", L"下のレイヤーのマスクにする(&K)", Mask},
    {L, 1, "LayerMaskInverseItem", L"下のレイヤーのステンシルにする(&I)", Mask},
    Sep(L),
    {L, 1, "LayerPropertyItem", L"プロパティ(&P)...", Unlocked},

    {E, 1, "EditMergeItem", L"下のレイヤに統合(&C)", MergeDown},
    {E, 1, "EditMergeFolderItem", L"フォルダ内の結合(&G)", MergeFolder},
    Sep(E),
    {E, 1, "EditStretchItem", L"拡大縮小(&Z)...", Stretch},
    {E, 1, "EditRotateItem", L"レイヤーの回転(&R)", EditAlways},
    {E, 2, "EditRotateMirrorItem", L"左右反転(&M)", Bitmap},
    {E, 2, "EditRotateUpsideItem", L"上下反転(&U)", Bitmap},
    Sep(E, 2),
    {E, 2, "EditRotateRightItem", L"右に90度回転(&R)", BitmapNoSel},
    {E, 2, "EditRotateLeftItem", L"左に90度回転(&L)", BitmapNoSel},
    {E, 2, "EditRotate180Item", L"180度回転(&1)", BitmapNoSel},
    {E, 2, "EditRotateRadItem", L"回転角の指定(&N)...", BitmapNoSel},
    {E, 1, "EditExpandItem", L"領域の拡張(&E)...", Ink},
    {E, 1, "EditContractItem", L"領域の収縮(&S)...", Ink},
    {E, 1, "EditHomogenItem", L"領域の均一化(&H)...", Gray},
    {E, 1, "EditFillHoleItem", L"穴を埋める(&P)", EditAlways, true},
    Sep(E),
    {E, 1, "EditFore2LayerItem", L"前景色をレイヤーカラーに", Ink},
    {E, 1, "EditLayer2ForeItem", L"レイヤーカラーを前景色に", Ink},
    Sep(E),
    {E, 1, "EtcDetailViewItem", L"レイヤーの詳細表示(&D)", DetailView},

    {C, 1, "Convert1bppItem", L"&1bppレイヤーに変換...", ConvertTo1},
    {C, 1, "Convert8bppItem", L"&8bppレイヤーに変換...", ConvertTo8},
    {C, 1, "Convert32bppItem", L"&32bppレイヤーに変換...", ConvertTo32},
    {C, 1, "ConvertHalftoneItem", L"ハーフトーンを定着させる(&H)...", ConvertHalftone},
    {C, 1, "ConvertAlphaItem", L"透過部分の不透明化(&O)...", ConvertColour},
    {C, 1, "ConvertBrightItem", L"主線に変換(&L)...", ConvertColour},
};

} // namespace layer_menu

// A selection exists once its mask holds at least one tile. The pixels aren't examined, so the
// test stays cheap, and a selection object without tiles counts as no selection.
bool SelectionExists(const CMangaEngine& page) {
    const CMangaSelect* select = page.ActiveSelect();
    if (!select) return false;
    const CImageTile8& mask = select->m_image;
    for (int row = 0; row < mask.Rows(); ++row)
        for (int col = 0; col < mask.Cols(); ++col)
            if (mask.Tile(col, row)) return true;
    return false;
}

bool Bitmap1or8(TLayerType type) {
    return type == Layer1bpp || type == Layer8bpp;
}

} // namespace

std::span<const TLayerMenuEntry> LayerMenuTable() {
    return layer_menu::kTable;
}

const TLayerMenuEntry* FindLayerMenuEntry(std::string_view name) {
    // The null test comes first because separators have no name, and a string_view can't be
    // compared with a null pointer.
    for (const TLayerMenuEntry& entry : layer_menu::kTable)
        if (entry.name && name == entry.name) return &entry;
    return nullptr;
}

TLayerMenuState LayerMenuState(const CMangaEngine* page, bool transform) {
    TLayerMenuState state;
    // The defaults have document false, which disables every item but the detail view.
    if (!page) return state;
    state.document = true;
    state.transform = transform;
    state.layerCount = page->LayerCount();
    state.selectedCount = page->layers.selected_count();
    state.selection = SelectionExists(*page);
    const int active = page->ActiveIndex();
    // Without an active layer these fields keep their defaults, unlocked and 32-bit.
    if (const CMangaLayer* layer = page->ActiveLayer()) {
        state.locked = layer->prop.locked;
        state.type = layer->type;
        state.folder = layer->type == LayerFolder;
        state.masking = layer->prop.masking;
        state.maskingType = layer->prop.maskingType;
        state.halftone = layer->prop.halftoneType != HalftoneNone;
    }
    state.canDuplicate = page->CanDuplicateLayer();
    state.canRemove = page->CanRemoveLayer();
    state.canRaster = page->CanRasterLayer();
    state.canMask = page->CanMaskLayer(active);
    state.canMergeDown = page->CanMergeDownLayer();
    state.canMergeFolder = page->CanMergeFolder();
    return state;
}

// General conditions come first and the item's own rule last, so the cases below may assume a
// document, no open transform and at least one layer. The hidden flag isn't considered here.
bool LayerItemEnabled(const TLayerMenuEntry& entry, const TLayerMenuState& s) {
    using enum TLayerItemRule;
    // Answered ahead of the document test, since this item stays available with no page open.
    if (entry.rule == DetailView) return true;
    if (!s.document || s.transform || s.layerCount == 0) return false;
    // Edit and Convert items need exactly one selected, unlocked layer. With two selected they are
    // all off apart from the detail view, while adding a layer still works; Layer items check the
    // lock in their own rules where it matters.
    if (entry.menu != TLayerMenu::Layer && (s.selectedCount != 1 || s.locked)) return false;
    const bool bitmap = s.type == Layer1bpp || s.type == Layer8bpp || s.type == Layer32bpp;
    switch (entry.rule) {
    case Never:
        return false;
    case Room:
        return s.layerCount != CMangaEngine::kMaxLayers;
    case Duplicate:
        return s.canDuplicate;
    case Delete:
        return s.canRemove && !s.locked;
    case Unlocked:
        return !s.locked;
    case Raster:
        return s.canRaster;
    case Mask:
        return s.canMask;
    case MergeDown:
        return s.canMergeDown;
    case MergeFolder:
        return s.canMergeFolder;
    case Stretch:
        return !s.selection && !s.folder;
    case EditAlways:
        return true;
    case Bitmap:
        return bitmap;
    case BitmapNoSel:
        return bitmap && !s.selection;
    case Ink:
        return Bitmap1or8(s.type);
    case Gray:
        return s.type == Layer8bpp;
    // Already answered at the top; it stands here so that the switch names every rule.
    case DetailView:
        return true;
    case ConvertTo1:
        return s.type == Layer8bpp || s.type == Layer32bpp;
    case ConvertTo8:
        return s.type == Layer1bpp || s.type == Layer32bpp;
    case ConvertTo32:
        return Bitmap1or8(s.type) || s.type == LayerText;
    case ConvertHalftone:
        return s.type == Layer8bpp && s.halftone;
    case ConvertColour:
        return s.type == Layer32bpp;
    }
    return false;
}

bool LayerItemChecked(std::string_view name, const TLayerMenuState& state, bool detailView) {
    if (name == "EtcDetailViewItem") return detailView;
    // The result is used without a null test, so this name must stay in the table. One lookup
    // serves both mask items because they share the Mask rule.
    const TLayerMenuEntry* mask = FindLayerMenuEntry("LayerMaskItem");
    // A disabled item shows no mark even if the layer is masking. Otherwise maskingType picks one
    // of the two: 0 marks LayerMaskItem, 1 marks LayerMaskInverseItem.
    if (!LayerItemEnabled(*mask, state) || !state.masking) return false;
    if (name == "LayerMaskItem") return state.maskingType == 0;
    if (name == "LayerMaskInverseItem") return state.maskingType == 1;
    return false;
}

} // namespace kiln
