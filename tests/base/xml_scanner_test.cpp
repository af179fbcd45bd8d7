/*
 * Runs the pull scanner over short texts and checks the events it reports. Next advances by one
 * event, and Depth, Name and Attribute describe the element it stopped at. Most checks compare a
 * whole event sequence written as a short string; the others cover the nesting limit and attribute
 * values.
 */
#include "core/base/xml_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

// The events of a text: "S<depth><name>" for a start, "E..." for an end, "D" done, "F" fault.
std::string Trace(const std::string& text) {
    CXmlScanner scanner(text);
    std::string trace;
    for (;;) {
        const CXmlScanner::Event event = scanner.Next();
        if (!trace.empty()) trace += ' ';
        if (event == CXmlScanner::kDone) return trace + "D";
        if (event == CXmlScanner::kFault) return trace + "F";
        // An end reports the same depth as its start, and a self-closing element yields both
        // events: <b/> inside <a> gives S2b E2b.
        trace += (event == CXmlScanner::kStart ? "S" : "E") + std::to_string(scanner.Depth()) +
                 std::string(scanner.Name());
    }
}

TEST(XmlScannerTest, ReportsElementsInOrderAndStopsAtTheFirstFault) {
    const struct {
        const char* text;
        const char* trace;
    } cases[] = {
        {"<a><b x='1'/><c></c></a>", "S1a S2b E2b S2c E2c E1a D"},
        {"<a/>\n<b/>", "S1a E1a S1b E1b D"}, // more than one top-level element, as tinyxml2 allows
        {"<a><b></a>", "S1a S2b F"},
        {"<a>", "S1a F"},
        {"", "F"},
        {"<?xml version='1.0'?>", "F"},
        {"<a><!--></a>", "S1a F"}, // "<!-->" opens a comment that never ends
        {"<a><![CDATA[</a>]]></a>", "S1a E1a D"},
        {"text<a/>", "F"},
        {"<a/>text", "S1a E1a F"},
        {"<a x='1' x='2'/>", "F"},
        {"<a x='&#0;'/>", "F"}, // not a character XML can hold
        {"<1a/>", "F"},
    };
    for (const auto& c : cases) EXPECT_EQ(Trace(c.text), c.trace) << c.text;
}

TEST(XmlScannerTest, NestingBeyondTheLimitIsAFault) {
    std::string deep;
    // The <= adds one start tag more than the limit allows, and that last one must be the fault.
    for (int i = 0; i <= CXmlScanner::kMaxDepth; ++i) deep += "<a>";
    CXmlScanner scanner(deep);
    int starts = 0;
    while (scanner.Next() == CXmlScanner::kStart) ++starts;
    EXPECT_EQ(starts, CXmlScanner::kMaxDepth);
}

TEST(XmlScannerTest, AttributeValuesComeWithTheirReferencesResolved) {
    // The hexadecimal and decimal references become the UTF-8 bytes E3 81 82 and the letter A.
    CXmlScanner scanner("<a v=\"&lt;&#x3042;&#65;&amp;&quot;'\" w='' />");
    ASSERT_EQ(scanner.Next(), CXmlScanner::kStart);
    ASSERT_NE(scanner.Attribute("v"), nullptr);
    EXPECT_EQ(*scanner.Attribute("v"), "<\xE3\x81\x82"
                                       "A&\"'");
    // An empty value gives a pointer to an empty string, a missing attribute gives null.
    EXPECT_EQ(*scanner.Attribute("w"), "");
    EXPECT_EQ(scanner.Attribute("x"), nullptr);
}

} // namespace
} // namespace kiln
