/*
 * Covers the helpers that find child elements by name, read and write attributes in several text
 * encodings, and judge whether a text can be an XML name. The lookup tests work on documents in
 * memory. The wide text tests go through SaveXmlFile and LoadXmlFile, since only a round trip
 * shows that escaping and conversion undo each other.
 */
#include "core/base/xml_helpers.h"

#include <gtest/gtest.h>

#include "core/base/xml_file.h"
#include "test_files.h"

namespace kiln {
namespace {

TEST(XmlHelpersTest, CountingAndPickingChildrenByName) {
    tinyxml2::XMLDocument doc;
    // The i values number the A elements alone. Text, B and the comment lie between them, so index
    // 2 must find i='2' although that is the sixth child node.
    const char* text =
        "<P><A i='0'/>text<B/><!--c--><A i='1' name='y'/><A i='2' name='x'/><A i='3' name='x'/></P>";
    ASSERT_EQ(doc.Parse(text), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* parent = doc.FirstChildElement("P");

    EXPECT_EQ(TiChildNum(parent, "A"), 4);
    EXPECT_EQ(TiChildNum(parent, "B"), 1);
    EXPECT_EQ(TiChildNum(parent, "Z"), 0);
    EXPECT_EQ(Attribute(TiChildElement(parent, "A", 2), "i"), "2");
    // Indexes start at 0, so 4 is one past the last of the four; like -1 it gives null.
    EXPECT_EQ(TiChildElement(parent, "A", 4), nullptr);
    EXPECT_EQ(TiChildElement(parent, "A", -1), nullptr);
    EXPECT_EQ(Attribute(TiLastChild(parent, "A"), "i"), "3");
    EXPECT_EQ(TiLastChild(parent, "Z"), nullptr);
    // The first child without the attribute does not match; the first with the value wins.
    EXPECT_EQ(Attribute(TiChildElement(parent, "A", "name", "x"), "i"), "2");
    EXPECT_EQ(TiChildElement(parent, "A", "name", "z"), nullptr);
}

TEST(XmlHelpersTest, MissingAttributesReadAsEmptyTexts) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* e = doc.NewElement("E");
    doc.InsertEndChild(e);
    EXPECT_EQ(Attribute(e, "none"), "");
    EXPECT_EQ(AttributeSJIS(e, "none"), "");
    EXPECT_EQ(AttributeNstring(e, "none"), L"");
    SetAttributeSJIS(e, "empty", "");
    // The helpers answer an empty text for a missing attribute and an empty one alike, so
    // tinyxml2's own call is used to show that the attribute exists.
    ASSERT_NE(e->Attribute("empty"), nullptr);
    EXPECT_EQ(Attribute(e, "empty"), "");
}

TEST(XmlHelpersTest, WideAttributesSurviveAFileRoundTrip) {
    // These names need more than plain copying: characters beyond ASCII and beyond 16 bits, the
    // markup characters & < and the quote that would end the value, and a tab and line break,
    // which XML readers turn into spaces when written raw in an attribute.
    const std::wstring names[] = {L"漫画/ページ 1.wqm", L"\U0001F600 emoji", L"a&b<c>\"d\" 'e'",
                                  L"tab\tline\nend"};
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement("Files");
    doc.InsertEndChild(root);
    for (const std::wstring& name : names)
        SetAttributeNstring(root->InsertNewChildElement("File"), "name", name);

    kiln::testing::TempDir dir;
    ASSERT_TRUE(SaveXmlFile(dir / "files.xml", doc));
    tinyxml2::XMLDocument back;
    ASSERT_TRUE(LoadXmlFile(dir / "files.xml", back));
    tinyxml2::XMLElement* files = back.FirstChildElement("Files");
    ASSERT_EQ(TiChildNum(files, "File"), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(AttributeNstring(TiChildElement(files, "File", i), "name"), names[i]);
}

TEST(XmlHelpersTest, NulAndLoneSurrogatesCannotSpoilTheFile) {
    // NUL is dropped, a lone surrogate becomes U+FFFD: the file stays one that every reader opens.
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement("Tolvex");
    doc.InsertEndChild(root);
    // Spelled out as a list because a plain literal would end at the NUL. The seven units become
    // six: a, b, U+FFFD, c, U+FFFD, d.
    SetAttributeNstring(root, "path", std::wstring{L'a', 0, L'b', 0xDC00, L'c', 0xD800, L'd'});
    // A second attribute after the spoiled one shows that nothing behind it was lost.
    SetAttributeNstring(root, "next", L"kept");

    kiln::testing::TempDir dir;
    ASSERT_TRUE(SaveXmlFile(dir / "auto_save_path.xml", doc));
    // Expat is the stricter judge here; tinyxml2 accepts some texts that are not well-formed.
    EXPECT_TRUE(kiln::testing::ExpatAccepts(dir / "auto_save_path.xml"));
    tinyxml2::XMLDocument back;
    ASSERT_TRUE(LoadXmlFile(dir / "auto_save_path.xml", back));
    const tinyxml2::XMLElement* r = back.FirstChildElement("Tolvex");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(AttributeNstring(r, "path"), L"ab\uFFFDc\uFFFDd");
    EXPECT_EQ(AttributeNstring(r, "next"), L"kept");
}

TEST(XmlHelpersTest, XmlNames) {
    for (const char* good : {"MainWindow", "__", "MRUFiles15", "a.b-c", "_1", "漫画"}) {
        EXPECT_TRUE(IsXmlName(good)) << good;
    }
    // Digits, hyphens and dots may appear inside a name but not begin it, which is why "a.b-c" is
    // good and "-x" is not.
    for (const char* bad : {"", "1st", "two words", "a<b", "-x", ".x", "a\"b"})
        EXPECT_FALSE(IsXmlName(bad)) << bad;
}

} // namespace
} // namespace kiln
