// The text style dialog's plain half: OK's rule, the size warning and arrows, the face that sets
// column writing, the preview's wait, copying a text into the controls and back, the recent
// fonts and the settings it keeps.
#include "app/layerpanels/object_text_form.h"

#include "core/base/config_file.h"
#include "core/base/numeric.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"
#include "tests/layerpanels/plain_page.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Three faces: a horizontal one, a Japanese one and its column form.
CFontList ThreeFaces() {
    CFontList fonts;
    // The order of adding is the index the tests use as fontIndex: 0 is Sans, 1 is Gothic, 2 is
    // @Gothic. The number beside each face is its character set.
    fonts.AddFont(L"Sans", {{L"Sans"}, 0});
    fonts.AddFont(L"Gothic", {{L"Gothic"}, 128});
    fonts.AddFont(L"@Gothic", {{L"@Gothic"}, 128});
    return fonts;
}

TEST(ObjectTextForm, OkNeedsALineWithTextWhileTheMemoShows) {
    const CFontList fonts = ThreeFaces();
    CObjectTextForm form(fonts);
    struct Case {
        std::vector<std::wstring> memo;
        bool visible, ok;
    } cases[] = {{{}, true, false}, {{L"", L""}, true, false}, {{L"", L"a"}, true, true}, {{}, false, true}};
    for (const Case& c : cases) {
        form.controls.memo = c.memo;
        form.controls.memoVisible = c.visible;
        EXPECT_EQ(form.OkEnabled(), c.ok) << c.memo.size() << c.visible;
    }
}

TEST(ObjectTextForm, SizeWarningAndArrows) {
    const CFontList fonts = ThreeFaces();
    CObjectTextForm form(fonts);
    struct Case {
        const wchar_t* size;
        int unit;
        bool tooLarge;
    } cases[] = {
        {L"40", 0, false}, {L"72", 0, true}, {L"600", 1, true}, {L"500", 1, false}, {L"abc", 0, false}};
    for (const Case& c : cases) {
        form.controls.size = c.size;
        form.controls.unitIndex = c.unit;
        EXPECT_EQ(form.SizeTooLarge(600), c.tooLarge) << c.size;
    }

    struct Step {
        const wchar_t* from;
        bool size, up;
        // Both arrows move by 0.5. A size stops at 0.5, and a size text of 0 or below is left
        // alone, while a spacing may pass through zero: 0 goes down to -0.5.
        const wchar_t* to;
    } steps[] = {{L"0.5", true, false, L"0.5"}, {L"10", true, true, L"10.5"},    {L"1", true, false, L"0.5"},
                 {L"abc", true, true, L"abc"},  {L"0", true, true, L"0"},        {L"-3", true, true, L"-3"},
                 {L"0", false, false, L"-0.5"}, {L"1.25", false, true, L"1.75"}, {L"x", false, true, L"x"}};
    for (const Step& s : steps) {
        std::wstring text = s.from;
        const bool moved =
            s.size ? CObjectTextForm::StepSize(text, s.up) : CObjectTextForm::StepSpacing(text, s.up);
        EXPECT_EQ(text, s.to) << s.from;
        // The result tells whether the text was a usable number, not whether it changed: 0.5
        // stepped down stays 0.5 and still returns true, while "abc", "0" and "-3" as sizes return
        // false.
        EXPECT_EQ(moved, text != s.from || std::wstring(s.from) == L"0.5") << s.from;
    }
}

TEST(ObjectTextForm, AnAtFaceSetsColumnWritingAndAnotherClearsIt) {
    const CFontList fonts = ThreeFaces();
    CObjectTextForm form(fonts);
    // SelectFont returns true only when the choice changes, which is what the caller needs to know
    // before asking for a preview.
    EXPECT_TRUE(form.SelectFont(2));
    EXPECT_TRUE(form.controls.column);
    EXPECT_EQ(form.lastFontIndex, 2);
    EXPECT_FALSE(form.SelectFont(2)); // no change, no second preview
    EXPECT_TRUE(form.SelectFont(1));
    EXPECT_FALSE(form.controls.column);
    // Only indices 0 to 2 exist. An index past the list is refused and leaves the earlier choice
    // standing.
    EXPECT_FALSE(form.SelectFont(7));
    EXPECT_EQ(form.controls.fontIndex, 1);
}

TEST(ObjectTextForm, ThePreviewRunsHalfASecondAfterTheLastChange) {
    const CFontList fonts = ThreeFaces();
    CObjectTextForm form(fonts);
    EXPECT_FALSE(form.PreviewDue(5000));
    form.RecordChange(1000);
    form.RecordChange(1300); // each key restarts the wait
    // The wait counts from the latest change or touch: 1700 is 400 ms after 1300, 2100 is 350 ms
    // after the touch at 1750, and 2251 is 501 ms after it.
    EXPECT_FALSE(form.PreviewDue(1700));
    form.Touch(1750); // a key in the memo that changed nothing yet
    EXPECT_FALSE(form.PreviewDue(2100));
    EXPECT_TRUE(form.PreviewDue(2251));
    EXPECT_FALSE(form.PreviewDue(3000)); // once
    // Across the clock's wrap.
    form.RecordChange(0xFFFFFF00u);
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x10 is 0x110,
    // or 272 ms, and to 0x200 is 0x300, or 768 ms. Comparing the two times directly would go wrong
    // here.
    EXPECT_FALSE(form.PreviewDue(0x00000010u));
    EXPECT_TRUE(form.PreviewDue(0x00000200u));
    // While loading is set, changes are not recorded, so filling the controls from a layer does
    // not start a preview.
    form.loading = true;
    form.RecordChange(4000);
    EXPECT_FALSE(form.Pending());
}

TEST(ObjectTextForm, GetAndSetStyleCarryEveryFieldAndANonNumberStopsTheSizes) {
    test::PlainPage p;
    const CFontList fonts = ThreeFaces();
    CObjectTextForm form(fonts);
    CMangaLayer* layer = p.Add(LayerText);
    CTextBalloon& t = layer->text;
    t.SetFont(L"Gothic", 128);
    t.bold = t.under = true;
    t.unit = 1;
    t.cs = 12.5;
    t.cm = 1;
    t.lm = -0.25;
    t.align = 2;
    t.antiAlias = false;
    t.textColor = Bpp32(0xFF112233);
    t.edgeColor = Bpp32(0xFF445566);
    // An edge of 0 pixels means no edge. The box is then unticked and the width control shows 1,
    // not 0.
    t.edgePixel = 0;
    // The rotation control holds whole degrees and cuts towards zero, so -30.7 shows as -30.
    // SetStyle writes the shown value back, which is why the layer ends at exactly -30 degrees
    // further down.
    t.rotRad = Rad(-30.7);
    t.textLines = {L"Title", L"body"};
    form.GetStyle(*layer);
    const TObjectTextControls& c = form.controls;
    EXPECT_EQ(c.fontIndex, 1);
    EXPECT_EQ(c.size, L"12.5");
    EXPECT_EQ(c.charMargin, L"1");
    EXPECT_EQ(c.lineMargin, L"-0.25");
    EXPECT_EQ(c.unitIndex, 1);
    EXPECT_FALSE(c.edge);
    EXPECT_EQ(c.edgeWidth, 1);
    EXPECT_EQ(c.rotation, -30);
    EXPECT_FALSE(c.aa);
    EXPECT_EQ(c.textColor, Bpp32(0xFF112233));
    EXPECT_EQ(c.memo, (std::vector<std::wstring>{L"Title", L"body"}));

    // Without text only the style changes.
    form.controls.italic = true;
    form.controls.edge = true;
    form.controls.edgeWidth = 5;
    form.controls.memo = {L"Other"};
    form.SelectFont(0);
    // The second argument says whether the memo is written too. With false the style goes over,
    // but the lines stay although the memo holds "Other".
    form.SetStyle(*layer, false);
    EXPECT_TRUE(t.italic);
    EXPECT_EQ(t.edgePixel, 5);
    EXPECT_EQ(t.font, L"Sans");
    EXPECT_EQ(t.charSet, 0u);
    EXPECT_EQ(t.textLines, (std::vector<std::wstring>{L"Title", L"body"}));
    EXPECT_NEAR(t.rotRad, Rad(-30), 1e-9);

    struct Case {
        const wchar_t *size, *cm, *lm;
        // The three numbers are taken in the order size, character margin, line margin, and the
        // first bad one stops the rest. With "14", "x", "4" the size becomes 14, while the valid 4
        // is not reached and the line margin stays -0.25. All rows write to the same layer, so the
        // values a row expects to be kept come from the rows before it.
        double cs, expectCm, expectLm;
    } cases[] = {{L"abc", L"3", L"4", 12.5, 1, -0.25},
                 {L"0", L"3", L"4", 12.5, 1, -0.25}, // a size of 0 is refused like a non-number
                 {L"14", L"x", L"4", 14, 1, -0.25},
                 {L"16", L"2", L"", 16, 2, -0.25},
                 {L"18", L"-1.5", L"3", 18, -1.5, 3}};
    for (const Case& k : cases) {
        form.controls.size = k.size;
        form.controls.charMargin = k.cm;
        form.controls.lineMargin = k.lm;
        form.SetStyle(*layer, true);
        EXPECT_EQ(t.cs, k.cs) << k.size;
        EXPECT_EQ(t.cm, k.expectCm) << k.size;
        EXPECT_EQ(t.lm, k.expectLm) << k.size;
    }
    // Writing the memo also names the layer after its first line.
    EXPECT_EQ(layer->prop.name, L"Other");
    EXPECT_EQ(t.textLines, (std::vector<std::wstring>{L"Other"}));

    // An empty memo writes nothing at all.
    form.controls.memo.clear();
    form.controls.bold = false;
    form.SetStyle(*layer, true);
    EXPECT_TRUE(t.bold);

    // A face that is not installed keeps the choice; with none chosen the text keeps its own.
    t.font = L"Missing";
    form.GetStyle(*layer);
    // This 0 is left over from SelectFont(0) above. It is not a fallback to the first face.
    EXPECT_EQ(form.controls.fontIndex, 0);
    form.controls.fontIndex = -1;
    form.SetStyle(*layer, false);
    EXPECT_EQ(t.font, L"Missing");
}

TEST(ObjectTextForm, ThePreviewWritesOneTextObjectOrTheTextLayerOnly) {
    test::PlainPage p;
    const CFontList fonts = ThreeFaces();
    CObjectTextForm form(fonts);
    form.controls.memo = {L"Hi"};
    CMangaLayer* vector = p.Add(LayerVector);
    for (int i = 0; i < 2; ++i) vector->vectors.add()->m_prop.m_type = VectorText;
    vector->vectors.set_selected(0, true); // both chosen, the second active
    // Preview returns what it wrote to: 0 for nothing, 1 for a text layer, 2 for a text object in
    // a vector layer.
    EXPECT_EQ(form.Preview(*vector), 0);   // two chosen
    vector->vectors.set_selected(0, false);
    EXPECT_EQ(form.Preview(*vector), 2);
    EXPECT_EQ(vector->vectors[1]->m_prop.m_name, L"Hi");
    // The preview goes to the active object. The other text, no longer selected, must stay
    // untouched.
    EXPECT_EQ(vector->vectors[0]->m_prop.m_name, L"");

    CMangaLayer* text = p.Add(LayerText);
    form.controls.preview = false;
    EXPECT_EQ(form.Preview(*text), 0);
    form.controls.preview = true;
    EXPECT_EQ(form.Preview(*text), 1);
    EXPECT_EQ(text->text.textLines, (std::vector<std::wstring>{L"Hi"}));
    EXPECT_EQ(form.Preview(*p.Add(Layer8bpp)), 0);
}

TEST(ObjectTextForm, RecentFontsAndTheSettingsFolder) {
    const CFontList fonts = ThreeFaces();
    CObjectTextForm form(fonts);
    TRecentFonts recent{};
    EXPECT_FALSE(CObjectTextForm::EnabledRecentFont(recent));
    recent[0] = L"Gothic";
    recent[1] = L"Gone";
    EXPECT_TRUE(CObjectTextForm::EnabledRecentFont(recent));
    form.SelectFont(1);
    const auto items = form.RecentMenu(recent);
    EXPECT_TRUE(items[0].visible);
    EXPECT_FALSE(items[0].enabled); // the face already chosen
    // The menu greys out only the face in use. "Gone" is not installed but is still offered, and
    // SelectRecentFont is what refuses it.
    EXPECT_TRUE(items[1].enabled);
    EXPECT_FALSE(items[2].visible);
    EXPECT_FALSE(form.SelectRecentFont(recent, 1)); // no longer installed
    EXPECT_FALSE(form.SelectRecentFont(recent, 10));
    recent[2] = L"@Gothic";
    EXPECT_TRUE(form.SelectRecentFont(recent, 2));
    EXPECT_EQ(form.controls.fontIndex, 2);
    EXPECT_TRUE(form.controls.column);

    CConfigFile file;
    int w = 523, h = 316;
    ConfigSetNum(file, "ObjectTextWindow", "LastFontIndex", 2);
    // The return value tells whether saved window settings were found. The file holds a face index
    // but no width yet, so nothing is loaded.
    EXPECT_FALSE(form.LoadConfig(file, &w, &h));
    CObjectTextForm fresh(fonts);
    fresh.LoadConfig(file, &w, &h);
    EXPECT_EQ(fresh.lastFontIndex, 0); // read only with the width

    form.controls.unitIndex = 1;
    form.SaveConfig(file, 600, 400);
    // Written after SaveConfig so that it replaces the saved index: a negative one loads as 0.
    ConfigSetNum(file, "ObjectTextWindow", "LastFontIndex", -4);
    CObjectTextForm back(fonts);
    EXPECT_TRUE(back.LoadConfig(file, &w, &h));
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(back.lastFontIndex, 0);
    EXPECT_EQ(back.controls.unitIndex, 1);

    // A stored face index beyond the installed faces restores no choice.
    ConfigSetNum(file, "ObjectTextWindow", "LastFontIndex", 9);
    CObjectTextForm beyond(fonts);
    beyond.LoadConfig(file, &w, &h);
    beyond.UpdateFontList();
    EXPECT_EQ(beyond.controls.fontIndex, -1);
    CObjectTextForm within(fonts);
    // UpdateFontList turns lastFontIndex into the chosen face on its first call only, so the 2 set
    // before the second call does not replace the choice of 1.
    within.lastFontIndex = 1;
    within.UpdateFontList();
    within.lastFontIndex = 2;
    within.UpdateFontList(); // only the first time
    EXPECT_EQ(within.controls.fontIndex, 1);
}

} // namespace
} // namespace kiln
