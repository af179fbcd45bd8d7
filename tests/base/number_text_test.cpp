/*
 * Checks the conversions between numbers and text in both directions, for narrow and wide strings:
 * integers, doubles with a digit limit, booleans and hexadecimal. Parsers must take the whole text
 * or leave the output variable untouched, and results must not change with the process locale.
 * Limits such as INT_MIN, NaN and huge digit counts are covered because they break simple
 * arithmetic.
 */
#include "core/base/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "german_locale.h"

namespace kiln {
namespace {

TEST(NumberTextTest, IntegersAsDecimal) {
    EXPECT_EQ(IntToString(-5), "-5");
    EXPECT_EQ(IntToString(0), "0");
    // INT_MIN has no positive counterpart in int, so negating it first would overflow.
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToStringN(INT_MAX), L"2147483647");
}

TEST(NumberTextTest, DoubleWithSixSignificantDigits) {
    // Exponent form starts once the value needs more than six integer digits or falls below
    // 0.0001; trailing zeros are dropped.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {2.123456789, "2.12346"},
        {100.0, "100"},
        {0.1, "0.1"},
        {-3.25, "-3.25"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(DoubleToString(c.value), c.text) << c.value;
}

TEST(NumberTextTest, DoubleWithAtMostGivenDecimals) {
    // The count is an upper limit. 2.0004 at two decimals is close enough to 2 to lose its zeros,
    // but 2.004 is not and prints as 2.00. A negative count acts as zero, and 5.5 then gives 5,
    // not 6.
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {1.5, 3, "1.5"},  {0.25, 3, "0.25"},    {0.125, 3, "0.125"}, {2.0, 2, "2"},
        {2.0004, 2, "2"}, {3.14159, 2, "3.14"}, {2.004, 2, "2.00"},  {2.04, 2, "2.04"},
        {2.96, 1, "3.0"}, {-1.5, 2, "-1.5"},    {72.4, 0, "72"},     {5.5, -1, "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DoubleToString(c.value, c.digits), c.text) << c.value << " " << c.digits;
    EXPECT_EQ(DoubleToStringN(2.004, 2), L"2.00");
}

TEST(NumberTextTest, DoubleBeyondTheIntRangeDoesNotOverflow) {
    EXPECT_EQ(DoubleToString(1e10 + 0.5, 1), "10000000000.5");
    // Beyond the int range the zeros stay, whereas 2.0 with two decimals gives just 2.
    EXPECT_EQ(DoubleToString(-3e9, 2), "-3000000000.00");
    EXPECT_EQ(DoubleToString(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
}

TEST(NumberTextTest, HugeDecimalCountsStopAtThirtyTwoDecimals) {
    // A count near INT_MAX once overflowed its loop counter (UBSan stops the test then).
    EXPECT_EQ(DoubleToString(1.5, INT_MAX), "1.5");
    EXPECT_EQ(DoubleToString(2.0, INT_MAX), "2");
    EXPECT_EQ(DoubleToString(1.0 / 3.0, INT_MAX), DoubleToString(1.0 / 3.0, 32));
    // A zero, the point and 32 decimals make 34 characters.
    EXPECT_EQ(DoubleToString(1.0 / 3.0, 32).size(), 34u);
}

TEST(NumberTextTest, WideDoubleWithSeventeenDigits) {
    // Seventeen significant digits are enough to restore any double exactly, which is why 0.1
    // shows its rounding error.
    EXPECT_EQ(DoubleToStringN(0.1), L"0.10000000000000001");
    EXPECT_EQ(DoubleToStringN(0.5), L"0.5");
    EXPECT_EQ(DoubleToStringN(INFINITY), L"inf");
    EXPECT_EQ(DoubleToStringN(-INFINITY), L"-inf");
    // copysign sets the sign bit of the NaN, and the text must show it.
    EXPECT_EQ(DoubleToStringN(std::copysign(NAN, -1.0)), L"-nan");
}

TEST(NumberTextTest, ParsersTakeWholeNumbersOnly) {
    int n = 7;
    EXPECT_TRUE(ParseInt("-12", n));
    EXPECT_EQ(n, -12);
    EXPECT_TRUE(ParseInt("+12", n));
    EXPECT_EQ(n, 12);
    for (const char* bad : {"", "12a", " 12", "12 ", "2147483648", "1.5", "+-1", "+"}) {
        // Resetting n each time proves that a refused text leaves the output alone; 2147483648 is
        // one more than INT_MAX.
        n = 7;
        EXPECT_FALSE(ParseInt(bad, n)) << bad;
        EXPECT_EQ(n, 7);
    }
    double d = 7.0;
    EXPECT_TRUE(ParseDouble("2.5e3", d));
    EXPECT_EQ(d, 2500.0);
    EXPECT_TRUE(ParseDouble("-0.25", d));
    EXPECT_EQ(d, -0.25);
    for (const char* bad : {"", "2,5", "1.5x", " 1"}) {
        d = 7.0;
        EXPECT_FALSE(ParseDouble(bad, d)) << bad;
        EXPECT_EQ(d, 7.0);
    }
}

TEST(NumberTextTest, NumberTextsIgnoreTheProcessLocale) {
    // German uses a decimal comma, which the C library's printf and strtod would follow.
    KILN_UNDER_GERMAN_LOCALE(german);
    EXPECT_EQ(DoubleToString(2.123456789), "2.12346");
    EXPECT_EQ(DoubleToString(1234567.0), "1.23457e+06");
    EXPECT_EQ(DoubleToString(3.14159, 2), "3.14");
    EXPECT_EQ(DoubleToStringN(0.5), L"0.5");
    EXPECT_EQ(IntToString(1234567), "1234567");
    double d = 0.0;
    EXPECT_TRUE(ParseDouble("2.5", d));
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(ParseDouble("2,5", d));
}

TEST(NumberTextTest, Booleans) {
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(BoolToString(false), "false");
    EXPECT_TRUE(ToBool("true"));
    EXPECT_FALSE(ToBool("TRUE"));
    EXPECT_FALSE(ToBool("1"));
    EXPECT_FALSE(ToBool(""));
    // The second argument turns on matching that ignores letter case.
    EXPECT_TRUE(ToBool("TRUE", true));
    EXPECT_FALSE(ToBool("false", true));
    EXPECT_TRUE(ToBool("true", false));
}

TEST(NumberTextTest, HexTexts) {
    // The cast selects the single-byte form, which gives two lowercase digits.
    EXPECT_EQ(IntToHexStr(static_cast<unsigned char>(255)), "ff");
    EXPECT_EQ(IntToHexStr(static_cast<unsigned char>(10)), "0a");
    const unsigned char bytes[] = {0x00, 0xab, 0x10};
    EXPECT_EQ(IntToHexStr(bytes, 3), "00ab10");
    EXPECT_EQ(IntToHexStr(bytes, 0), "");
    EXPECT_EQ(IntToHexStr(bytes, -1), "");

    EXPECT_EQ(NumToHexStr(255, 4), "00FF");
    // The second argument is a minimum width, so a longer number is not cut; padding stops at 32
    // digits in all.
    EXPECT_EQ(NumToHexStr(0xABCDE, 2), "ABCDE");
    EXPECT_EQ(NumToHexStr(0, 0), "0");
    EXPECT_EQ(NumToHexStr(1, 40), std::string(31, '0') + "1");
    EXPECT_EQ(NumToHexStr(0xFFFFFFFF, 0), "FFFFFFFF");

    EXPECT_TRUE(IsHexStr(""));
    EXPECT_TRUE(IsHexStr("09afAF"));
    EXPECT_FALSE(IsHexStr("0x12"));
    EXPECT_FALSE(IsHexStr("g"));

    EXPECT_EQ(HexStrToNum("00ff00"), 65280u);
    EXPECT_EQ(HexStrToNum("FfFf"), 65535u);
    // Nine digits exceed 32 bits: the leading 1 is shifted out and the last eight digits remain.
    EXPECT_EQ(HexStrToNum("123456789"), 0x23456789u);
    EXPECT_EQ(HexStrToNum(""), 0u);
    EXPECT_EQ(HexStrToNum(NumToHexStr(0xDEADBEEF, 8)), 0xDEADBEEFu);
}

} // namespace
} // namespace kiln
