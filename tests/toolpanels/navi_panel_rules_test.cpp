/*
 * Checks the rules behind the navigator panel without building any window. The functions under
 * test take plain values, an undo history or a timing bench and return texts and flags, so each
 * test feeds inputs and compares results. Two of the objects keep state between calls: the frame
 * ring remembers its last eight times, and the bench keeps its slots until the log is taken.
 */
#include "app/toolpanels/navi_panel_rules.h"

#include "core/base/manga_bench.h"
#include "core/engine/manga_undo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kiln {
namespace {

TEST(NaviFrameRing, TheCaptionIsTheMeanOfTheLastEightRepaints) {
    CNaviFrameRing ring;
    std::wstring caption;
    for (int i = 0; i < 8; ++i) caption = ring.Add(5);
    EXPECT_EQ(caption, L"5 [ms] / 200 [fps] ");
    // The ninth replaces the oldest: (7 x 5 + 13) / 8 = 6.
    EXPECT_EQ(ring.Add(13), L"6 [ms] / 166 [fps] ");
    ring.Clear();
    // A ring summing 7 ms has a mean of 0: nothing new to show, and no division by it.
    EXPECT_EQ(ring.Add(7), L"");
    // Cleared places count as zeros and the sum is still divided by eight: (7 + 1) / 8 = 1 ms,
    // which gives 1000 / 1 = 1000 fps.
    EXPECT_EQ(ring.Add(1), L"1 [ms] / 1000 [fps] ");
}

TEST(NaviControls, ButtonsAndStepLabelsFollowTheDocument) {
    // Without a history everything is off, although a zoom of 2.0 and a rotation would light both
    // buttons for a document.
    const TNaviControls none = NaviControls(nullptr, 2.0, true);
    EXPECT_FALSE(none.zoomDefault);
    EXPECT_FALSE(none.rotationDefault);
    EXPECT_EQ(none.undoText, L"");
    EXPECT_EQ(none.redoText, L"");

    CMangaUndo history;
    TNaviControls c = NaviControls(&history, 1.0, false);
    EXPECT_FALSE(c.zoomDefault);
    EXPECT_FALSE(c.rotationDefault);
    EXPECT_EQ(c.undoText, L"");
    ASSERT_TRUE(history.PushUndoDpi(600, 300, "Brush"));
    // Any zoom other than 1.0 lights the zoom button, even 1.01, and the last argument alone
    // decides the rotation button. The undo text is the pushed step's label behind "<< ".
    c = NaviControls(&history, 1.01, true);
    EXPECT_TRUE(c.zoomDefault);
    EXPECT_TRUE(c.rotationDefault);
    EXPECT_EQ(c.undoText, L"<< Brush");
    EXPECT_EQ(c.redoText, L"");
    // A step without a label leaves its panel empty rather than showing bare arrows.
    ASSERT_TRUE(history.PushUndoDpi(300, 600, ""));
    EXPECT_EQ(NaviControls(&history, 1.0, false).undoText, L"");
}

TEST(NaviTakesChanges, OnlyAChangedPageNotBusyAndWithoutAFloatingTransform) {
    struct Case {
        TNaviDirtyState state;
        bool takes;
    };
    // The first row is the one state that takes changes, and each later row flips a single flag of
    // it, so every condition is shown to matter by itself. A failure prints the flags as digits,
    // 1001 for the first row.
    const Case cases[] = {
        {{true, false, false, true}, true},   {{false, false, false, true}, false},
        {{true, true, false, true}, false},   {{true, false, true, true}, false},
        {{true, false, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NaviTakesChanges(c.state), c.takes)
            << c.state.document << c.state.busy << c.state.transformFloating << c.state.dirty;
}

TEST(TakeHandLog, NamesTheRepaintSlotsAndClearsThemAndOnlyThem) {
    CMangaBench bench;
    // Slots 0 and 20 run along with the repaint slots as a control: they must still hold their
    // times after the log is taken. All slots span the same sleep, so none should read zero.
    for (int slot : {10, 11, 12, 13, 14, 15, 16, 40, 41, 42, 0, 20}) bench.Begin(slot);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    for (int slot : {10, 11, 12, 13, 14, 15, 16, 40, 41, 42, 0, 20}) bench.End(slot);
    const uint32_t brush = bench.Ms(0);
    ASSERT_GT(brush, 0u);
    // Read before TakeHandLog, which clears the slot the number comes from.
    const std::wstring ms = std::to_wstring(bench.Ms(10));
    const std::vector<std::wstring> lines = TakeHandLog(bench);
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(lines[0].rfind(L"rsz tmp " + ms + L", rsz show ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(L", vector "), std::wstring::npos);
    EXPECT_NE(lines[0].find(L" , draw show "), std::wstring::npos);
    EXPECT_EQ(lines[1].rfind(L"show tmp ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(L", tmp dest "), std::wstring::npos);
    EXPECT_NE(lines[1].find(L", post "), std::wstring::npos);
    EXPECT_EQ(lines[2], L"");
    for (int slot : {10, 11, 12, 13, 14, 15, 16, 40, 41, 42}) EXPECT_EQ(bench.Ms(slot), 0u) << slot;
    EXPECT_EQ(bench.Ms(0), brush);
    EXPECT_GT(bench.Ms(20), 0u);
}

} // namespace
} // namespace kiln
