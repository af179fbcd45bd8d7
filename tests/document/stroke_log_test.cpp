// The timing lines after strokes and fills, the scroll caches' label, and which timers start
// again whether the log shows or not.
#include "app/document/debug_log.h"
#include "app/document/stroke_log.h"
#include "core/base/manga_bench.h"
#include "core/base/tick.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kiln {
namespace {

// The time the timers read, moved on only by Time, so measured durations are exact. It is not
// reset between tests; only differences count.
uint32_t g_strokeClock = 0;
uint32_t StrokeClockTick() {
    return g_strokeClock;
}

using Lines = std::vector<std::wstring>;

class StrokeLogTest : public ::testing::Test {
protected:
    // The tick source outlives a single test, so TearDown must take the fake clock out again.
    void SetUp() override { NSetTickSource(StrokeClockTick); }
    void TearDown() override { NSetTickSource(nullptr); }

    // Each slot timed for its milliseconds.
    static void Time(CMangaBench& timers, std::initializer_list<std::pair<int, uint32_t>> timings) {
        // The clock moves between Begin and End, so a slot gains exactly its ms. Slots run one
        // after another and never overlap.
        for (const auto& [slot, ms] : timings) {
            timers.Begin(slot);
            g_strokeClock += ms;
            timers.End(slot);
        }
    }
    void Time(std::initializer_list<std::pair<int, uint32_t>> timings) { Time(bench, timings); }
    void ShowLog() {
        log.Show([this](const std::wstring& line) { written.push_back(line); });
    }

    CMangaBench bench;
    CDebugLog log;
    Lines written;
};

TEST_F(StrokeLogTest, StrokeLinesShareTheTimeOutInPercent) {
    // Slots 0 to 3 share the percent line: 12 + 4 + 4 + 0 = 20, so 12 is 60 % and 4 is 20 %. Slots
    // 20 and 21 fill the second line; 30 to 34 appear only when the flag is true.
    Time({{0, 12}, {1, 4}, {2, 4}, {20, 7}, {21, 2}, {30, 1}, {31, 2}, {32, 3}, {33, 4}, {34, 5}});
    EXPECT_EQ(StrokeLogLines(bench, false), (Lines{L"draw 12 (60 %), mm 4 (20 %), view 4 (20 %), ht 0 (0 %)",
                                                   L"draw:draw 7, draw:blt 2", L""}));
    EXPECT_EQ(StrokeLogLines(bench, true),
              (Lines{L"draw 12 (60 %), mm+wc 4 (20 %), view 4 (20 %), ht 0 (0 %)", L"draw:draw 7, draw:blt 2",
                     L"wc:get 1, wc:ext 2, wc:cpy 3, wc:apl 4, wc:upd 5", L""}));
    // Shares are truncated, never rounded up.
    CMangaBench thirds;
    // One and two parts of 3 give 33 % and 66 %, so the shares need not add up to 100.
    Time(thirds, {{0, 1}, {3, 2}});
    EXPECT_EQ(StrokeLogLines(thirds, false).front(), L"draw 1 (33 %), mm 0 (0 %), view 0 (0 %), ht 2 (66 %)");
}

TEST_F(StrokeLogTest, AStrokeThatDrewNothingHasNoPercentLine) {
    Time({{1, 5}, {21, 3}});
    // Slot 0 is zero, so the percent line is left out even though slot 1 holds 5 ms.
    EXPECT_EQ(StrokeLogLines(bench, false), (Lines{L"draw:draw 0, draw:blt 3", L""}));
}

TEST_F(StrokeLogTest, StrokeTimersStartAgainWhetherTheLogShowsOrNot) {
    // Slot 60 belongs to the fills and is there to show that the stroke log leaves it alone.
    const std::initializer_list<std::pair<int, uint32_t>> stroke = {
        {0, 9}, {3, 1}, {20, 2}, {34, 4}, {60, 6}};
    Time(stroke);
    WriteStrokeLog(log, bench, true, true);
    EXPECT_TRUE(written.empty());
    for (int slot : {0, 3, 20, 34}) EXPECT_EQ(bench.Ms(slot), 0u) << slot;
    // Fills have their own group.
    EXPECT_EQ(bench.Ms(60), 6u);

    ShowLog();
    Time(stroke);
    // The log now shows, but a false third argument keeps the lines back; the timers are cleared
    // all the same.
    WriteStrokeLog(log, bench, false, false);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(bench.Ms(0), 0u);
    // The call before cleared the stroke slots, so they are timed afresh: 9 and 1 of 10 give 90 %
    // and 10 %.
    Time(stroke);
    WriteStrokeLog(log, bench, true, false);
    EXPECT_EQ(written, (Lines{L"draw 9 (90 %), mm 0 (0 %), view 0 (0 %), ht 1 (10 %)",
                              L"draw:draw 2, draw:blt 0", L""}));
}

TEST_F(StrokeLogTest, FillLinesWithAndWithoutGapClosing) {
    Time({{60, 1}, {61, 2}, {62, 3}, {63, 4}, {64, 5}, {65, 6}, {66, 7}, {67, 8}, {68, 9}});
    // The total is the sum of slots 60 to 68, 1 + 2 + ... + 9 = 45, and is the same with the
    // detail lines.
    EXPECT_EQ(FillLogLines(bench, false), (Lines{L"Bucket/Wand: 45 ms", L""}));
    EXPECT_EQ(FillLogLines(bench, true),
              (Lines{L"Pre 1,  Rst 2,  Ext 3,  Shr 4", L"Fld 5,  Shr2 6,  Fld2 7,  Etc 8,  Fill 9",
                     L"Bucket/Wand: 45 ms", L""}));
}

TEST_F(StrokeLogTest, FillTimersStartAgainAfterTheirLog) {
    Time({{62, 30}, {0, 5}});
    WriteFillLog(log, bench, false);
    EXPECT_TRUE(written.empty());
    // The fill slot is cleared even with the log hidden, while stroke slot 0 keeps its 5 ms.
    // Without that clearing the later total would be 41 instead of 11.
    EXPECT_EQ(bench.Ms(62), 0u);
    EXPECT_EQ(bench.Ms(0), 5u);
    ShowLog();
    Time({{68, 11}});
    WriteFillLog(log, bench, false);
    EXPECT_EQ(written, (Lines{L"Bucket/Wand: 11 ms", L""}));
}

TEST(ScrollLabelTest, NamesThePathAndItsFigures) {
    EXPECT_EQ(ScrollCacheLabel(87, 12, 30, 48), L"<Current Mode> SC: 87 % , 12 [MB] , 30/48 [units]");
    // Fractions of a megabyte are cut off, not rounded: 5.9 shows as 5.
    EXPECT_EQ(TileCacheLabel(64, 5.9, 17.3), L"<New Mode> GC: 64 % , 5/17 [MB]");
}

} // namespace
} // namespace kiln
