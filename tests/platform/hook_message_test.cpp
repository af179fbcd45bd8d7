/*
 * Sends key and wheel events to a control whose hook diverts the kinds named in its mask to a
 * form, and checks which of the two widgets received what. Both widgets record what reaches them,
 * and sendEvent delivers at once, so the lists can be compared right after sending.
 */
#include "platform/hook_message.h"
#include "qt_test_app.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

// A widget that notes every key and wheel event it is given.
class CRecorder : public QWidget {
public:
    using QWidget::QWidget;
    // Kept in order of arrival, which the tests compare too.
    std::vector<QEvent::Type> seen;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::Wheel)
            seen.push_back(e->type());
        return QWidget::event(e);
    }
};

// Sends a key press, a key release and a wheel turn, in the order the expected lists follow.
void SendAll(QWidget& target) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&target, &down);
    QCoreApplication::sendEvent(&target, &up);
    QCoreApplication::sendEvent(&target, &wheel);
}

TEST(HookMessageTest, MaskedEventsGoToTheFormAndTheRestStayWithTheControl) {
    TestApp();
    // Apart, so that what the control does not take is not passed up to the form by Qt.
    CRecorder form, control;
    CHookMessage hook;
    hook.Set(&form, &control, CHookMessage::HM_KeyDown);
    SendAll(control);
    EXPECT_EQ(form.seen, std::vector<QEvent::Type>{QEvent::KeyPress});
    EXPECT_EQ(control.seen, (std::vector<QEvent::Type>{QEvent::KeyRelease, QEvent::Wheel}));

    form.seen.clear();
    control.seen.clear();
    // The new mask replaces the old one: the key press, diverted before, now stays with the
    // control.
    hook.SetMask(CHookMessage::HM_Wheel | CHookMessage::HM_KeyUp);
    SendAll(control);
    EXPECT_EQ(form.seen, (std::vector<QEvent::Type>{QEvent::KeyRelease, QEvent::Wheel}));
    EXPECT_EQ(control.seen, std::vector<QEvent::Type>{QEvent::KeyPress});
}

TEST(HookMessageTest, ControlGoesBackToNormalWhenTheHookIsDestroyed) {
    TestApp();
    CRecorder form, control;
    {
        // The inner scope destroys the hook before anything is sent; all three events must then
        // reach the control.
        CHookMessage hook;
        hook.Set(&form, &control, 7);
    }
    SendAll(control);
    EXPECT_TRUE(form.seen.empty());
    EXPECT_EQ(control.seen.size(), 3u);
}

} // namespace
} // namespace kiln
