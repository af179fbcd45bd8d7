#include "app/layerpanels/form_object_rules.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "core/geometry/is_rect.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace kiln {

namespace {

using enum TObjectItemRule;
constexpr TObjectMenu O = TObjectMenu::Object;
constexpr TObjectMenu S = TObjectMenu::Select;

constexpr TObjectMenuEntry Sep(int level = 1) {
    return {O, level, nullptr, nullptr, nullptr, Always};
}

constexpr TObjectMenuEntry kTable[] = {
    {O, 1, "ObjectAddItem", L"追加(&A)", L"&Add", Unlocked},
    {O, 2, "ObjectAddRectItem", L"矩形(&R)...", L"&Rect...", Always},
    {O, 2, "ObjectAddEllipseItem", L"楕円(&E)...", L"&Ellipse...", Always},
    {O, 2, "ObjectAddPolygonItem", L"多角形(&P)...", L"&Polygon...", Always},
    {O, 2, "ObjectAddFrameItem", L"フレーム(&F)...", L"&Frame...", Always},
    {O, 2, "ObjectAddFrameRectItem", L"矩形フレーム(&K)...", L"Frame Rect...", Always},
    Sep(2),
    {O, 2, "ObjectAddTextItem", L"テキスト(&T)...", L"&Text...", Always},
    {O, 2, "ObjectAddImageItem", L"画像(&I)...", L"&Image...", Always},
    {O, 2, "ObjectAddComicItem", L"漫画補助線(&C)...", L"&Comic Guide...", NoComicGuide},
    {O, 2, "ObjectAdd3DItem", L"3Dパース(&D)...", L"&3D Perspective...", Always},
    {O, 1, "ObjectCopyItem", L"複製(&C)", L"&Duplicate", Duplicate},
    {O, 1, "ObjectDeleteItem", L"削除(&D)", L"&Delete", Edit},
    Sep(),
    {O, 1, "ObjectTransformItem", L"移動・変形(&M)", L"Move/Transform", Edit},
    {O, 2, "ObjectMoveItem", L"移動(&M)...", L"&Move...", Movable},
    {O, 2, "ObjectCenterItem", L"中央に移動(&C)", L"Move &Center", Movable},
    {O, 2, "ObjectMirrorItem", L"左右反転(&X)", L"Flip Horizontal", Movable},
    {O, 2, "ObjectUpsideItem", L"上下反転(&Y)", L"Flip Vertical", Movable},
    {O, 2, "ObjectStretchItem", L"拡大縮小(&S)...", L"Stretch...", Movable},
    {O, 2, "ObjectStretchFixedItem", L"拡大縮小 / 位置固定 (&F)...", L"Stretch/PositionFixed...", Movable},
    {O, 1, "ObjectConvertItem", L"変換(&T)", L"Conver&t", Convert},
    {O, 2, "ObjectConvertPolygonItem", L"多角形に変換(&P)", L"To &Polygon", ToPolygon},
    {O, 2, "ObjectConvertFrameItem", L"フレームに変換(&F)", L"To &Frame", ToFrame},
    {O, 2, "ObjectConvertFrameRectItem", L"矩形フレームに変換(&K)", L"To Frame&Rect", ToFrameRect},
    {O, 2, "ObjectConvertImageItem", L"画像をクリップボードにコピー(&I)", L"&Copy (Clipboard)", CopyImage},
    Sep(),
    {O, 1, "ObjectImportItem", L"インポート(&I)", L"&Import", Import},
    {O, 2, "ObjectImportFileItem", L"ファイルから(&F)...", L"From &File...", Always},
    {O, 1, "ObjectExportItem", L"エクスポート(&E)...", L"&Export...", Export},
    Sep(),
    {O, 1, "ObjectPropertyItem", L"プロパティ(&P)...", L"&Property...", Property},
    {S, 1, "SelectAllItem", L"全てのオブジェクトを選択(&A)", L"Select &All Object", SelectionPartial},
    {S, 1, "SelectInverseItem", L"選択状態の反転(&I)", L"Select &Inverse Object", SelectionPartial},
};

} // namespace

int ObjectCaptionId(int viewMode) {
    return viewMode == 1 ? 2 : viewMode == 0 ? 1 : 0;
}

std::span<const TObjectMenuEntry> ObjectMenuTable() {
    return kTable;
}

const TObjectMenuEntry* FindObjectMenuEntry(std::string_view name) {
    for (const TObjectMenuEntry& entry : kTable)
        if (entry.name && name == entry.name) return &entry;
    return nullptr;
}

TObjectMenuState ObjectMenuState(const CMangaEngine* page) {
    TObjectMenuState s;
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer || !layer->TypeVector()) return s;
    const auto& list = layer->vectors;
    s.vector = true;
    s.locked = layer->prop.locked;
    s.count = list.count();
    s.selected = list.selected_count();
    TVectorType shared{};
    s.allText = s.selected >= 2 && layer->SelectedVectorType(&shared) && shared == VectorText;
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
    const auto activeIs = [&](std::initializer_list<TVectorType> kinds) {
        return one && s.active && std::find(kinds.begin(), kinds.end(), *s.active) != kinds.end();
    };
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
    case SelectionPartial:
        return s.selected != s.count;
    }
    return false;
}

void UpdateRecentFont(std::array<std::wstring, 10>& fonts, const std::wstring& font) {
    int found = -1;
    for (int i = 0; i < int(fonts.size()); ++i)
        if (fonts[size_t(i)] == font) found = i;
    if (found == 0) return;
    const int last = found > 0 ? found : int(fonts.size()) - 1;
    for (int i = last; i > 0; --i) fonts[size_t(i)] = fonts[size_t(i - 1)];
    fonts[0] = font;
}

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

void SetHalftoneLine(CDither& rule, int lines, const CMangaEngine* page) {
    rule.SetHalftoneInfo(lines, page ? page->Dpi() : CDither::kDefaultDpi);
    rule.SetType(DitherHalftone);
}

} // namespace kiln
