/*
 * Pins down the exact bytes PrintXml produces and shows that its output can be read again. One
 * test builds a document in memory and compares the layout, the next parses a text and expects it
 * back unchanged. The last saves characters XML cannot hold and checks the file with two parsers,
 * so a change in indentation, escaping or replacement shows up here.
 */
#include "core/base/xml_printer.h"

#include <gtest/gtest.h>

#include "core/base/xml_file.h"
#include "test_files.h"

namespace kiln {
namespace {

TEST(XmlPrinterTest, LayoutOfTheProgramsFiles) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement("Root");
    doc.InsertEndChild(root);
    tinyxml2::XMLElement* brushes = root->InsertNewChildElement("Brushes");
    tinyxml2::XMLElement* brush = brushes->InsertNewChildElement("Brush");
    brush->SetAttribute("type", "3");
    brush->SetAttribute("name", "pen");
    brush->SetAttribute("type", "4"); // replaced in place, keeps its position
    brushes->InsertNewChildElement("Brush");
    root->InsertNewChildElement("Script")->SetText("x < 1");
    root->InsertNewChildElement("Empty");

    // Each level indents by four spaces and an element without children closes itself. Script
    // stays on one line because added line breaks would become part of its text.
    EXPECT_EQ(PrintXml(doc), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                             "<Root>\n"
                             "    <Brushes>\n"
                             "        <Brush type=\"4\" name=\"pen\" />\n"
                             "        <Brush />\n"
                             "    </Brushes>\n"
                             "    <Script>x &lt; 1</Script>\n"
                             "    <Empty />\n"
                             "</Root>\n");
}

TEST(XmlPrinterTest, PrintingWhatWasReadGivesTheSameBytes) {
    // Byte equality holds only because this text already uses the printer's own forms. The
    // reference &#x0A;, for example, is read as a line break and must be written as the same
    // reference again.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                             "<!--kept-->\n"
                             "<A x=\"1 &amp; 2\" y=\"&quot;&apos;&lt;&gt;\">\n"
                             "    <B>\n"
                             "        <C z=\"\xE6\xBC\xAB\xE7\x94\xBB\" />\n"
                             "    </B>\n"
                             "    <D>t&#x0A;u</D>\n"
                             "    <E />\n"
                             "</A>\n";
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(PrintXml(doc), text);
}

TEST(XmlPrinterTest, TextsXmlCannotHoldAreReplacedSoTheFileOpensAgain) {
    // The literal is split after each escape because a hex escape takes in as many hex digits as
    // follow: "\x01b" would be the single byte 0x1B.
    const std::string bad = "a\x01"
                            "b\xED\xB0\x80"  // an encoded lone surrogate
                            "c\xFF"          // not UTF-8 at all
                            "d\xEF\xBF\xBE"  // U+FFFE
                            "e\t\r\n&\"'<>"; // allowed, escaped
    // One U+FFFD, here EF BF BD, stands for each bad sequence and not for each byte, so the three
    // bytes of the surrogate give a single one. The \r must be written as a reference, since a raw
    // one is read back as a line feed.
    const std::string replaced = "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD"
                                 "c\xEF\xBF\xBD"
                                 "d\xEF\xBF\xBD"
                                 "e\t\r\n&\"'<>";
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement("Root");
    doc.InsertEndChild(root);
    root->SetAttribute("v", bad.c_str());
    root->InsertNewChildElement("T")->SetText(bad.c_str());
    // A "]]>" inside the text would end the CDATA section early and leave the rest outside it.
    root->InsertNewChildElement("C")->InsertNewText("x]]>y\x02")->SetCData(true);

    kiln::testing::TempDir dir;
    ASSERT_TRUE(SaveXmlFile(dir / "out.xml", doc));
    EXPECT_TRUE(kiln::testing::ExpatAccepts(dir / "out.xml"));

    tinyxml2::XMLDocument back;
    ASSERT_TRUE(LoadXmlFile(dir / "out.xml", back));
    const tinyxml2::XMLElement* r = back.FirstChildElement("Root");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->Attribute("v")), replaced);
    EXPECT_EQ(std::string(r->FirstChildElement("T")->GetText()), replaced);
    std::string cdata; // "]]>" splits the section in two
    // Joining the values of the sibling nodes makes the check independent of where the section was
    // split.
    for (auto* n = r->FirstChildElement("C")->FirstChild(); n; n = n->NextSibling()) cdata += n->Value();
    EXPECT_EQ(cdata, "x]]>y\xEF\xBF\xBD");
}

} // namespace
} // namespace kiln
