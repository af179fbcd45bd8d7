/*
 * Checks a debug log that times sections and passes lines, a status text and a contact text to
 * sinks while it is shown. The fixture replaces the tick source with a variable the tests set, so
 * elapsed times are exact. ShowInto() connects the sinks to the fixture's members, where the tests
 * read what arrived; what is pushed before that call tells dropped lines from kept ones.
 */
#include "app/document/debug_log.h"

#include "core/base/tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

// TestTick takes no arguments, so the tests set its time through this variable. It keeps its value
// from one test to the next, so a test that measures time has to set it before the start.
uint32_t g_now = 0;
uint32_t TestTick() {
    return g_now;
}

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override { NSetTickSource(TestTick); }
    void TearDown() override { NSetTickSource(nullptr); }
    // Lines are appended, while the status and contact texts replace the previous one.
    void ShowInto() {
        log.Show([this](const std::wstring& line) { lines.push_back(line); },
                 [this](const std::wstring& text) { status = text; },
                 [this](const std::wstring& text) { contacts = text; });
    }
    CDebugLog log;
    std::vector<std::wstring> lines;
    std::wstring status;
    std::wstring contacts;
};

TEST_F(DebugLogTest, TimesASectionWhileShown) {
    ShowInto();
    g_now = 1000;
    log.BeginProc();
    g_now = 1015;
    log.EndProc(L"Gauss 32: ");
    g_now = 1027;
    // A second end still measures from the one start.
    log.EndProc(L"");
    log.PushString(L"");
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"Gauss 32: 15 [ms]", L"27 [ms]", L""}));
}

TEST_F(DebugLogTest, TheCounterWrapReadsAsTheShortTimeItWas) {
    ShowInto();
    // The difference is taken in unsigned 32-bit arithmetic: 0x10 - 0xFFFFFFF0 wraps to 0x20,
    // which is 32.
    g_now = 0xFFFFFFF0u;
    log.BeginProc();
    g_now = 0x10;
    log.EndProc(L"");
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"32 [ms]"}));
}

TEST_F(DebugLogTest, BeforeAnyStartItCountsFromItsCreation) {
    g_now = 500;
    // The fixture's log is constructed before SetUp() installs TestTick, so its creation time is
    // not under the test's control. This one is created at 500, and 512 - 500 gives 12.
    CDebugLog fresh;
    fresh.Show([this](const std::wstring& line) { lines.push_back(line); });
    g_now = 512;
    fresh.EndProc(L"");
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"12 [ms]"}));
}

TEST_F(DebugLogTest, HiddenTakesNothingButTheStopwatchRuns) {
    g_now = 10;
    log.BeginProc();
    log.PushString(L"lost");
    log.EndProc(L"lost: ");
    log.UpdateLabel(L"lost");
    log.UpdateTouchLabel();
    log.FilterPreviewLog(1, 2, 3);
    EXPECT_TRUE(log.Label().empty());
    EXPECT_TRUE(log.TouchLabel().empty());
    // Shown before the section ends, the time counts from the start taken while hidden.
    ShowInto();
    g_now = 25;
    log.EndProc(L"");
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"15 [ms]"}));
    // Hidden again, the sinks are dropped.
    log.Hide();
    log.PushString(L"lost");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(DebugLogTest, KeptLinesWaitForTheFirstShowingOnly) {
    log.PushKept(L"start-up: main 0 ms");
    log.PushString(L"dropped");
    ShowInto();
    log.PushKept(L"start-up: first paint 90 ms");
    log.Hide();
    // A second showing must not deliver the kept lines again, or the list would hold more than
    // these two.
    ShowInto();
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"start-up: main 0 ms", L"start-up: first paint 90 ms"}));
}

TEST_F(DebugLogTest, ThePreviewTimingsBecomeTheStatusLine) {
    ShowInto();
    log.FilterPreviewLog(3, 40, 7);
    EXPECT_EQ(status, L"[Filter Preview] Work: 3 ms   Filter: 40 ms   View: 7 ms");
    EXPECT_EQ(log.Label(), status);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DebugLogTest, TheContactLineNamesTheActiveDocumentsContacts) {
    ShowInto();
    log.UpdateTouchLabel();
    EXPECT_EQ(contacts, L"NULL") << "no source, no document";
    struct TCase {
        bool document;
        std::vector<int> kinds;
        std::wstring line;
    };
    const TCase cases[] = {
        {false, {}, L"NULL"},
        {true, {}, L"Touch 0: "},
        {true, {0, 0}, L"Touch 2: Finger, Finger, "},
        {true, {1, 2, 3, 4, 5}, L"Touch 5: Pen, Eraser, Left, Middle, Right, "},
        // An unknown kind counts but adds no word.
        {true, {7, 0, -1}, L"Touch 3: Finger, "},
    };
    for (const TCase& c : cases) {
        // The source fills the list and returns whether there is a document; false gives "NULL".
        // The lambda refers to this pass's row and is replaced on the next pass.
        log.SetContactSource([&c](std::vector<int>& kinds) {
            kinds = c.kinds;
            return c.document;
        });
        log.UpdateTouchLabel();
        EXPECT_EQ(contacts, c.line);
        EXPECT_EQ(log.TouchLabel(), c.line);
    }
}

} // namespace
} // namespace kiln
