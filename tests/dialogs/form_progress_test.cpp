// The progress window under the progress hooks, on a clock the test steps: when it shows, what
// Shift does, what Cancel answers, and the bar and status line of each kind of report.
#include "app/dialogs/form_progress.h"
#include "core/base/key_state.h"
#include "core/base/tick.h"
#include "core/base/ui_services.h"
#include "core/control/progress_hooks.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

uint32_t g_progressClock = 5000;
uint32_t ProgressClock() {
    return g_progressClock;
}

class CCursorLog : public CUiServices {
public:
    void ProcessMessages() override {}
    TCursor BeginWaitCursor() override {
        ++waiting;
        return 7;
    }
    void EndWaitCursor(TCursor previous) override {
        --waiting;
        restored = previous;
    }
    int waiting = 0;
    TCursor restored = 0;
};

class FormProgressTest : public ::testing::Test {
protected:
    FormProgressTest() {
        NSetTickSource(&ProgressClock);
        NSetUiServices(&cursor);
        KeyEventClear();
    }
    ~FormProgressTest() override {
        AfterProgress();
        NSetUiServices(nullptr);
        NSetTickSource(nullptr);
        KeyEventClear();
    }
    bool Report(double percent) {
        CProgressCallbackInfo info;
        info.SetPercent(percent);
        return MangaCallback()(info);
    }
    // A progress window over the page, which has the keyboard, shown for work that can stop or not.
    void ShowOver(QWidget& page, bool cancellable, TFormProgress*& over) {
        over = InstallFormProgress(&page);
        page.show();
        page.setFocus();
        BeforeProgress(cancellable);
        g_progressClock += 2000;
        ASSERT_TRUE(Report(10));
        ASSERT_TRUE(over->isVisible());
    }

    QApplication& app = TestApp();
    CCursorLog cursor;
    TFormProgress* form = InstallFormProgress(nullptr);
    std::unique_ptr<TFormProgress> owner{form};
};

TEST_F(FormProgressTest, ShiftKeepsTheWindowAwayButShowsTheWaitCursor) {
    KeyEventDown(MK_Shift);
    BeforeProgress(false);
    EXPECT_EQ(cursor.waiting, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(KeyDownOnProgress());
    g_progressClock += 5000;
    EXPECT_TRUE(Report(50));
    EXPECT_FALSE(form->isVisible());
    AfterProgress();
    EXPECT_EQ(cursor.waiting, 0);
    EXPECT_EQ(cursor.restored, 7);
}

TEST_F(FormProgressTest, AnOperationThatCannotStopShowsAtOnceWithCancelGreyed) {
    BeforeProgress(false);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->BitBtnCancel->isEnabled());
    EXPECT_FALSE(KeyDownOnProgress());
    AfterProgress();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormProgressTest, ACancellableOperationShowsAtTheFirstReportAfterOneSecond) {
    BeforeProgress(true);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->BitBtnCancel->isEnabled());
    g_progressClock += 1000;
    EXPECT_TRUE(Report(10));
    EXPECT_FALSE(form->isVisible());
    g_progressClock += 1;
    EXPECT_TRUE(Report(40));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ProgressBar1->value(), 40);
    form->BitBtnCancel->click();
    EXPECT_FALSE(Report(50));
    EXPECT_FALSE(Report(60));
    // A new operation starts uncancelled and hidden.
    AfterProgress();
    BeforeProgress(true);
    EXPECT_TRUE(Report(5));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormProgressTest, GreyingCancelChangesNothingWhileHidden) {
    BeforeProgress(true);
    DisableCancelProgress();
    EXPECT_TRUE(form->BitBtnCancel->isEnabled());
    g_progressClock += 2000;
    Report(1);
    DisableCancelProgress();
    EXPECT_FALSE(form->BitBtnCancel->isEnabled());
}

// Kept up while the operation runs: Escape and closing are Cancel.
TEST_F(FormProgressTest, EscapeAndClosingCancelAndLeaveTheWindowUp) {
    for (const bool escape : {true, false}) {
        BeforeProgress(true);
        g_progressClock += 2000;
        ASSERT_TRUE(Report(10));
        ASSERT_TRUE(form->isVisible());
        if (escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(form, &key);
        } else {
            form->close();
        }
        EXPECT_TRUE(form->isVisible()) << escape;
        EXPECT_FALSE(Report(20)) << escape;
        AfterProgress();
    }
    // A stage that cannot stop is not stopped by Escape either.
    BeforeProgress(false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &key);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Report(30));
}

// A page that logs the keys it is handed and has B as a shortcut, as the main window's tools do.
class CKeyedPage : public QWidget {
public:
    CKeyedPage() {
        brush.setShortcut(QKeySequence(Qt::Key_B));
        brush.setShortcutContext(Qt::ApplicationShortcut);
        addAction(&brush);
        connect(&brush, &QAction::triggered, [this] { ++brushChosen; });
        setFocusPolicy(Qt::StrongFocus);
    }
    void keyPressEvent(QKeyEvent* event) override { pressed += event->text(); }
    void mousePressEvent(QMouseEvent*) override { ++clicked; }
    QAction brush;
    int brushChosen = 0;
    QString pressed;
    int clicked = 0;
};

// While an operation runs, the windows under the progress window take no input that could
// re-enter it: clicks are dropped, and keys typed (to them or to the progress window, where Space
// would press Cancel) wait for its end, then arrive in order at the keyboard's owner, shortcuts
// included, even when the window's going left no window active. Escape is Cancel wherever typed.
TEST_F(FormProgressTest, KeysTypedWhileItRunsArriveOnceItIsDone) {
    CKeyedPage page;
    TFormProgress* over = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowOver(page, true, over));
    QTest::keyClick(&page, Qt::Key_X);
    QTest::keyClick(&page, Qt::Key_B);
    QTest::keyClick(over->BitBtnCancel, Qt::Key_Space);
    QTest::keyClick(&page, Qt::Key_Y);
    QTest::mouseClick(&page, Qt::LeftButton);
    EXPECT_TRUE(Report(20)) << "a kept Space pressed Cancel";
    EXPECT_EQ(page.pressed, QString());
    EXPECT_EQ(page.brushChosen, 0);
    EXPECT_EQ(page.clicked, 0);
    QTest::keyClick(&page, Qt::Key_Escape);
    EXPECT_FALSE(Report(30));
    AfterProgress();
    EXPECT_EQ(page.pressed, QString()) << "handed on before the operation's end settled";
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.pressed, QStringLiteral("x y"));
    EXPECT_EQ(page.brushChosen, 1);
    // Keys typed after the operation are the page's at once.
    QTest::keyClick(&page, Qt::Key_Z);
    EXPECT_EQ(page.pressed, QStringLiteral("x yz"));
    QTest::mouseClick(&page, Qt::LeftButton);
    EXPECT_EQ(page.clicked, 1);
}

// An Escape typed while the work cannot stop (an auto-save the artist did not start) is not lost
// to the greyed Cancel: it is kept and handed on with the other keys, typed at the page or at the
// progress window.
TEST_F(FormProgressTest, EscapeWhileTheWorkCannotStopIsKeptForThePage) {
    CKeyedPage page;
    TFormProgress* over = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowOver(page, false, over));
    QTest::keyClick(&page, Qt::Key_Escape);
    QTest::keyClick(over, Qt::Key_Escape);
    EXPECT_TRUE(Report(20));
    EXPECT_EQ(page.pressed, QString());
    AfterProgress();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.pressed, QStringLiteral("\x1b\x1b"));
}

TEST(ProgressModelTest, TheBarFollowsPercentsStepsAndCounts) {
    CProgressCallbackInfo info;
    info.SetPercent(37.9);
    EXPECT_EQ(CProgressModel::BarPosition(info), 37);
    info.SetStep(3, 4);
    EXPECT_EQ(CProgressModel::BarPosition(info), 75);
    // A step count of 0 counts as 1; the bar is held at its end.
    info.SetStep(3, 0);
    EXPECT_EQ(CProgressModel::BarPosition(info), 100);
    // An open-ended count goes round the bar.
    info.SetCount(250);
    EXPECT_EQ(CProgressModel::BarPosition(info), 50);
}

// The status line of a shown window, by kind of report, with the seconds since the start.
TEST_F(FormProgressTest, TheStatusLineTellsHowFarAndHowLong) {
    SetSLocale(kLanguageEnglish);
    BeforeProgress(false);
    ASSERT_TRUE(form->isVisible());
    g_progressClock += 3500;
    EXPECT_TRUE(Report(42.7));
    EXPECT_EQ(form->StatusBar->text(), QStringLiteral("42 % (3 seconds elapsed)"));
    EXPECT_EQ(form->ProgressBar1->value(), 42);
    CProgressCallbackInfo info;
    info.SetStep(3, 0);
    EXPECT_TRUE(MangaCallback()(info));
    EXPECT_EQ(form->StatusBar->text(), QStringLiteral("3/1 (3 seconds elapsed)"));
    EXPECT_EQ(form->ProgressBar1->value(), 100);
    g_progressClock += 1000;
    info.SetCount(250);
    EXPECT_TRUE(MangaCallback()(info));
    EXPECT_EQ(form->StatusBar->text(), QStringLiteral("4 seconds elapsed"));
    EXPECT_EQ(form->ProgressBar1->value(), 50);
    // A percent of 0 empties the line and the bar.
    EXPECT_TRUE(Report(0));
    EXPECT_EQ(form->StatusBar->text(), QString());
    EXPECT_EQ(form->ProgressBar1->value(), 0);
    // The next operation counts from its own start.
    AfterProgress();
    BeforeProgress(false);
    EXPECT_EQ(form->StatusBar->text(), QString());
    g_progressClock += 500;
    EXPECT_TRUE(Report(10));
    EXPECT_EQ(form->StatusBar->text(), QStringLiteral("10 % (0 seconds elapsed)"));
}

} // namespace
} // namespace kiln
