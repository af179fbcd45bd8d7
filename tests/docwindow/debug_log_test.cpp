/*
 * Times sections of work against a clock the test sets by hand: SetUp installs TestTick, which
 * returns g_now, so moving g_now between BeginProc and EndProc fixes the milliseconds in the line.
 * From 1000 to 1042 the line reads 42.
 */
#include "app/docwindow/debug_log.h"

#include "core/base/tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

uint32_t g_now = 0;
uint32_t TestTick() {
    return g_now;
}

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override { NSetTickSource(TestTick); }
    void TearDown() override { NSetTickSource(nullptr); }
    CDebugLog log;
    std::vector<std::wstring> lines;
};

TEST_F(DebugLogTest, TimesASectionWhileShown) {
    log.Show([this](const std::wstring& line) { lines.push_back(line); });
    g_now = 1000;
    log.BeginProc();
    g_now = 1042;
    log.EndProc(L"SaveWQD: ");
    log.PushString(L"");
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"SaveWQD: 42 [ms]", L""}));
}

// Without a receiver the lines and the label are dropped. The first EndProc does not clear the
// start either: the second still measures from 10 to 25, giving 15.
TEST_F(DebugLogTest, HiddenTakesNothingButTheStopwatchRuns) {
    g_now = 10;
    log.BeginProc();
    log.PushString(L"lost");
    log.EndProc(L"lost: ");
    log.UpdateLabel(L"lost");
    EXPECT_TRUE(log.Label().empty());
    // Shown before the section ends, the time counts from the start taken while hidden.
    log.Show([this](const std::wstring& line) { lines.push_back(line); });
    g_now = 25;
    log.EndProc(L"");
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"15 [ms]"}));
}

} // namespace
} // namespace kiln
