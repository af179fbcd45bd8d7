/*
 * Checks which presses CDoubleTap reports as the second of a pair. It remembers the earlier press
 * between calls, so each table case starts with a fresh object.
 */
#include "app/document/double_tap.h"

#include <gtest/gtest.h>

namespace {

constexpr int kInterval = 400;
constexpr double kDistance = 5;

TEST(DoubleTapTest, OnlyASecondTapCloseInTimePlaceAndButtonCounts) {
    struct Case {
        const char* what;
        int button;
        double x;
        uint64_t time;
        bool twice;
    };
    // Measured from the first press at x 100, time 1000: 1400 is exactly 400 later and still
    // counts, 1401 does not; x 104 is 4 away and within 5, x 106 is not.
    const Case cases[] = {
        {"quick, in place", 1, 100, 1300, true},    {"at the interval", 1, 100, 1400, true},
        {"a few pixels off", 1, 104, 1200, true},   {"too late", 1, 100, 1401, false},
        {"too far", 1, 106, 1200, false},           {"another button", 2, 100, 1200, false},
        {"a clock going back", 1, 100, 900, false},
    };
    for (const Case& c : cases) {
        CDoubleTap taps;
        EXPECT_FALSE(taps.Press(1, 100, 50, 1000, kInterval, kDistance)) << c.what;
        EXPECT_EQ(taps.Press(c.button, c.x, 50, c.time, kInterval, kDistance), c.twice) << c.what;
    }
}

TEST(DoubleTapTest, AThirdTapStartsAnewAndAMissedSecondOneCanStillPair) {
    CDoubleTap taps;
    EXPECT_FALSE(taps.Press(1, 10, 10, 0, kInterval, kDistance));
    EXPECT_TRUE(taps.Press(1, 10, 10, 100, kInterval, kDistance));
    EXPECT_FALSE(taps.Press(1, 10, 10, 200, kInterval, kDistance));
    // The press at 200 came only 100 after a completed pair yet opened a new one, which this press
    // completes.
    EXPECT_TRUE(taps.Press(1, 10, 10, 300, kInterval, kDistance));
    // A tap too late for the one before is the first of the next pair.
    EXPECT_FALSE(taps.Press(1, 10, 10, 1000, kInterval, kDistance));
    EXPECT_TRUE(taps.Press(1, 10, 10, 1100, kInterval, kDistance));
}

} // namespace
