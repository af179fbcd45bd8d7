/*
 * Feeds hand-made QTabletEvents to the tablet reader and checks the values it derives.
 * TabletPacketFromEvent turns one event into a packet, honouring what the device says it can
 * measure. CQtTablet keeps the state between events: position, pressure, angles and whether the
 * pen is near. It has to be opened by Initialize with a pen present before OnEvent accepts
 * anything. No tablet is needed, since the tests pass their own device.
 */
#include "platform/qt_tablet.h"
#include "qt_test_app.h"

#include <QPointingDevice>
#include <QTabletEvent>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// The application owns the device and deletes it if it is ever destroyed itself, so TestApp must
// have run before this is called. The capabilities matter: tilt and rotation in an event count for
// a device that claims to measure them.
QPointingDevice* MakePen(QPointingDevice::PointerType end, bool tilt, bool rotation = false) {
    QInputDevice::Capabilities caps = QInputDevice::Capability::Position | QInputDevice::Capability::Pressure;
    if (tilt) caps |= QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt;
    if (rotation) caps |= QInputDevice::Capability::Rotation;
    return new QPointingDevice("pen", 7, QInputDevice::DeviceType::Stylus, end, caps, 1, 2, QString(),
                               QPointingDeviceUniqueId(), qApp);
}

// The local position is fixed at (1, 1), so a reader that took it instead of the global one would
// fail the position checks.
QTabletEvent PenEvent(QEvent::Type type, const QPointingDevice* pen, QPointF global, double pressure,
                      float xTilt, float yTilt, float rotation = 0) {
    return QTabletEvent(type, pen, QPointF(1, 1), global, pressure, xTilt, yTilt, 0, rotation, 0,
                        Qt::NoModifier, Qt::NoButton, Qt::NoButton);
}

TEST(QtTabletTest, WithoutAPenTheReaderStaysClosed) {
    TestApp();
    CQtTablet tablet;
    EXPECT_FALSE(tablet.Initialize(0, true)); // the offscreen platform knows no tablet
    QPointingDevice* pen = MakePen(QPointingDevice::PointerType::Pen, true);
    QTabletEvent move = PenEvent(QEvent::TabletMove, pen, {5, 5}, 0.5, 0, 0);
    QTabletEvent enter = PenEvent(QEvent::TabletEnterProximity, pen, {}, 0, 0, 0);
    EXPECT_FALSE(tablet.OnEvent(&move));
    EXPECT_FALSE(tablet.OnEvent(&enter));
    // Reset does not open a reader whose Initialize failed.
    tablet.Reset(1, false);
    EXPECT_FALSE(tablet.IsOpen());
    EXPECT_FALSE(tablet.InProximity());
    EXPECT_EQ(tablet.Pressure(), 0.0);
    EXPECT_EQ(tablet.RawPressure(), 0);
}

TEST(QtTabletTest, PenEventsGivePositionPressureAltitudeAndProximity) {
    TestApp();
    QPointingDevice* pen = MakePen(QPointingDevice::PointerType::Pen, true);
    CQtTablet tablet;
    ASSERT_TRUE(tablet.Initialize(1, true, {pen}));

    QTabletEvent enter = PenEvent(QEvent::TabletEnterProximity, pen, {}, 0, 0, 0);
    EXPECT_TRUE(tablet.OnEvent(&enter));
    EXPECT_TRUE(tablet.InProximity());

    // Fractions of a pixel must survive, so the position may not be rounded on the way.
    QTabletEvent upright = PenEvent(QEvent::TabletPress, pen, {960.5, 540.25}, 0.75, 0, 0);
    EXPECT_TRUE(tablet.OnEvent(&upright));
    EXPECT_EQ(tablet.ScreenX(), 960.5);
    EXPECT_EQ(tablet.ScreenY(), 540.25);
    EXPECT_EQ(tablet.Pressure(), 0.75);
    EXPECT_DOUBLE_EQ(tablet.Altitude(), 1.0);

    // Altitude is 1 for an upright pen and falls with the angle: 45 of 90 degrees gives 0.5.
    QTabletEvent tilted = PenEvent(QEvent::TabletMove, pen, {0, 0}, 1.0, 45, 0);
    EXPECT_TRUE(tablet.OnEvent(&tilted));
    EXPECT_NEAR(tablet.Altitude(), 0.5, 1e-9);

    QTabletEvent leave = PenEvent(QEvent::TabletLeaveProximity, pen, {}, 0, 0, 0);
    EXPECT_TRUE(tablet.OnEvent(&leave));
    EXPECT_FALSE(tablet.InProximity());
    // Brings the pen near again, so that the next check shows Reset itself clearing the proximity.
    tablet.OnEvent(&enter);
    tablet.Reset(0, false);
    EXPECT_FALSE(tablet.InProximity());
    EXPECT_EQ(tablet.Mode(), 0);
}

TEST(QtTabletTest, EraserEndGivesNegativeAltitudeWithOrWithoutTilt) {
    TestApp();
    for (bool tilt : {true, false}) {
        // The sign of the altitude tells the eraser from the tip. That is why an eraser reports an
        // altitude even without tilt sensing; upright, it is -1.
        const TTabletPacket eraser = TabletPacketFromEvent(
            PenEvent(QEvent::TabletMove, MakePen(QPointingDevice::PointerType::Eraser, tilt), {}, 0.2, 0, 0));
        EXPECT_TRUE(eraser.hasAltitude) << tilt;
        EXPECT_DOUBLE_EQ(eraser.altitude, -1.0) << tilt;
    }
    // The event carries tilts of 30, but the device does not measure them, so they must be
    // ignored.
    const TTabletPacket flat = TabletPacketFromEvent(
        PenEvent(QEvent::TabletMove, MakePen(QPointingDevice::PointerType::Pen, false), {}, 0.2, 30, 30));
    EXPECT_FALSE(flat.hasAltitude);
}

TEST(QtTabletTest, RawPressureIsOnTheScaleOf1024AndOnlyPressureBringsThePenNear) {
    TestApp();
    QPointingDevice* pen = MakePen(QPointingDevice::PointerType::Pen, false);
    CQtTablet tablet;
    ASSERT_TRUE(tablet.Initialize(0, true, {pen}));
    EXPECT_EQ(tablet.PressureMax(), 1024);
    struct Case {
        double pressure;
        int raw;
        bool nearAfter;
    };
    // Each starts away from the tablet: zero pressure leaves it there.
    for (const Case& c :
         {Case{0.5, 512, true}, Case{1.0, 1024, true}, Case{0.0, 0, false}, Case{0.3337, 342, true}}) {
        tablet.Reset(0, true);
        QTabletEvent move = PenEvent(QEvent::TabletMove, pen, {}, c.pressure, 0, 0);
        EXPECT_TRUE(tablet.OnEvent(&move));
        EXPECT_EQ(tablet.RawPressure(), c.raw) << c.pressure;
        EXPECT_EQ(tablet.InProximity(), c.nearAfter) << c.pressure;
    }
    QTabletEvent enter = PenEvent(QEvent::TabletEnterProximity, pen, {}, 0, 0, 0);
    // Zero pressure does not bring the pen near, but it does not send a hovering pen away either.
    QTabletEvent hover = PenEvent(QEvent::TabletMove, pen, {}, 0.0, 0, 0);
    tablet.OnEvent(&enter);
    tablet.OnEvent(&hover);
    EXPECT_TRUE(tablet.InProximity());
}

TEST(QtTabletTest, TwistComesFromTheRotationAndAzimuthFromTheTiltDirection) {
    TestApp();
    struct Case {
        float rotation, xTilt, yTilt;
        double twist, azimuth;
    };
    // Both results are fractions of a full turn from 0 up to 1, with negative angles wrapped: a
    // rotation of -90 is 270 / 360 = 0.75. Azimuth is the direction of the tilt: +x is 0, +y 0.25,
    // -x 0.5 and -y 0.75. An upright pen has no direction and gives 0.
    const Case cases[] = {
        {90, 0, 0, 0.25, 0.0},  {-90, 0, 0, 0.75, 0.0}, {0, 0, 30, 0.0, 0.25},
        {180, 30, 0, 0.5, 0.0}, {0, -30, 0, 0.0, 0.5},  {-180, 0, -30, 0.5, 0.75},
    };
    QPointingDevice* full = MakePen(QPointingDevice::PointerType::Pen, true, true);
    QPointingDevice* bare = MakePen(QPointingDevice::PointerType::Pen, false, false);
    for (const Case& c : cases) {
        const TTabletPacket p =
            TabletPacketFromEvent(PenEvent(QEvent::TabletMove, full, {}, 0.5, c.xTilt, c.yTilt, c.rotation));
        EXPECT_NEAR(p.twist, c.twist, 1e-9) << c.rotation;
        EXPECT_NEAR(p.azimuth, c.azimuth, 1e-9) << c.xTilt << " " << c.yTilt;
        // A device that measures neither reports 0 for both, whatever the event carries.
        const TTabletPacket q =
            TabletPacketFromEvent(PenEvent(QEvent::TabletMove, bare, {}, 0.5, c.xTilt, c.yTilt, c.rotation));
        EXPECT_EQ(q.twist, 0.0);
        EXPECT_EQ(q.azimuth, 0.0);
    }

    // The same conversion seen through the reader's accessors.
    CQtTablet tablet;
    ASSERT_TRUE(tablet.Initialize(0, true, {full}));
    QTabletEvent turned = PenEvent(QEvent::TabletMove, full, {}, 0.5, 0, 30, 90);
    tablet.OnEvent(&turned);
    EXPECT_NEAR(tablet.Twist(), 0.25, 1e-9);
    EXPECT_NEAR(tablet.Azimuth(), 0.25, 1e-9);
}

} // namespace
} // namespace kiln
