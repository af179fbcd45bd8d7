/*
 * Checks that the core's wait cursor calls set and remove Qt's override cursor, and that
 * ProcessMessages runs pending events.
 */
#include "core/base/ui_services.h"
#include "platform/qt_ui_services.h"
#include "qt_test_app.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(QtUiServicesTest, WaitCursorShowsAndGoesAwayAndEventsArePumped) {
    TestApp();
    CQtUiServices services;
    NSetUiServices(&services);
    bool ran = false;
    // Fires when events are processed, so ran stays false unless ProcessMessages really reaches
    // Qt's event queue.
    QTimer::singleShot(0, [&] { ran = true; });

    const TCursor previous = BeginWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ProcessMessages();
    EndWaitCursor(previous);
    NSetUiServices(nullptr);

    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace kiln
