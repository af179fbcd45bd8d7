#pragma once
// Numbers, booleans and bytes as the texts the program stores in its files and shows in its
// fields, and back. Every text uses the classic locale ("." as decimal point, no grouping),
// whatever locale the process runs under.
#include <cstdint>
#include <string>
#include <string_view>

namespace kiln {

// Decimal, "-" for negatives.
std::string IntToString(int value);
std::wstring IntToStringN(int value);

// General notation with 6 significant digits, as "%g" writes it (2.123456789 -> "2.12346").
std::string DoubleToString(double value);
// At most `digits` decimals, fewer when the value is whole or has a shorter exact form at that
// precision: (1.5, 3) -> "1.5", (2.004, 2) -> "2.00", (2.0004, 2) -> "2", (72.4, 0) -> "72".
std::string DoubleToString(double value, int digits);
// General notation with 17 significant digits; "inf" and "nan" with a "-" when the sign is set.
std::wstring DoubleToStringN(double value);
std::wstring DoubleToStringN(double value, int digits);

// Whole-text parsers with an optional leading sign; false (and value untouched) for anything
// else, blanks and out-of-range numbers included.
bool ParseInt(std::string_view text, int& value);
bool ParseDouble(std::string_view text, double& value);

std::string BoolToString(bool value);
// True only for exactly "true" (case-sensitive).
bool ToBool(std::string_view text);
// True for exactly "true", false for exactly "false", fallback otherwise.
bool ToBool(std::string_view text, bool fallback);

// Two lowercase hex digits, high nibble first.
std::string IntToHexStr(unsigned char value);
// `count` bytes in order, two lowercase digits each; empty for count 0 or less.
std::string IntToHexStr(const void* data, int count);
// Uppercase hex digits, left-filled with "0" to min(width, 32) digits, never shortened.
std::string NumToHexStr(uint32_t value, int width);
// True when every character is a hex digit of either case; true for the empty text.
bool IsHexStr(std::string_view text);
// Only the last eight digits count; a character that is not a hex digit counts as 0.
uint32_t HexStrToNum(std::string_view text);

} // namespace kiln
