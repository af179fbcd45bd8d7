/*
 * Checks when progress reports reach a callback and what percent they carry, by moving a fake
 * clock by hand. Each test sets the clock, makes a report, then reads what the recording callback
 * stored in globals. The time of the last accepted report and the current stage are state that
 * outlives a single call, so the fixture resets both before each test, and tests step the clock
 * 100 ms to get a report through.
 */
#include "core/base/progress.h"

#include "base/fake_tick.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

std::vector<CProgressCallbackInfo> g_reports;
bool g_answer = true;

// The callback gets no context argument, so it stores its reports and takes its answer through
// globals.
bool Record(CProgressCallbackInfo info) {
    g_reports.push_back(info);
    return g_answer;
}

class ProgressTest : public ::testing::Test {
protected:
    static constexpr uint32_t kStart = 50000;

    void SetUp() override {
        g_reports.clear();
        g_answer = true;
        CProgressCallbackInfo::InitPercentStep();
        m_clock.SettleThrottle();
    }
    // The stage is static, so a test that leaves one set would scale the percents of whatever runs
    // next in the process.
    void TearDown() override { CProgressCallbackInfo::InitPercentStep(); }

    CFakeTick m_clock{kStart};
};

TEST_F(ProgressTest, OneReportPer100Milliseconds) {
    struct Case {
        uint32_t gap;
        bool delivered;
    };
    for (const Case& c :
         {Case{0, false}, Case{50, false}, Case{99, false}, Case{100, true}, Case{5000, true}}) {
        SCOPED_TRACE(c.gap);
        g_reports.clear();
        // The clock goes back before the throttle is settled, because the gap is measured from the
        // tick at which it settles. A dropped report still answers true, so callers carry on.
        m_clock.Set(kStart);
        m_clock.SettleThrottle();
        m_clock.Set(kStart + c.gap);
        EXPECT_TRUE(CallbackPercent(&Record, 1, 2));
        EXPECT_EQ(g_reports.size(), c.delivered ? 1u : 0u);
    }
}

TEST_F(ProgressTest, DroppedReportIsLostNotDeferred) {
    m_clock.Set(kStart + 100);
    CallbackPercent(&Record, 1, 4);
    m_clock.Set(kStart + 150);
    CallbackPercent(&Record, 2, 4); // dropped
    // Due because the last accepted report was at +100. Had the dropped call at +150 moved that
    // mark, only 50 ms would have passed.
    m_clock.Set(kStart + 200);
    CallbackPercent(&Record, 3, 4);
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_DOUBLE_EQ(g_reports[0].percent, 25.0);
    EXPECT_DOUBLE_EQ(g_reports[1].percent, 75.0);
}

TEST_F(ProgressTest, ZeroCountCallsNothingButStillTakesTheTime) {
    m_clock.Set(kStart + 100);
    EXPECT_TRUE(CallbackPercent(&Record, 5, 0));
    m_clock.Set(kStart + 150);
    CallbackPercent(&Record, 1, 2);
    EXPECT_TRUE(g_reports.empty());
    m_clock.Set(kStart + 200);
    CallbackPercent(&Record, 1, 2);
    EXPECT_EQ(g_reports.size(), 1u);
}

TEST_F(ProgressTest, MissingCallbackLeavesTheThrottleAlone) {
    m_clock.Set(kStart + 100);
    EXPECT_TRUE(CallbackPercent(nullptr, 1, 2));
    EXPECT_TRUE(CallbackPercent(nullptr, 50.0));
    EXPECT_TRUE(CallbackStep(nullptr, 1, 2));
    m_clock.Set(kStart + 150); // 50 ms after a report the null calls would have taken
    CallbackPercent(&Record, 1, 2);
    EXPECT_EQ(g_reports.size(), 1u);
}

// The tick is written on a false answer too, but not taken: +100 passes although it is only 60 ms
// after the refused check at +40, while +199 is 99 ms after an accepted one.
TEST_F(ProgressTest, ShouldCallbackGivesTheTickAndTakesItWhenItAnswersTrue) {
    unsigned long long now = 0;
    m_clock.Set(kStart + 40);
    EXPECT_FALSE(ShouldCallback(&now));
    EXPECT_EQ(now, kStart + 40);
    m_clock.Set(kStart + 100);
    EXPECT_TRUE(ShouldCallback(&now));
    EXPECT_EQ(now, kStart + 100);
    m_clock.Set(kStart + 199);
    EXPECT_FALSE(ShouldCallback(&now));
}

TEST_F(ProgressTest, ReportsStillFlowAfterTheTickWraps) {
    m_clock.Set(0xfffffff0u);
    m_clock.SettleThrottle();
    // Only 32 ms after 0xfffffff0 in wrapped arithmetic, yet this report must get through for the
    // count to reach 2.
    m_clock.Set(0x10);
    CallbackPercent(&Record, 1, 2);
    m_clock.Set(0x10 + 100);
    CallbackPercent(&Record, 1, 2);
    EXPECT_EQ(g_reports.size(), 2u);
}

TEST_F(ProgressTest, ReportsCarryTheCallbacksAnswer) {
    g_answer = false;
    m_clock.Set(kStart + 100);
    EXPECT_FALSE(CallbackPercent(&Record, 1, 2));
    m_clock.Set(kStart + 200);
    EXPECT_FALSE(CallbackPercent(&Record, 12.5));
    m_clock.Set(kStart + 300);
    EXPECT_FALSE(CallbackStep(&Record, 1, 2));
    EXPECT_EQ(g_reports.size(), 3u);
}

TEST_F(ProgressTest, StepReportIsNeverScaled) {
    CProgressCallbackInfo::SetPercentStep(1, 4);
    m_clock.Set(kStart + 100);
    CallbackStep(&Record, 3, 7);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].kind, CProgressCallbackInfo::KindStep);
    EXPECT_EQ(g_reports[0].step, 3);
    EXPECT_EQ(g_reports[0].stepCount, 7);
    EXPECT_EQ(g_reports[0].percent, 0.0);
}

// A stage starts at its index times the whole-percent share, and the report's percent divided by
// the stage count is added: 2 of 3 at 100 gives 2 * 33 + 33.33 = 99.33.
TEST_F(ProgressTest, StageScalesPercentReports) {
    struct Case {
        int stageIndex, stageCount;
        int i, n;       // used when n > 0
        double percent; // otherwise this percent is reported
        double expected;
    };
    const Case cases[] = {
        {0, 0, 1, 2, 0, 50.0},           // no stages
        {1, 4, 1, 2, 0, 37.5},           // the second of four stages at one half
        {1, 4, 0, 0, 50.0, 37.5},        // the same through the percent form
        {2, 3, 1, 1, 0, 100.0 / 3 + 66}, // stage shares are whole percents: 99.33
        {3, 4, 1, 1, 0, 100.0},          // the last of four stages ends at 100
        {0, 2, 0, 0, 100.0, 50.0},
    };
    uint32_t now = kStart;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageIndex << " of " << c.stageCount);
        g_reports.clear();
        CProgressCallbackInfo::SetPercentStep(c.stageIndex, c.stageCount);
        now += 100;
        m_clock.Set(now);
        if (c.n > 0)
            CallbackPercent(&Record, c.i, c.n);
        else
            CallbackPercent(&Record, c.percent);
        ASSERT_EQ(g_reports.size(), 1u);
        EXPECT_EQ(g_reports[0].kind, CProgressCallbackInfo::KindPercent);
        EXPECT_DOUBLE_EQ(g_reports[0].percent, c.expected);
    }
    // The last case leaves stage 0 of 2 set, under which one half would report 25 instead of 50.
    CProgressCallbackInfo::InitPercentStep();
    m_clock.Set(now + 100);
    g_reports.clear();
    CallbackPercent(&Record, 1, 2);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_DOUBLE_EQ(g_reports[0].percent, 50.0);
}

} // namespace
} // namespace kiln
