#include "core/text/message_parameters.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

class MessageParametersTest : public ::testing::Test {
protected:
    void TearDown() override { StoreParameters(L"", L"", L""); }
    static void StoreParameters(const wchar_t* p0, const wchar_t* p1, const wchar_t* p2) {
        SParam(0, p0);
        SParam(1, p1);
        SParam(2, p2);
    }
};

TEST_F(MessageParametersTest, ReplacesTheFirstOwnMarkerOfEach) {
    struct Case {
        const wchar_t* text;
        const wchar_t* parameters[3];
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Copy of %0", {L"Layer", L"", L""}, L"Copy of Layer"},
        {L"%2-%1-%0", {L"a", L"b", L"c"}, L"c-b-a"},
        // Only the first occurrence of a marker is replaced.
        {L"%0 and %0", {L"x", L"", L""}, L"x and %0"},
        // A marker is the percent sign and one digit: "%10" is "%1" then "0".
        {L"%10", {L"", L"A", L""}, L"A0"},
        // An empty parameter removes its marker.
        {L"Convert %0 to 1bpp layer?", {L"", L"", L""}, L"Convert  to 1bpp layer?"},
        {L"50% off, 100%", {L"x", L"y", L"z"}, L"50% off, 100%"},
        {L"", {L"x", L"y", L"z"}, L""},
        // A marker a parameter brings in is the parameter's text, not a place to fill: a layer
        // named "A%1" keeps its name, and the text's own "%1" is the one replaced, also when the
        // parameter's stands first.
        {L"Copy of %0", {L"A%1", L"B", L""}, L"Copy of A%1"},
        {L"%0 %1", {L"%1", L"B", L""}, L"%1 B"},
        {L"%0%1%2", {L"%2", L"%0", L"C"}, L"%2%0C"},
        // Nor does a parameter's last character make a marker with the text after it.
        {L"%01", {L"x%", L"B", L""}, L"x%1"},
    };
    for (const Case& c : cases) {
        StoreParameters(c.parameters[0], c.parameters[1], c.parameters[2]);
        std::wstring text = c.text;
        SReplace(text);
        EXPECT_EQ(text, c.expected) << "text: " << ::testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(MessageParametersTest, NumbersOutsideZeroToTwoChangeNothing) {
    StoreParameters(L"a", L"b", L"c");
    SParam(3, L"X");
    SParam(-1, L"Y");
    std::wstring text = L"%0%1%2";
    SReplace(text);
    EXPECT_EQ(text, L"abc");
}

} // namespace
} // namespace kiln
