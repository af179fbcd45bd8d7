/*
 * Exercises writing a text object to an XML element and reading it back. SetTextProperty puts the
 * scalar values into attributes and each text line into a "Line" child; the tests then look at a
 * reparsed copy of the tree, or hand it to GetTextProperty. The font list goes only to the reader,
 * which takes the charset from it by font name. Hand-written snippets cover input the writer does
 * not produce, each read into a copy of one prefilled object, so that values replaced and values
 * kept can be told apart.
 */
#include "core/fileio/text_property.h"

#include "core/engine/font_list.h"
#include "document_xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

using test::XmlSnippet;
using test::XmlTree;

std::vector<std::string> AttributeNames(const tinyxml2::XMLElement* element) {
    std::vector<std::string> names;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
        names.push_back(a->Name());
    return names;
}

// One known face with charset 128, so a read that finds the font gives 128 and one that does not
// gives 0.
CFontList Fonts() {
    CFontList fonts;
    TFontRecord gothic;
    gothic.names = {L"Noto Sans CJK JP"};
    gothic.charSet = 128;
    fonts.AddFont(L"Noto Sans CJK JP", gothic);
    return fonts;
}

CTextBalloon SampleBalloon() {
    CTextBalloon text;
    text.font = L"Noto Sans CJK JP";
    text.unit = 1;
    // This and the other fractions, -1.25 and 0.5, are exact in binary, so the round trip can be
    // compared with EXPECT_EQ and needs no tolerance.
    text.cs = 24.5;
    text.lm = 3;
    text.cm = -1.25;
    text.column = true;
    text.bold = true;
    text.under = true;
    text.align = 1;
    text.edgePixel = 3;
    text.edgeColor = Bpp32(0xFF12AB34);
    text.rotRad = 0.5;
    // The empty middle line must survive as a "Line" element of its own; dropping it would move
    // "third" up.
    text.textLines = {L"一行目", L"", L"third"};
    return text;
}

TEST(TextProperty, KeysInTheFilesOrderAndTheLinesAfterTheChildren) {
    XmlTree tree("S");
    // A child that is there before the call shows that the lines are appended behind existing
    // children.
    tree.Root()->InsertNewChildElement("Material");
    SetTextProperty(*tree.Root(), SampleBalloon());
    const auto reread = tree.Reread();
    const tinyxml2::XMLElement* element = reread->Root();
    // "italic" and "strike" are expected although the sample does not set them: flags are written
    // when false too.
    EXPECT_EQ(AttributeNames(element),
              (std::vector<std::string>{"type", "font", "unit", "cs", "lm", "cm", "column", "bold", "italic",
                                        "strike", "under", "align", "edgePixel", "edgeColor", "rotRad"}));
    EXPECT_STREQ(element->Attribute("unit"), "pixel");
    EXPECT_STREQ(element->Attribute("cm"), "-1.25");
    EXPECT_STREQ(element->Attribute("align"), "center");
    // Only the low 24 bits of 0xFF12AB34 are written; the reader puts 0xFF back on top.
    EXPECT_STREQ(element->Attribute("edgeColor"), "12AB34");
    std::vector<std::string> children;
    for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        children.push_back(child->Name());
    EXPECT_EQ(children, (std::vector<std::string>{"Material", "Line", "Line", "Line"}));

    // Without an edge neither edge key is written; an owner setting "type" again
    // keeps its place.
    XmlTree plain("Layer");
    CTextBalloon noEdge = SampleBalloon();
    noEdge.edgePixel = 0;
    noEdge.unit = 0;
    SetTextProperty(*plain.Root(), noEdge);
    // tinyxml2 replaces the value of an existing attribute in place, so "type" stays first.
    plain.Root()->SetAttribute("type", "text");
    const auto names = AttributeNames(plain.Root());
    EXPECT_EQ(names.front(), "type");
    EXPECT_EQ(std::count(names.begin(), names.end(), "edgePixel") +
                  std::count(names.begin(), names.end(), "edgeColor"),
              0);
    EXPECT_STREQ(plain.Root()->Attribute("unit"), "pt");
}

TEST(TextProperty, WrittenAndReadBack) {
    const CFontList fonts = Fonts();
    XmlTree tree("Layer");
    SetTextProperty(*tree.Root(), SampleBalloon());
    CTextBalloon read;
    GetTextProperty(tree.Reread()->Root(), read, &fonts);
    CTextBalloon expected = SampleBalloon();
    // No charset is among the written keys, so 128 can only come from looking the font up in the
    // list.
    expected.charSet = 128;
    EXPECT_EQ(read.font, expected.font);
    EXPECT_EQ(read.charSet, 128u);
    EXPECT_EQ(read.unit, expected.unit);
    EXPECT_EQ(read.cs, expected.cs);
    EXPECT_EQ(read.lm, expected.lm);
    EXPECT_EQ(read.cm, expected.cm);
    EXPECT_EQ(read.column, expected.column);
    EXPECT_EQ(read.bold, expected.bold);
    EXPECT_EQ(read.italic, expected.italic);
    EXPECT_EQ(read.under, expected.under);
    EXPECT_EQ(read.align, expected.align);
    EXPECT_EQ(read.edgePixel, expected.edgePixel);
    EXPECT_EQ(read.edgeColor.Word(), expected.edgeColor.Word());
    EXPECT_EQ(read.rotRad, expected.rotRad);
    EXPECT_EQ(read.textLines, expected.textLines);
}

// What the reader makes of keys the writer never produces, starting from a text
// object that holds values of its own.
TEST(TextProperty, ReaderDefaultsAndTheNumberGroup) {
    CTextBalloon held;
    held.font = L"old";
    held.unit = 1;
    held.cs = 30;
    held.cm = 2;
    held.lm = 4;
    held.align = 1;
    held.edgePixel = 5;
    held.edgeColor = Bpp32(0xFF0000FF);
    held.rotRad = 1.5;
    held.bold = true;
    const struct {
        const char* xml;
        std::function<void(const CTextBalloon&)> check;
    } cases[] = {
        {"<S align='right' unit='cm'/>",
         [](const CTextBalloon& t) {
             EXPECT_EQ(t.align, 2);
             // "cm" is no known unit and ends as 1, while "pt" in the last case gives 0.
             EXPECT_EQ(t.unit, 1);
             EXPECT_EQ(t.cs, 0.0); // no "cs" is 0, not the size held
             EXPECT_EQ(t.cm, 0.0);
             EXPECT_EQ(t.edgePixel, 5); // no edge keys leave the edge
             EXPECT_EQ(t.edgeColor.Word(), 0xFF0000FFu);
             EXPECT_EQ(t.rotRad, 1.5);
             EXPECT_FALSE(t.bold);
             EXPECT_EQ(t.font, L"");
             EXPECT_EQ(t.charSet, 0u);
         }},
        {"<S align='left' cs='12pt' cm='7' lm='8' edgePixel='9' rotRad='2'><Line "
         "text='a'/><Line/><Line "
         "text='c'/></S>",
         [](const CTextBalloon& t) {
             EXPECT_EQ(t.align, 1); // left is no word of the reader
             // The numbers are taken in the order cs, cm, lm, edgePixel, rotRad, and the first
             // malformed one ends the group. "12pt" fails at once, so even the well-formed values
             // behind it leave the held ones standing.
             EXPECT_EQ(t.cs, 30.0);
             EXPECT_EQ(t.cm, 2.0);
             EXPECT_EQ(t.lm, 4.0);
             EXPECT_EQ(t.edgePixel, 5);
             EXPECT_EQ(t.rotRad, 1.5);
             EXPECT_EQ(t.textLines, (std::vector<std::wstring>{L"a", L"", L"c"}));
         }},
        {"<S cs='11' cm='1' lm='nan' edgePixel='9' rotRad='2' edgeColor='00ff00' "
         "font='Missing Face'/>",
         [](const CTextBalloon& t) {
             EXPECT_EQ(t.cs, 11.0);
             EXPECT_EQ(t.cm, 1.0);
             // Here the group breaks at the third number: cs and cm are already replaced, lm and
             // edgePixel keep 4 and 5.
             EXPECT_EQ(t.lm, 4.0);
             EXPECT_EQ(t.edgePixel, 5);
             // The colour is outside the number group, so it is read despite the bad lm.
             EXPECT_EQ(t.edgeColor.Word(), 0xFF00FF00u);
             EXPECT_EQ(t.font, L"Missing Face");
             EXPECT_EQ(t.charSet, 0u);
         }},
        {"<S cs='11' cm='1' lm='1' edgePixel='2.5' rotRad='2' unit='pt' "
         "align='bottom'/>",
         [](const CTextBalloon& t) {
             EXPECT_EQ(t.lm, 1.0);
             // 2.5 is not a whole number, so the group stops after lm and rotRad stays 1.5.
             EXPECT_EQ(t.edgePixel, 5);
             EXPECT_EQ(t.rotRad, 1.5);
             EXPECT_EQ(t.unit, 0);
             EXPECT_EQ(t.align, 2);
         }},
    };
    const CFontList fonts = Fonts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        XmlSnippet xml(c.xml);
        CTextBalloon text = held;
        GetTextProperty(xml.Root(), text, &fonts);
        c.check(text);
    }
}

} // namespace
} // namespace kiln
