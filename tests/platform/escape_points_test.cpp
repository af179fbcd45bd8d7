#include "core/control/manga_key_state.h"
#include "platform/key_state_tracker.h"
#include "qt_test_app.h"

#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// A document window asks whether to drop its pending points from its own key handler; by then
// the key state must already know that Escape is down.
class EscapeWidget : public QWidget {
public:
    explicit EscapeWidget(const CMangaKeyState* keys) : m_keys(keys) {}
    bool clearAsked = false;
    bool clearAnswer = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Escape) return;
        clearAsked = true;
        clearAnswer = m_keys->AtClearPoints();
    }

private:
    const CMangaKeyState* m_keys;
};

TEST(EscapePointsTest, EscapeIsDownInTheWidgetsKeyHandler) {
    TestApp();
    CKeyStateTracker tracker;
    CKeySequence history;
    const CMangaKeyState keys(&history);
    EscapeWidget widget(&keys);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9, 0, 0);
    QCoreApplication::sendEvent(&widget, &press);
    EXPECT_TRUE(widget.clearAsked);
    EXPECT_TRUE(widget.clearAnswer);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, 9, 0, 0);
    QCoreApplication::sendEvent(&widget, &release);
    EXPECT_FALSE(keys.AtClearPoints());
}

} // namespace
} // namespace kiln
