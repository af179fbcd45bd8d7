// The timing lines a real document window writes to the debug log: after a stroke, after a
// bucket fill unless Space is held at the release, and the scroll caches' label while the
// pointer moves with Space held; and the repaint times of view drags it gives the navigator.
#include "app/document/debug_log.h"
#include "app/document/panels.h"
#include "core/base/key_state.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "mdi_child_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kiln {
namespace {

// The code for Space in the program's own key state. The tests set that state directly with
// KeyEventDown, with no key event sent to the window.
constexpr unsigned short kSpace = 0x20;

class MDIChildLogsTest : public MDIChildFixture {
protected:
    MDIChildLogsTest() {
        // Installed before any page is shown, so a line written while the page opens would be
        // collected too.
        host.debugLog.Show([this](const std::wstring& line) { lines.push_back(line); });
    }
    // The key state and the current tool are global and outlive the window: a Space left held or a
    // bucket left chosen would change the next test.
    ~MDIChildLogsTest() override {
        KeyEventClear();
        MangaTool()->SetBrushNormal();
    }
    void Click(double x, double y) {
        QTest::mouseClick(window->Canvas(), Qt::LeftButton, Qt::NoModifier, CanvasPoint(x, y));
    }

    std::vector<std::wstring> lines;
};

TEST_F(MDIChildLogsTest, AStrokeEndsWithItsRendererLineAndAnEmptyLine) {
    ShowPage(300, 200);
    DragAcross(50, 150, 100);
    // Also keeps size() - 2 below from wrapping round. Other lines may come earlier; only the last
    // two are fixed.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), L"");
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(lines[lines.size() - 2].rfind(L"draw:draw ", 0), 0u) << lines[lines.size() - 2];
}

TEST_F(MDIChildLogsTest, ABucketFillWritesItsTotalUnlessSpaceIsHeldAtTheRelease) {
    ShowPage(300, 200);
    MangaTool()->SetFillBucket();
    AM()->Control()->bucketGap = 0;
    Click(150, 100);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(L"Bucket/Wand: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), L" ms");
    EXPECT_EQ(lines[1], L"");

    lines.clear();
    const QPoint at = CanvasPoint(150, 100);
    QTest::mousePress(window->Canvas(), Qt::LeftButton, Qt::NoModifier, at);
    // Space goes down between press and release, so only the state at the release can silence the
    // log.
    KeyEventDown(kSpace);
    QTest::mouseRelease(window->Canvas(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(lines.empty());
}

TEST_F(MDIChildLogsTest, TheScrollLabelFollowsMovesWithSpaceHeld) {
    ShowPage(300, 200);
    window->FormMouseMove(100, 100);
    EXPECT_EQ(host.debugLog.Label(), L"");
    KeyEventDown(kSpace);
    window->FormMouseMove(120, 100);
    EXPECT_EQ(host.debugLog.Label().rfind(L"<Current Mode> SC: ", 0), 0u) << host.debugLog.Label();
    // The label is separate from the log's lines: moving the pointer adds none.
    EXPECT_TRUE(lines.empty());
}

// The navigator as the document window reaches it, noting the calls.
struct CNotingNavi : CNaviPanel {
    // The empty overrides leave no trace, so calls holds just the three noted names, in order.
    void UpdateView() override {}
    void UpdateControl() override { calls.push_back("UpdateControl"); }
    void FormResize() override {}
    void DoResize(bool) override {}
    void CheckDirty() override {}
    void UpdateToolbar() override {}
    void FpsCaption(unsigned long long) override { calls.push_back("FpsCaption"); }
    void ClearCaption() override { calls.push_back("ClearCaption"); }
    std::vector<std::string> calls;
};

TEST_F(MDIChildLogsTest, AHandDragGivesTheNavigatorItsRepaintTimesAndAStrokeDoesNot) {
    ShowPage(300, 200);
    CNotingNavi navi;
    host.panels.FormNavi = &navi;
    const auto count = [&navi](const char* call) {
        return std::count(navi.calls.begin(), navi.calls.end(), call);
    };
    MangaTool()->SetViewMove();
    // The drag sends 26 moves, from 50 to 150 in steps of 4, of which at least two must report a
    // time.
    DragAcross(50, 150, 100);
    EXPECT_GE(count("FpsCaption"), 2);
    ASSERT_GE(navi.calls.size(), 2u);
    EXPECT_EQ(navi.calls[navi.calls.size() - 2], "ClearCaption");
    EXPECT_EQ(navi.calls.back(), "UpdateControl");

    navi.calls.clear();
    MangaTool()->SetBrushNormal();
    DragAcross(50, 150, 120);
    EXPECT_EQ(count("FpsCaption"), 0);
    // The caption is cleared after a stroke too, though no time was shown.
    EXPECT_EQ(count("ClearCaption"), 1);
    // navi dies with this test while host lives on, so the pointer is taken back.
    host.panels.FormNavi = nullptr;
}

} // namespace
} // namespace kiln
