/*
 * Pins down how numbers, colours and booleans are spelled in XML attributes and read back. One
 * table of reals drives a shared check that runs under the default locale and again under a German
 * one. The remaining tests cover malformed, empty and absent attributes, where the caller's
 * earlier value or a fallback decides the outcome.
 */
#include "core/fileio/document_values.h"

#include "tests/base/german_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiln {
namespace {

// readBack differs from value where six significant digits are too few: 1234.567 is written as
// "1234.57" and returns as 1234.57.
struct TRealText {
    double value;
    const char* text;
    double readBack;
};

// The "%g" texts, and what a reader makes of them again.
constexpr TRealText kReals[] = {
    {0.3, "0.3", 0.3},
    {2.0, "2", 2.0},
    {1234.567, "1234.57", 1234.57},
    {1e6, "1e+06", 1e6},
    {1.5e-7, "1.5e-07", 1.5e-7},
    {1234567.8, "1.23457e+06", 1234570.0},
    {-0.0001, "-0.0001", -0.0001},
    {123456.7, "123457", 123457.0},
};

void ExpectValueSpellings() {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* element = document.NewElement("E");
    for (const TRealText& real : kReals) {
        SetRealValue(element, "r", real.value);
        EXPECT_STREQ(element->Attribute("r"), real.text);
        // No readBack in the table is zero, so a read that left this untouched would fail.
        double read = 0.0;
        EXPECT_TRUE(ReadRealValue(element, "r", read));
        EXPECT_EQ(read, real.readBack) << real.text;
    }
    SetColorValue(element, "c", Bpp32(0xFF0a0bFC));
    EXPECT_STREQ(element->Attribute("c"), "FF0A0BFC");
    // A small word shows that leading zeros are kept.
    SetColorValue(element, "c", Bpp32(0x000000FF));
    EXPECT_STREQ(element->Attribute("c"), "000000FF");
    SetIntValue(element, "i", -1234567);
    EXPECT_STREQ(element->Attribute("i"), "-1234567");
    int32_t i = 0;
    EXPECT_TRUE(ReadIntValue(element, "i", i));
    EXPECT_EQ(i, -1234567);
}

TEST(DocumentValues, RealsAsPercentGAndColoursAsEightUpperCaseDigits) {
    ExpectValueSpellings();
}

TEST(DocumentValues, TheSameUnderAGermanLocale) {
    // German writes a decimal comma, so formatting that followed the locale would give "0,3" for
    // 0.3.
    KILN_UNDER_GERMAN_LOCALE(guard);
    ExpectValueSpellings();
}

TEST(DocumentValues, MalformedNumbersAnswerFalseAndKeepTheValue) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* element = document.NewElement("E");
    // Integers must fill the whole text, without spaces or fraction; 99999999999 is refused for
    // exceeding the int32_t range.
    for (const char* text :
         {"abc", "12pt", "1.5", " 3", "3 ", "0x10", "99999999999", "nan", "inf", "1e400", "--1"}) {
        element->SetAttribute("v", text);
        int32_t i = 7;
        EXPECT_FALSE(ReadIntValue(element, "v", i)) << text;
        EXPECT_EQ(i, 7);
    }
    for (const char* text : {"abc", "12pt", "nan", "-nan", "inf", "-inf", "infinity", "1e400", "1,5", ""}) {
        element->SetAttribute("v", text);
        double d = 7.0;
        // The empty text is the one exception: it answers true, yet still leaves 7.0 in place.
        EXPECT_EQ(ReadRealValue(element, "v", d), *text == '\0') << text;
        EXPECT_EQ(d, 7.0);
    }
    int32_t kept = 5;
    // An absent attribute is no error and keeps the caller's value.
    EXPECT_TRUE(ReadIntValue(element, "absent", kept));
    EXPECT_EQ(kept, 5);
    element->SetAttribute("v", "+12");
    EXPECT_TRUE(ReadIntValue(element, "v", kept));
    EXPECT_EQ(kept, 12);
    // The fraction is cut toward zero, giving -3 and not -4, and a value beyond the range is
    // clamped, as 1e300 shows below.
    element->SetAttribute("v", "-3.9");
    EXPECT_TRUE(ReadRealAsIntValue(element, "v", kept));
    EXPECT_EQ(kept, -3);
    element->SetAttribute("v", "1e300");
    EXPECT_TRUE(ReadRealAsIntValue(element, "v", kept));
    EXPECT_EQ(kept, INT32_MAX);
}

TEST(DocumentValues, BooleansAndColoursRead) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* element = document.NewElement("E");
    element->SetAttribute("t", "true");
    element->SetAttribute("f", "false");
    element->SetAttribute("x", "TRUE");
    // The fallback is the opposite of the expected answer, which proves the text itself was read.
    EXPECT_TRUE(ReadBoolValue(element, "t", false));
    EXPECT_FALSE(ReadBoolValue(element, "f", true));
    EXPECT_TRUE(ReadBoolValue(element, "x", true));
    EXPECT_FALSE(ReadBoolValue(element, "absent", false));
    // Lower-case digits are accepted, although writing produces upper case.
    element->SetAttribute("c", "ff00ff00");
    EXPECT_EQ(ReadColorValue(element, "c").Word(), 0xFF00FF00u);
    EXPECT_EQ(ReadColorValue(element, "absent").Word(), 0u);
}

} // namespace
} // namespace kiln
