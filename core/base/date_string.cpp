/*
 * Builds its texts from FigureString, which zero-fills one number; the day and clock functions
 * join such fields with or without a separator. Functions that start from a time value or from the
 * clock first break it down into a std::tm through LocalTime, then hand its fields to those
 * joiners. No state is kept between calls, and field values are not range-checked.
 */
#include "core/base/date_string.h"

#include <charconv>
#include <ctime>
#include <optional>

namespace kiln {

namespace {

// localtime_r keeps each call's result to itself, so any thread may ask.
std::optional<std::tm> LocalTime(int64_t time) {
    const auto t = static_cast<std::time_t>(time);
    std::tm tm{};
    // Null means the time has no calendar form, for example a year too large for tm_year; callers
    // get an empty optional.
    if (!localtime_r(&t, &tm)) return std::nullopt;
    return tm;
}

// When the conversion fails, a zeroed tm is used, which prints as year 1900, month 1, day 0.
std::tm Now() {
    return LocalTime(static_cast<int64_t>(std::time(nullptr))).value_or(std::tm{});
}

// tm_year counts from 1900: 124 is 2024.
int Year(const std::tm& tm) {
    return tm.tm_year + 1900;
}
// tm_mon runs from 0 for January.
int Month(const std::tm& tm) {
    return tm.tm_mon + 1;
}

std::string DayClock(const std::tm& tm) {
    return DayStringSep(Year(tm), Month(tm), tm.tm_mday, "-") + "T" +
           ClockStringSep(tm.tm_hour, tm.tm_min, tm.tm_sec, ":");
}

} // namespace

std::string FigureString(int value, int width) {
    // An int takes at most 11 characters with its sign, so to_chars cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string s;
    // Each test adds one missing zero: 45 at width 4 passes the first two and gives "0045", while
    // 12345 passes none and stays whole.
    if (value <= 999 && width >= 4) s += '0';
    if (value <= 99 && width >= 3) s += '0';
    if (value <= 9 && width >= 2) s += '0';
    return s.append(digits, end);
}

std::string DayString(int year, int month, int day) {
    return FigureString(year, 4) + FigureString(month, 2) + FigureString(day, 2);
}

std::string DayStringSep(int year, int month, int day, std::string_view sep) {
    return FigureString(year, 4) + std::string(sep) + FigureString(month, 2) + std::string(sep) +
           FigureString(day, 2);
}

std::string ClockString(int hour, int minute) {
    return FigureString(hour, 2) + FigureString(minute, 2);
}

std::string ClockStringSep(int hour, int minute) {
    return FigureString(hour, 2) + ":" + FigureString(minute, 2);
}

std::string ClockString(int hour, int minute, int second) {
    return ClockString(hour, minute) + FigureString(second, 2);
}

std::string ClockStringSep(int hour, int minute, int second, std::string_view sep) {
    return FigureString(hour, 2) + std::string(sep) + FigureString(minute, 2) + std::string(sep) +
           FigureString(second, 2);
}

std::string DayClockString(int64_t time) {
    const auto tm = LocalTime(time);
    return tm ? DayClock(*tm) : std::string();
}

std::string ISO8601(int64_t time) {
    const auto tm = LocalTime(time);
    return tm ? DayClock(*tm) + "+09:00" : std::string();
}

std::string ISO8601() {
    return DayClock(Now()) + "+09:00";
}

std::string LocalDayString() {
    // One clock reading supplies all the fields, so a date taken at midnight cannot mix two days.
    const std::tm tm = Now();
    return DayString(Year(tm), Month(tm), tm.tm_mday);
}

std::string LocalDayStringSep(std::string_view sep) {
    const std::tm tm = Now();
    return DayStringSep(Year(tm), Month(tm), tm.tm_mday, sep);
}

std::string LocalClockString2() {
    const std::tm tm = Now();
    return ClockString(tm.tm_hour, tm.tm_min);
}

std::string LocalClockString2Sep() {
    const std::tm tm = Now();
    return ClockStringSep(tm.tm_hour, tm.tm_min);
}

std::string LocalClockString3() {
    const std::tm tm = Now();
    return ClockString(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string LocalClockString3Sep(std::string_view sep) {
    const std::tm tm = Now();
    return ClockStringSep(tm.tm_hour, tm.tm_min, tm.tm_sec, sep);
}

} // namespace kiln
