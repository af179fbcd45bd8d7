#pragma once
// Dates and clock times as short ASCII texts with zero-filled fields, in local time. The
// document stores DayClockString beside its numeric time values.
#include <cstdint>
#include <string>
#include <string_view>

namespace kiln {

// value in decimal, zero-filled to width digits (a width above 4 acts as 4; never shortened).
std::string FigureString(int value, int width);

std::string DayString(int year, int month, int day);                          // YYYYMMDD
std::string DayStringSep(int year, int month, int day, std::string_view sep); // YYYY sep MM sep DD
std::string ClockString(int hour, int minute);                                // HHMM
std::string ClockStringSep(int hour, int minute);                             // HH:MM
std::string ClockString(int hour, int minute, int second);                    // HHMMSS
std::string ClockStringSep(int hour, int minute, int second, std::string_view sep);

// The local time of seconds since 1970 as YYYY-MM-DDTHH:MM:SS; "" for a time that the
// local-time conversion refuses.
std::string DayClockString(int64_t time);
// The same followed by the fixed zone text "+09:00", whatever the machine's zone.
std::string ISO8601(int64_t time);
std::string ISO8601();

// The current local date or time.
std::string LocalDayString();
std::string LocalDayStringSep(std::string_view sep);
std::string LocalClockString2();
std::string LocalClockString2Sep();
std::string LocalClockString3();
std::string LocalClockString3Sep(std::string_view sep);

} // namespace kiln
