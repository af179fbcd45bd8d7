#include "core/base/key_sequence.h"
#include "core/base/key_state.h"
#include "platform/key_state_tracker.h"
#include "platform/virtual_keys.h"
#include "qt_test_app.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(VirtualKeysTest, QtKeysMapToWindowsVirtualKeys) {
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        uint16_t vk;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},         {Qt::Key_S, Qt::ControlModifier, 'S'},
        {Qt::Key_7, Qt::NoModifier, '7'},         {Qt::Key_7, Qt::KeypadModifier, 0x67},
        {Qt::Key_Plus, Qt::KeypadModifier, 107},  {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'}, {Qt::Key_Control, Qt::NoModifier, 17},
        {Qt::Key_Shift, Qt::NoModifier, 16},      {Qt::Key_Alt, Qt::NoModifier, 18},
        {Qt::Key_Space, Qt::NoModifier, 32},      {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Return, Qt::NoModifier, 13},     {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Down, Qt::NoModifier, 40},       {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_F1, Qt::NoModifier, 112},        {Qt::Key_F10, Qt::NoModifier, 121},
        {Qt::Key_Muhenkan, Qt::NoModifier, 29},   {Qt::Key_BracketLeft, Qt::NoModifier, 0xDB},
        {Qt::Key_Comma, Qt::NoModifier, 0xBC},    {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qt, c.mods), c.vk) << std::hex << c.qt;
}

void Send(QWidget& target, QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 scanCode = 0,
          bool autoRepeat = false) {
    QKeyEvent event(type, key, mods, scanCode, 0, 0, QString(), autoRepeat);
    QCoreApplication::sendEvent(&target, &event);
}

TEST(KeyStateTrackerTest, FollowsKeyEventsAndIgnoresAutoRepeat) {
    TestApp();
    CKeyStateTracker tracker;
    QWidget widget;
    CKeySequence seq;

    Send(widget, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    Send(widget, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(IsKeydown(17));
    EXPECT_TRUE(IsKeydown('S'));
    EXPECT_FALSE(seq.NoKeydownRT());

    // X11 sends a release before every repeated press; neither is a change.
    Send(widget, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, 0, true);
    EXPECT_TRUE(IsKeydown('S'));
    Send(widget, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    Send(widget, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(seq.NoKeydownRT());
}

TEST(KeyStateTrackerTest, ReleaseLiftsTheCodeItsPhysicalKeyWentDownWith) {
    TestApp();
    CKeyStateTracker tracker;
    QWidget widget;
    // On a Japanese layout Shift+2 gives '"', which folds onto the US quote key; when Shift
    // comes up first, the key is released as "2" and must still lift the quote key's code.
    Send(widget, QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, 11);
    EXPECT_TRUE(IsKeydown(0xDE));
    Send(widget, QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, 11);
    EXPECT_FALSE(IsKeydown(0xDE));
    EXPECT_FALSE(IsKeydown('2'));
}

TEST(KeyStateTrackerTest, LosingFocusReleasesEveryKey) {
    TestApp();
    CKeyStateTracker tracker;
    int cleared = 0;
    QObject::connect(&tracker, &CKeyStateTracker::Cleared, [&] { ++cleared; });
    QWidget widget;
    Send(widget, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65);
    ASSERT_TRUE(IsKeydown(32));

    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    EXPECT_FALSE(IsKeydown(32));
    EXPECT_EQ(cleared, 1);
}

// Ctrl+N opens a modal dialog while Ctrl is down; the release then goes to the blocked main
// window, which drops it, and Ctrl would stay held for good (auto-save waits for it forever).
TEST(KeyStateTrackerTest, AModifierReleaseAModalWindowSwallowedIsLiftedByThePointer) {
    TestApp();
    CKeyStateTracker tracker;
    QWidget widget;
    widget.resize(200, 200);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QWindow* window = widget.windowHandle();
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyPress(window, Qt::Key_Control, Qt::ShiftModifier);
    ASSERT_TRUE(IsKeydown(MK_Ctrl));
    {
        QDialog dialog(&widget);
        dialog.setModal(true);
        dialog.show();
        QTest::keyRelease(window, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_TRUE(IsKeydown(MK_Ctrl)) << "the blocked window no longer drops the release";
    }
    // The pointer says Shift is still down and Ctrl is not.
    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    EXPECT_FALSE(IsKeydown(MK_Ctrl));
    EXPECT_TRUE(IsKeydown(MK_Shift));
    // A later press of Ctrl is tracked as before.
    QTest::keyPress(window, Qt::Key_Control, Qt::ShiftModifier);
    EXPECT_TRUE(IsKeydown(MK_Ctrl));
    KeyEventClear();
}

// Return accepts a dialog on its press, and the dialog hides before its release comes: X then
// hands the release to the hidden window, which Qt drops when it reads the release late. Return
// would stay held, and the next key in the document would settle a pending layer move as if
// Return were down. A key held in a window that stays is left alone.
TEST(KeyStateTrackerTest, AKeyThatClosesItsWindowIsLiftedWithIt) {
    TestApp();
    CKeyStateTracker tracker;
    QWidget widget;
    QDialog dialog(&widget);
    auto* edit = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    widget.show();
    dialog.show();
    Send(widget, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38);
    QTest::keyPress(edit, Qt::Key_Return);
    ASSERT_FALSE(dialog.isVisible()) << "Return no longer accepts the dialog";
    EXPECT_FALSE(IsKeydown(0x0D));
    EXPECT_TRUE(IsKeydown('A'));
    // A release that still reaches the hidden dialog changes nothing.
    QTest::keyRelease(edit, Qt::Key_Return);
    EXPECT_FALSE(IsKeydown(0x0D));
    EXPECT_TRUE(IsKeydown('A'));
    KeyEventClear();
}

// A widget that counts the Space releases it hears.
class CSpaceListener : public QWidget {
public:
    using QWidget::QWidget;
    int releases = 0;

protected:
    void keyReleaseEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space) ++releases;
    }
};

// Space held for the hand tool while a modal box comes up: its release goes to the blocked
// window, which drops it, and without a lift the hand tool would stay on for good.
TEST(KeyStateTrackerTest, ASpaceReleaseAModalWindowSwallowedIsLiftedWhenItCloses) {
    TestApp();
    CKeyStateTracker tracker;
    QWidget widget;
    widget.resize(200, 200);
    auto* canvas = new CSpaceListener(&widget);
    canvas->setFocusPolicy(Qt::StrongFocus);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    canvas->setFocus();
    QWindow* window = widget.windowHandle();
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyPress(window, Qt::Key_Space, Qt::ShiftModifier);
    ASSERT_TRUE(IsKeydown(32));
    {
        QDialog dialog(&widget);
        dialog.setModal(true);
        dialog.show();
        QTest::keyRelease(window, Qt::Key_Space, Qt::ShiftModifier);
        ASSERT_TRUE(IsKeydown(32)) << "the blocked window no longer drops the release";
    }
    EXPECT_FALSE(IsKeydown(32));
    EXPECT_TRUE(IsKeydown(MK_Shift)) << "a modifier is the pointer's to lift";
    // The canvas that heard the press hears the release too, once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->releases == 1; }, 1000));
    QTest::qWait(20);
    EXPECT_EQ(canvas->releases, 1);

    // A modal box that comes and goes with Space up lifts nothing and sends nothing.
    {
        QDialog dialog(&widget);
        dialog.setModal(true);
        dialog.show();
    }
    QTest::qWait(20);
    EXPECT_EQ(canvas->releases, 1);
    KeyEventClear();
}

} // namespace
} // namespace kiln
