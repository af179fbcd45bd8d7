// The object panel's plain rules: captions by face, the menu items each page state enables, the
// recent fonts, the stretch percentage and command, and the screen-tone presets.
#include "app/layerpanels/form_object_rules.h"

#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "tests/layerpanels/plain_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kiln {
namespace {

// The caption id is the face number plus one: face -1 gives id 0, the caption the window test
// expects while no document is open.
TEST(ObjectPanelRules, CaptionByFace) {
    EXPECT_EQ(ObjectCaptionId(-1), 0);
    EXPECT_EQ(ObjectCaptionId(0), 1);
    EXPECT_EQ(ObjectCaptionId(1), 2);
}

// The names of the items enabled in a state.
std::set<std::string> EnabledObjectItems(const TObjectMenuState& state) {
    // Entries without a name are passed over, since a std::string cannot be built from a null
    // pointer. The result is a set, so the cases compare membership whatever the table's order.
    std::set<std::string> on;
    for (const TObjectMenuEntry& entry : ObjectMenuTable())
        if (entry.name && ObjectItemEnabled(entry, state)) on.insert(entry.name);
    return on;
}

// Each case builds a page, derives its menu state and compares the whole set of enabled names, so
// an item wrongly on fails just like one wrongly off.
TEST(ObjectPanelRules, MenuItemsByPageState) {
    const std::set<std::string> adds = {
        "ObjectAddItem",      "ObjectAddRectItem",      "ObjectAddEllipseItem", "ObjectAddPolygonItem",
        "ObjectAddFrameItem", "ObjectAddFrameRectItem", "ObjectAddTextItem",    "ObjectAddImageItem",
        "ObjectAddComicItem", "ObjectAdd3DItem",        "ObjectImportFileItem"};
    const std::set<std::string> moves = {"ObjectMoveItem",   "ObjectCenterItem",  "ObjectMirrorItem",
                                         "ObjectUpsideItem", "ObjectStretchItem", "ObjectStretchFixedItem"};
    // Takes the first set by value, so the shared adds and moves stay unchanged from row to row.
    const auto with = [](std::set<std::string> a, std::initializer_list<std::set<std::string>> more) {
        for (const auto& m : more) a.insert(m.begin(), m.end());
        return a;
    };
    struct Case {
        const char* what;
        std::function<void(CMangaLayer&)> build;
        bool locked;
        std::set<std::string> enabled;
    };
    // Returns a builder that adds one object per kind, clears the selection, selects the given
    // indices and makes the last of them active. It captures both lists by copy because it runs
    // after this call has returned. The selected list must not be empty, as back() is called on
    // it.
    const auto objects = [](std::vector<TVectorType> kinds, std::vector<int> selected) {
        return [=](CMangaLayer& layer) {
            for (TVectorType kind : kinds) layer.vectors.add()->m_prop.m_type = kind;
            layer.vectors.clear_selection();
            for (int i : selected) layer.vectors.set_selected(i, true);
            layer.vectors.set_active(selected.back());
        };
    };
    const std::vector<CVector2<double>> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Read against each other, the rows show the rules. Copy and convert come with one selected
    // object and go with two. Select all and inverse need an unselected object: {1} of two has
    // them, {0, 1} does not. Property survives two texts but not a text with a rectangle. Under a
    // lock ObjectAddItem, copy, delete, transform and property go, while the separate add and move
    // items stay.
    const Case cases[] = {
        {"empty layer", [](CMangaLayer&) {}, false, with(adds, {{"ObjectImportItem"}})},
        {"one rect of two", objects({VectorRect, VectorRect}, {1}), false,
         with(adds, {moves,
                     {"ObjectCopyItem", "ObjectDeleteItem", "ObjectTransformItem", "ObjectPropertyItem",
                      "ObjectExportItem", "ObjectConvertItem", "SelectAllItem", "SelectInverseItem"}})},
        {"locked keeps export, convert, select", objects({VectorPolygon, VectorRect}, {0}), true,
         with(moves,
              {{"ObjectAddComicItem", "ObjectAddRectItem", "ObjectAddEllipseItem", "ObjectAddPolygonItem",
                "ObjectAddFrameItem", "ObjectAddFrameRectItem", "ObjectAddTextItem", "ObjectAddImageItem",
                "ObjectAdd3DItem", "ObjectImportFileItem", "ObjectExportItem", "ObjectConvertItem",
                "ObjectConvertFrameItem", "SelectAllItem", "SelectInverseItem"}})},
        {"two texts: property", objects({VectorText, VectorText}, {0, 1}), false,
         with(adds, {moves,
                     {"ObjectDeleteItem", "ObjectTransformItem", "ObjectPropertyItem", "ObjectExportItem"}})},
        {"text and rect: no property", objects({VectorText, VectorRect}, {0, 1}), false,
         with(adds, {moves, {"ObjectDeleteItem", "ObjectTransformItem", "ObjectExportItem"}})},
        {"a square frame converts three ways",
         [&](CMangaLayer& layer) {
             objects({VectorFrame}, {0})(layer);
             // The builder sets only the kind, so the outline is given here; with these four
             // square corners the frame is expected to offer both the polygon and the rectangular
             // frame conversion.
             layer.vectors[0]->m_vertex = square;
         },
         false,
         with(adds, {moves,
                     {"ObjectCopyItem", "ObjectDeleteItem", "ObjectTransformItem", "ObjectPropertyItem",
                      "ObjectExportItem", "ObjectConvertItem", "ObjectConvertPolygonItem",
                      "ObjectConvertFrameRectItem"}})},
        {"a comic guide neither moves nor gets a second",
         [&](CMangaLayer& layer) {
             objects({VectorComic}, {0})(layer);
             layer.vectors[0]->m_prop.m_comic = TComicTemplate{};
         },
         false,
         with(adds, {{"ObjectCopyItem", "ObjectDeleteItem", "ObjectTransformItem", "ObjectPropertyItem",
                      "ObjectExportItem", "ObjectConvertItem"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PlainPage doc;
        CMangaLayer* layer = doc.Add(LayerVector);
        c.build(*layer);
        layer->prop.locked = c.locked;
        std::set<std::string> expected = c.enabled;
        // The rows list the comic item among the adds; it is struck out here once the page counts
        // a comic template, so no row needs its own exception.
        if (doc.page.ComicTemplateNum() != 0) expected.erase("ObjectAddComicItem");
        EXPECT_EQ(EnabledObjectItems(ObjectMenuState(&doc.page)), expected);
    }
    test::PlainPage raster;
    raster.Add(Layer8bpp);
    EXPECT_TRUE(EnabledObjectItems(ObjectMenuState(&raster.page)).empty());
    EXPECT_TRUE(EnabledObjectItems(ObjectMenuState(nullptr)).empty());
}

TEST(ObjectPanelRules, RecentFontsMoveToTheFront) {
    std::array<std::wstring, 10> fonts;
    for (int i = 0; i < 10; ++i) fonts[size_t(i)] = L"F" + std::to_wstring(i);
    const std::array<std::wstring, 10> start = fonts;
    // Choosing the font already in front must leave the order alone.
    UpdateRecentFont(fonts, L"F0");
    EXPECT_EQ(fonts, start);
    // F3 moves from index 3 to 0, F0 to F2 each slip one place back, and F4 onwards stay put.
    UpdateRecentFont(fonts, L"F3");
    EXPECT_EQ(fonts, (std::array<std::wstring, 10>{L"F3", L"F0", L"F1", L"F2", L"F4", L"F5", L"F6", L"F7",
                                                   L"F8", L"F9"}));
    // A name not yet in the list pushes every entry back one place, so the last, F9, drops out and
    // the length stays ten.
    UpdateRecentFont(fonts, L"New");
    EXPECT_EQ(fonts, (std::array<std::wstring, 10>{L"New", L"F3", L"F0", L"F1", L"F2", L"F4", L"F5", L"F6",
                                                   L"F7", L"F8"}));
}

TEST(ObjectPanelRules, StretchTakesOnlyAPositivePercentage) {
    EXPECT_EQ(StretchPercent(L"150"), 150.0);
    EXPECT_EQ(StretchPercent(L" 12.5 "), 12.5);
    // Zero, negative numbers, trailing letters and full-width digits are all refused. "nan"
    // matters because the standard number parsers accept it, so successful parsing alone is not
    // enough.
    for (const wchar_t* bad : {L"abc", L"", L"0", L"-20", L"15x", L"１５０", L"nan"})
        EXPECT_FALSE(StretchPercent(bad)) << std::wstring(bad).size();

    test::PlainPage doc;
    CMangaLayer* layer = doc.Add(LayerVector);
    CMangaVector* v = layer->vectors.add();
    v->SetParent(&doc.page);
    v->SetRect(10, 20, 40, 30);
    // One bad percentage is enough to refuse the command, even with a valid 100 beside it: it
    // returns 0 and leaves no undo step.
    EXPECT_EQ(StretchObjects(&doc.page, doc.undo, L"abc", L"100", false), 0);
    EXPECT_EQ(StretchObjects(&doc.page, doc.undo, L"0", L"100", false), 0);
    EXPECT_FALSE(doc.undo.CanUndo());
    // At 150 percent the width goes from 40 to 60 while the left edge stays at 10.
    EXPECT_EQ(StretchObjects(&doc.page, doc.undo, L"150", L"150", true), 0x8A0);
    EXPECT_EQ(doc.NewestLabel(), "Transform Vector");
    EXPECT_EQ(v->m_box.x, 10);
    EXPECT_EQ(v->m_box.width, 60);
    int kind = -1;
    UndoRedoAct(UndoStep, nullptr, &doc.page, &doc.undo, &kind);
    // The object is looked up again through the page, so the check does not depend on the old
    // pointer still being the live object after the undo.
    EXPECT_EQ(doc.page.ActiveLayer()->vectors[0]->m_box.width, 40);
}

// The presets need the flag, a page, a halftone dither and an active 1-bit layer; each false
// expectation below breaks just one of these.
TEST(ObjectPanelRules, PresetsOnlyOnAToned1BitLayerAndTouchNoPixel) {
    test::PlainPage doc;
    CDither rule;
    rule.SetHalftoneInfo(60, 600);
    rule.SetType(DitherHalftone);
    CMangaLayer* ink = doc.Add(Layer1bpp);
    EXPECT_TRUE(HalftonePresetsShown(true, &doc.page, rule));
    EXPECT_FALSE(HalftonePresetsShown(false, &doc.page, rule));
    EXPECT_FALSE(HalftonePresetsShown(true, nullptr, rule));
    CDither threshold;
    threshold.SetType(DitherThreshold);
    EXPECT_FALSE(HalftonePresetsShown(true, &doc.page, threshold));
    doc.Add(Layer8bpp);
    EXPECT_FALSE(HalftonePresetsShown(true, &doc.page, rule));

    // Differs from the 600 given to the rule above, so the later check proves that the resolution
    // was taken from the page.
    doc.page.SetDpi(350);
    // A diagonal of ink, which the ruling must leave as it is.
    for (int i = 0; i < 256; i += 3) ink->img1.PixelSet(i, i, TBpp1{1});
    // Moved off halftone first, so that SetHalftoneLine has to switch the type back itself.
    rule.SetType(DitherThreshold);
    SetHalftoneLine(rule, 30, &doc.page);
    EXPECT_EQ(rule.Type(), DitherHalftone);
    EXPECT_EQ(rule.Lines(), 30);
    EXPECT_EQ(rule.Dpi(), 350);
    EXPECT_FALSE(doc.undo.CanUndo());
    // Reads back the whole 256 by 256 area: (3, 3) must still be ink, while (3, 4) and (4, 4) must
    // stay blank.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(int(ink->img1.PixelGet(x, y).v), x == y && x % 3 == 0 ? 1 : 0);
    // Without a page the resolution becomes 600; the rule held 350 just before, so this is a
    // fallback and not a leftover.
    SetHalftoneLine(rule, 80, nullptr);
    EXPECT_EQ(rule.Dpi(), 600);
}

} // namespace
} // namespace kiln
