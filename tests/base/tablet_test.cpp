/*
 * Feeds pen packets and proximity changes by hand into CTablet and reads back position, pressure,
 * altitude and proximity. The reader must be opened with SetOpen first, as a closed one rejects
 * both kinds of input and keeps its zero state.
 */
#include "core/base/tablet.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The using declarations make the input side of CTablet callable from the tests, so no device is
// needed.
class CFakeTablet : public CTablet {
public:
    using CTablet::OnPacket;
    using CTablet::OnProximity;
    using CTablet::SetOpen;
};

TEST(TabletTest, ClosedReaderIgnoresEverything) {
    CFakeTablet tablet;
    EXPECT_FALSE(tablet.OnProximity(true));
    EXPECT_FALSE(tablet.OnPacket({10, 20, 0.5, true, 0.5}));
    EXPECT_FALSE(tablet.InProximity());
    EXPECT_EQ(tablet.Pressure(), 0.0);
    EXPECT_EQ(tablet.ScreenX(), 0.0);
}

TEST(TabletTest, PacketsGivePositionPressureAndClampedAltitude) {
    CFakeTablet tablet;
    tablet.SetOpen(true, 1, false);
    EXPECT_TRUE(tablet.OnPacket({960, 540, 0.0, false, 0.0}));
    EXPECT_FALSE(tablet.InProximity()); // no pressure leaves proximity as it was
    EXPECT_EQ(tablet.ScreenX(), 960.0);
    EXPECT_EQ(tablet.ScreenY(), 540.0);

    // -2000 / 900 is about -2.22 and is clamped to -1. Pressure above zero also brings the pen
    // into proximity without a proximity event.
    EXPECT_TRUE(tablet.OnPacket({1, 2, 1.0, true, -2000.0 / 900.0}));
    EXPECT_TRUE(tablet.InProximity());
    EXPECT_EQ(tablet.Pressure(), 1.0);
    EXPECT_EQ(tablet.Altitude(), -1.0);

    EXPECT_TRUE(tablet.OnPacket({1, 2, 0.5, false, 0.7})); // no tilt: altitude kept
    EXPECT_EQ(tablet.Altitude(), -1.0);

    EXPECT_TRUE(tablet.OnProximity(false));
    EXPECT_FALSE(tablet.InProximity());
    // Puts the pen back in proximity so that the reset below has something to forget.
    tablet.OnProximity(true);
    tablet.SetOpen(true, 0, true); // a reset forgets the pen
    EXPECT_FALSE(tablet.InProximity());
}

} // namespace
} // namespace kiln
