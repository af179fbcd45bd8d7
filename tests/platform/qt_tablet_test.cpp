#include "platform/qt_tablet.h"
#include "qt_test_app.h"

#include <QPointingDevice>
#include <QTabletEvent>
#include <gtest/gtest.h>

namespace kiln {
namespace {

QPointingDevice* MakePen(QPointingDevice::PointerType end, bool tilt) {
    QInputDevice::Capabilities caps = QInputDevice::Capability::Position | QInputDevice::Capability::Pressure;
    if (tilt) caps |= QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt;
    return new QPointingDevice("pen", 7, QInputDevice::DeviceType::Stylus, end, caps, 1, 2, QString(),
                               QPointingDeviceUniqueId(), qApp);
}

QTabletEvent PenEvent(QEvent::Type type, const QPointingDevice* pen, QPointF global, double pressure,
                      float xTilt, float yTilt) {
    return QTabletEvent(type, pen, QPointF(1, 1), global, pressure, xTilt, yTilt, 0, 0, 0, Qt::NoModifier,
                        Qt::NoButton, Qt::NoButton);
}

TEST(QtTabletTest, WithoutAPenTheReaderStaysClosed) {
    TestApp();
    CQtTablet tablet;
    EXPECT_FALSE(tablet.Initialize(0, true)); // the offscreen platform knows no tablet
    QPointingDevice* pen = MakePen(QPointingDevice::PointerType::Pen, true);
    QTabletEvent move = PenEvent(QEvent::TabletMove, pen, {5, 5}, 0.5, 0, 0);
    EXPECT_FALSE(tablet.OnEvent(&move));
    tablet.Reset(1, false);
    EXPECT_FALSE(tablet.IsOpen());
    EXPECT_EQ(tablet.Pressure(), 0.0);
}

TEST(QtTabletTest, PenEventsGivePositionPressureAltitudeAndProximity) {
    TestApp();
    QPointingDevice* pen = MakePen(QPointingDevice::PointerType::Pen, true);
    CQtTablet tablet;
    ASSERT_TRUE(tablet.Initialize(1, true, {pen}));

    QTabletEvent enter = PenEvent(QEvent::TabletEnterProximity, pen, {}, 0, 0, 0);
    EXPECT_TRUE(tablet.OnEvent(&enter));
    EXPECT_TRUE(tablet.InProximity());

    QTabletEvent upright = PenEvent(QEvent::TabletPress, pen, {960.5, 540.25}, 0.75, 0, 0);
    QCoreApplication::sendEvent(qApp, &upright); // through the application's event filter
    EXPECT_EQ(tablet.ScreenX(), 960.5);
    EXPECT_EQ(tablet.ScreenY(), 540.25);
    EXPECT_EQ(tablet.Pressure(), 0.75);
    EXPECT_DOUBLE_EQ(tablet.Altitude(), 1.0);

    QTabletEvent tilted = PenEvent(QEvent::TabletMove, pen, {0, 0}, 1.0, 45, 0);
    EXPECT_TRUE(tablet.OnEvent(&tilted));
    EXPECT_NEAR(tablet.Altitude(), 0.5, 1e-9);

    QTabletEvent leave = PenEvent(QEvent::TabletLeaveProximity, pen, {}, 0, 0, 0);
    EXPECT_TRUE(tablet.OnEvent(&leave));
    EXPECT_FALSE(tablet.InProximity());
    tablet.OnEvent(&enter);
    tablet.Reset(0, false);
    EXPECT_FALSE(tablet.InProximity());
    EXPECT_EQ(tablet.Mode(), 0);
}

TEST(QtTabletTest, EraserEndGivesNegativeAltitudeAndNoTiltGivesNone) {
    TestApp();
    const TTabletPacket eraser = TabletPacketFromEvent(
        PenEvent(QEvent::TabletMove, MakePen(QPointingDevice::PointerType::Eraser, true), {}, 0.2, 0, 0));
    EXPECT_TRUE(eraser.hasAltitude);
    EXPECT_DOUBLE_EQ(eraser.altitude, -1.0);

    const TTabletPacket flat = TabletPacketFromEvent(
        PenEvent(QEvent::TabletMove, MakePen(QPointingDevice::PointerType::Pen, false), {}, 0.2, 30, 30));
    EXPECT_FALSE(flat.hasAltitude);
}

} // namespace
} // namespace kiln
