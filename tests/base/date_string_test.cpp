/*
 * Checks the texts made for dates and times: zero-filled fields, optional separators, and local
 * time from a time stamp. Local time depends on the TZ variable of the process, so tests that need
 * it hold a ZoneScope while they call the functions.
 */
#include "core/base/date_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kiln {
namespace {

// Sets the process time zone for its lifetime and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        // An unset variable differs from an empty one, so it is removed again rather than set to
        // "". The closing tzset makes the C library take up the restored zone.
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(DateStringTest, FigureStringZeroFillsUpToFourDigits) {
    // The fill stops at four digits, so 5 at width 6 gives "0005", but longer numbers are not cut:
    // 12345 stays whole.
    const struct {
        int value, width;
        const char* text;
    } cases[] = {{7, 2, "07"},   {7, 4, "0007"}, {2024, 4, "2024"}, {12345, 4, "12345"},
                 {5, 6, "0005"}, {5, 1, "5"},    {0, 2, "00"},      {99, 3, "099"}};
    for (const auto& c : cases)
        EXPECT_EQ(FigureString(c.value, c.width), c.text) << c.value << "," << c.width;
}

TEST(DateStringTest, FieldsAndSeparators) {
    EXPECT_EQ(DayString(2024, 3, 5), "20240305");
    EXPECT_EQ(DayStringSep(2024, 3, 5, "/"), "2024/03/05");
    EXPECT_EQ(ClockString(9, 5), "0905");
    EXPECT_EQ(ClockStringSep(9, 5), "09:05");
    EXPECT_EQ(ClockString(9, 5, 7), "090507");
    EXPECT_EQ(ClockStringSep(9, 5, 7, ":"), "09:05:07");
    EXPECT_EQ(DayString(2024, 13, 5), "20241305"); // nothing is validated
}

TEST(DateStringTest, DayClockStringIsLocalTimeWithoutZone) {
    {
        // The inner block ends this scope before the Tokyo one begins, so the two restores do not
        // mix.
        ZoneScope utc("UTC");
        EXPECT_EQ(DayClockString(0), "1970-01-01T00:00:00");
        EXPECT_EQ(DayClockString(1710493507), "2024-03-15T09:05:07");
        EXPECT_EQ(ISO8601(0), "1970-01-01T00:00:00+09:00");
    }
    ZoneScope tokyo("Asia/Tokyo");
    EXPECT_EQ(DayClockString(0), "1970-01-01T09:00:00");
    // The clock fields move nine hours with the zone, while the suffix is the same +09:00 as under
    // UTC.
    EXPECT_EQ(ISO8601(0), "1970-01-01T09:00:00+09:00");
}

TEST(DateStringTest, CurrentTimeTextsHaveTheirShapes) {
    ZoneScope utc("UTC");
    const std::string day = LocalDayString();
    // The clock runs on between calls, so lengths are checked instead of values: four year digits
    // and two each for month and day.
    ASSERT_EQ(day.size(), 8u);
    EXPECT_EQ(LocalDayStringSep("-").size(), 10u);
    EXPECT_EQ(LocalClockString2().size(), 4u);
    EXPECT_EQ(LocalClockString2Sep().size(), 5u);
    EXPECT_EQ(LocalClockString3().size(), 6u);
    EXPECT_EQ(LocalClockString3Sep(".").size(), 8u);
    const std::string now = ISO8601();
    // 19 characters of date and time, then six of offset.
    ASSERT_EQ(now.size(), 25u);
    EXPECT_EQ(now.substr(19), "+09:00");
    // The current year is at least the year this was written.
    EXPECT_GE(std::stoi(day.substr(0, 4)), 2024);
}

} // namespace
} // namespace kiln
