// The rest of start-up: it waits for the window's first paint and runs in a later turn of the
// event loop; the artist's first input, or anything that asks, runs it sooner; it runs once, and
// the work queued for it runs after it.
#include "app/mainwindow/rest_of_start.h"

#include "platform/qt_test_app.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

// Notes its paints and keys in the shared story.
class CNotingWidget : public QWidget {
public:
    explicit CNotingWidget(std::string& story, QWidget* parent = nullptr) : QWidget(parent), m_story(story) {}

protected:
    void paintEvent(QPaintEvent*) override { m_story += "paint "; }
    void keyPressEvent(QKeyEvent*) override { m_story += "key "; }

private:
    std::string& m_story;
};

class RestOfStartTest : public ::testing::Test {
protected:
    QApplication& app = TestApp();
    std::string story;
    CNotingWidget window{story};
    CRestOfStart rest;
    RestOfStartTest() {
        rest.Defer(window, [this] { story += "rest "; });
    }
};

TEST_F(RestOfStartTest, WaitsForTheFirstPaintAndRunsAfterIt) {
    QCoreApplication::processEvents();
    EXPECT_EQ(story, "");
    EXPECT_FALSE(rest.Finished());
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return rest.Finished(); }, 5000));
    EXPECT_EQ(story.rfind("paint rest ", 0), 0u) << story;
}

TEST_F(RestOfStartTest, TheFirstInputRunsItBeforeTheInputIsHandled) {
    CNotingWidget field(story, &window);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&field, &press);
    EXPECT_EQ(story, "rest key ");
    QCoreApplication::sendEvent(&field, &press);
    EXPECT_EQ(story, "rest key key ");
}

TEST_F(RestOfStartTest, RunsOnceAndWorkQueuedForItFollowsIt) {
    rest.Then([this] { story += "activate "; });
    EXPECT_EQ(story, "");
    rest.Finish();
    rest.Finish();
    EXPECT_EQ(story, "rest activate ");
    rest.Then([this] { story += "later "; });
    EXPECT_EQ(story, "rest activate later ");
}

// A start that deferred nothing has finished: work asked of it runs at once.
TEST(RestOfStartNothingWaitsTest, WorkRunsAtOnce) {
    CRestOfStart rest;
    EXPECT_TRUE(rest.Finished());
    bool ran = false;
    rest.Then([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(RestOfStartAskingTest, AskingWhileItRunsNeitherRunsItAgainNorLosesTheQueuedWork) {
    QApplication& app = TestApp();
    (void)app;
    std::string story;
    QWidget window;
    CRestOfStart* self = nullptr;
    CRestOfStart rest;
    rest.Defer(window, [&] {
        story += "rest ";
        self->Finish();
        self->Then([&] { story += "queued "; });
    });
    self = &rest;
    rest.Finish();
    EXPECT_EQ(story, "rest queued ");
    EXPECT_TRUE(rest.Finished());
}

} // namespace
} // namespace kiln
