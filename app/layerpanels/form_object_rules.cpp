/*
 * Holds the object menu as a table and decides which of its items are enabled, along with a few
 * helpers for recent fonts, stretching and halftone output. ObjectMenuState condenses the page
 * into a small state, and ObjectItemEnabled judges a table row by that state alone, without
 * touching the page. Their callers therefore need a fresh state whenever the layer, the selection
 * or the lock changes. StretchObjects is the one function here that alters a layer, and it records
 * the undo step first.
 */
#include "app/layerpanels/form_object_rules.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "core/geometry/is_rect.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace kiln {

namespace {

// The table's shorthand (menus by letter, rules by bare name) stays inside it.
namespace object_menu {

using enum TObjectItemRule;
constexpr TObjectMenu O = TObjectMenu::Object;
constexpr TObjectMenu S = TObjectMenu::Select;

// A separator is a row without name and text.
constexpr TObjectMenuEntry Sep(int level = 1) {
    return {O, level, nullptr, nullptr, Always};
}

// The order of rows carries the nesting: a level 2 row belongs to the nearest level 1 row above
// it. Each row is judged alone, so the Always rows below ObjectAddItem count as enabled even on a
// locked layer, and it is the Unlocked rule of their parent that closes the branch.
constexpr TObjectMenuEntry kTable[] = {
    {O, 1, "ObjectAddItem", L"追加(&A)", Unlocked},
    {O, 2, "ObjectAddRectItem", L"矩形(&R)...", Always},
    {O, 2, "ObjectAddEllipseItem", L"楕円(&E)...", Always},
    {O, 2, "ObjectAddPolygonItem", L"多角形(&P)...", Always},
    {O, 2, "ObjectAddFrameItem", L"フレーム(&F)...", Always},
    {O, 2, "ObjectAddFrameRectItem", L"矩形フレーム(&K)...", Always},
    Sep(2),
    {O, 2, "ObjectAddTextItem", L"テキスト(&T)...", Always},
    {O, 2, "ObjectAddImageItem", L"画像(&I)...", Always},
    {O, 2, "ObjectAddComicItem", L"漫画補助線(&C)...", NoComicGuide},
    {O, 2, "ObjectAdd3DItem", L"3Dパース(&D)...", Always},
    {O, 1, "ObjectCopyItem", L"複製(&C)", Duplicate},
    {O, 1, "ObjectDeleteItem", L"削除(&D)", Edit},
    Sep(),
    {O, 1, "ObjectTransformItem", L"移動・変形(&M)", Edit},
    {O, 2, "ObjectMoveItem", L"移動(&M)...", Movable},
    {O, 2, "ObjectCenterItem", L"中央に移動(&C)", Movable},
    {O, 2, "ObjectMirrorItem", L"左右反転(&X)", Movable},
    {O, 2, "ObjectUpsideItem", L"上下反転(&Y)", Movable},
    {O, 2, "ObjectStretchItem", L"拡大縮小(&S)...", Movable},
    {O, 2, "ObjectStretchFixedItem", L"拡大縮小 / 位置固定 (&F)...", Movable},
    {O, 1, "ObjectConvertItem", L"変換(&T)", Convert},
    {O, 2, "ObjectConvertPolygonItem", L"多角形に変換(&P)", ToPolygon},
    {O, 2, "ObjectConvertFrameItem", L"フレームに変換(&F)", ToFrame},
    {O, 2, "ObjectConvertFrameRectItem", L"矩形フレームに変換(&K)", ToFrameRect},
    {O, 2, "ObjectConvertImageItem", L"画像をクリップボードにコピー(&I)", CopyImage},
    Sep(),
    {O, 1, "ObjectImportItem", L"インポート(&I)", Import},
    {O, 2, "ObjectImportFileItem", L"ファイルから(&F)...", Always},
    {O, 1, "ObjectExportItem", L"エクスポート(&E)...", Export},
    Sep(),
    {O, 1, "ObjectPropertyItem", L"プロパティ(&P)...", Property},
    {S, 1, "SelectAllItem", L"全てのオブジェクトを選択(&A)", SelectionPartial},
    {S, 1, "SelectInverseItem", L"選択状態の反転(&I)", SelectionPartial},
};

} // namespace object_menu

} // namespace

// Mode 1 gives 2, mode 0 gives 1, and any other value gives 0.
int ObjectCaptionId(int viewMode) {
    return viewMode == 1 ? 2 : viewMode == 0 ? 1 : 0;
}

std::span<const TObjectMenuEntry> ObjectMenuTable() {
    return object_menu::kTable;
}

// The match is exact, including case, and an unknown name gives null. Separators have a null name,
// which must be skipped before the comparison because a string view cannot be built from null. The
// result points into the constant table and stays valid.
const TObjectMenuEntry* FindObjectMenuEntry(std::string_view name) {
    for (const TObjectMenuEntry& entry : object_menu::kTable)
        if (entry.name && name == entry.name) return &entry;
    return nullptr;
}

// Without a page or a vector layer the state is returned with its defaults.
TObjectMenuState ObjectMenuState(const CMangaEngine* page) {
    TObjectMenuState s;
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer || !layer->TypeVector()) return s;
    const auto& list = layer->vectors;
    s.vector = true;
    s.locked = layer->prop.locked;
    s.count = list.count();
    s.selected = list.selected_count();
    // The shared type is read only after SelectedVectorType has succeeded. At least two objects
    // must be selected; a single text object is covered by the count of one in the Property rule.
    TVectorType shared{};
    s.allText = s.selected >= 2 && layer->SelectedVectorType(&shared) && shared == VectorText;
    // The active object is separate from the selection, so the rules that need exactly one
    // selected object test the count as well. Only the yes or no of IsRect is kept; the four
    // measures are discarded.
    if (const CMangaVector* active = list.active_item()) {
        s.active = active->m_prop.m_type;
        double x, y, w, h;
        s.activeRect = IsRect(active->m_vertex, &x, &y, &w, &h);
    }
    s.comicGuide = page->ComicTemplateNum() != 0;
    return s;
}

bool ObjectItemEnabled(const TObjectMenuEntry& entry, const TObjectMenuState& s) {
    if (!s.vector) return false;
    const bool one = s.selected == 1;
    // Holds when exactly one object is selected and the active one is of a listed kind.
    const auto activeIs = [&](std::initializer_list<TVectorType> kinds) {
        return one && s.active && std::find(kinds.begin(), kinds.end(), *s.active) != kinds.end();
    };
    using enum TObjectItemRule;
    switch (entry.rule) {
    case Always:
        return true;
    case Unlocked:
        return !s.locked;
    case NoComicGuide:
        return !s.comicGuide;
    case Duplicate:
        return !s.locked && one && s.count > 0;
    case Edit:
        return !s.locked && s.count > 0;
    // With two objects selected, two texts enable the item, while a text and an ellipse do not.
    case Property:
        return !s.locked && s.count > 0 && (one || s.allText);
    case Import:
        return !s.locked && s.count == 0;
    case Export:
        return s.count > 0;
    case Convert:
        return one && s.active.has_value();
    case ToFrame:
        return activeIs({VectorPolygon, VectorFrameRect});
    case ToPolygon:
        return activeIs({VectorFrame});
    case ToFrameRect:
        return activeIs({VectorFrame}) && s.activeRect;
    case CopyImage:
        return activeIs({VectorImage, VectorText});
    case Movable:
        return s.active.has_value() && *s.active != VectorComic;
    // With 1 of 3 objects selected this holds; with 3 of 3, or on an empty layer with 0 of 0, it
    // does not.
    case SelectionPartial:
        return s.selected != s.count;
    }
    return false;
}

// Moves the font to the front and keeps the order of the rest. In A, B, C, D the choice of C gives
// C, A, B, D. A font not in the list shifts all entries down and the tenth drops out. The font
// must not be a reference to an entry of the list itself, because the shift overwrites entries
// before the font is stored.
void UpdateRecentFont(std::array<std::wstring, 10>& fonts, const std::wstring& font) {
    int found = -1;
    for (int i = 0; i < int(fonts.size()); ++i)
        if (fonts[size_t(i)] == font) found = i;
    if (found == 0) return;
    const int last = found > 0 ? found : int(fonts.size()) - 1;
    for (int i = last; i > 0; --i) fonts[size_t(i)] = fonts[size_t(i - 1)];
    fonts[0] = font;
}

// Reads a percentage: " 150 " gives 150, while "150%" and "1,5" are refused because the whole text
// between the outer spaces must be a number. Characters beyond ASCII, such as full-width digits,
// are refused before the narrowing to char could turn them into something else. The point is the
// decimal sign in every locale.
std::optional<double> StretchPercent(std::wstring_view text) {
    std::string narrow;
    for (wchar_t c : text) {
        if (c > 0x7F) return std::nullopt;
        narrow.push_back(char(c));
    }
    const size_t first = narrow.find_first_not_of(' '), last = narrow.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    double value = 0.0;
    const char* begin = narrow.data() + first;
    const char* end = narrow.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // 0 % or less would collapse or turn the objects inside out.
    if (ec != std::errc() || ptr != end || !(value > 0.0)) return std::nullopt;
    return value;
}

// Both texts must be valid before anything happens; otherwise 0 is returned, with no undo record
// and no change. The record is pushed before the resampling so that it holds the old shapes.
// Percentages become factors, 150 turning into 1.5, and the result tells the caller which views to
// refresh.
int StretchObjects(CMangaEngine* page, CMangaUndo& undo, std::wstring_view x, std::wstring_view y,
                   bool fixed) {
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    const std::optional<double> sx = StretchPercent(x), sy = StretchPercent(y);
    if (!layer || !layer->TypeVector() || !sx || !sy) return 0;
    undo.PushUndoLayer(layer, page->ActiveIndex(), "Transform Vector");
    layer->ResampleVector(*sx / 100.0, *sy / 100.0, true, fixed);
    return muLayerResize | muObjectResize | muNaviResize;
}

bool HalftonePresetsShown(bool rightOrCtrl, const CMangaEngine* page, const CDither& rule) {
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    return rightOrCtrl && layer && layer->type == Layer1bpp && rule.Type() == DitherHalftone;
}

// Without a page the default resolution is used. The rule ends up as halftone whatever type it had
// before.
void SetHalftoneLine(CDither& rule, int lines, const CMangaEngine* page) {
    rule.SetHalftoneInfo(lines, page ? page->Dpi() : CDither::kDefaultDpi);
    rule.SetType(DitherHalftone);
}

} // namespace kiln
