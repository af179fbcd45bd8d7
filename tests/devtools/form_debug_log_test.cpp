// The debug log window offscreen: what shows while it is up, what Clear removes, where it opens.
#include "app/devtools/form_debug_log.h"

#include "app/document/debug_log.h"
#include "platform/qt_test_app.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Drives the debug log window through its log object and reads the result from its widgets. Toggle
// shows or hides the window, and the log accepts text only while the window is up, so tests that
// push lines must toggle first. Each test gets a fresh log, main window and form, with the form
// starting hidden. The main window is placed and shown before the form is made, since the form
// takes its position from it.
class DebugLogWindow : public ::testing::Test {
protected:
    // Comes first because Qt needs its application object before any widget, such as mainWindow
    // below, is constructed.
    QApplication& app = TestApp();
    // Declared before mainWindow and so destroyed after it.
    CDebugLog log;
    QWidget mainWindow;
    TFormDebugLog* form = nullptr;

    void SetUp() override {
        mainWindow.setGeometry(100, 80, 900, 700);
        mainWindow.show();
        form = new TFormDebugLog(log, &mainWindow);
    }
};

TEST_F(DebugLogWindow, ShownItTakesLinesAndLabelsHiddenNothing) {
    EXPECT_EQ(form->windowTitle(), "Debug Log");
    EXPECT_FALSE(log.Visible()) << "made hidden";
    log.PushString(L"lost");
    form->Toggle();
    ASSERT_TRUE(log.Visible());
    log.PushString(L"SaveWQD: 3 [ms]");
    log.UpdateLabel(L"status");
    // With no touch to report, the second label reads "NULL".
    log.UpdateTouchLabel();
    EXPECT_EQ(form->Memo()->toPlainText(), "SaveWQD: 3 [ms]");
    EXPECT_EQ(form->Label1()->text(), "status");
    EXPECT_EQ(form->Label2()->text(), "NULL");
    form->Toggle();
    EXPECT_FALSE(log.Visible());
    log.PushString(L"lost");
    log.UpdateLabel(L"lost");
    // Text sent while the window is hidden is dropped, not held back: the memo still has only the
    // line from the time it was visible.
    EXPECT_EQ(form->Memo()->toPlainText(), "SaveWQD: 3 [ms]");
    EXPECT_EQ(form->Label1()->text(), "status");
}

TEST_F(DebugLogWindow, ClearEmptiesTheLogAndKeepsTheLabels) {
    form->Toggle();
    log.PushString(L"one");
    log.PushString(L"two");
    log.UpdateLabel(L"status");
    QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(form->Memo()->toPlainText().isEmpty());
    EXPECT_EQ(form->Label1()->text(), "status");
    // Still the label's starting text, as nothing here updated the touch label.
    EXPECT_EQ(form->Label2()->text(), "--------");
}

TEST_F(DebugLogWindow, EachShowingPutsItAgainstTheMainWindow) {
    // The second round starts from the dragged position, so it fails if the window is placed only
    // at its first showing.
    for (int showing = 0; showing < 2; ++showing) {
        form->Toggle();
        const QRect main = mainWindow.frameGeometry();
        const QRect own = form->frameGeometry();
        EXPECT_EQ(own.left(), main.left());
        EXPECT_EQ(own.bottom(), main.bottom() - 50);
        // Dragged elsewhere, it comes back at the next showing.
        form->move(600, 10);
        form->Toggle();
    }
}

TEST_F(DebugLogWindow, ResizingGrowsTheLogAndKeepsTheButtonInItsCorner) {
    EXPECT_EQ(form->Memo()->geometry(), QRect(-2, 46, 482, 189));
    QPushButton* clear = form->findChild<QPushButton*>("Button1");
    EXPECT_EQ(clear->geometry(), QRect(391, 242, 85, 25));
    form->Toggle();
    form->resize(600, 400);
    // The memo grows by 118 across and 128 down, from 482 x 189 to 600 x 317. The button moves by
    // the same amounts, from (391, 242) to (509, 370), and keeps its size.
    EXPECT_EQ(form->Memo()->geometry(), QRect(-2, 46, 600, 317));
    EXPECT_EQ(clear->geometry(), QRect(509, 370, 85, 25));
    EXPECT_EQ(form->Label1()->pos(), QPoint(8, 8));
}

} // namespace
} // namespace kiln
