/*
 * Checks the text and the records that SaveVectorLayer writes for a vector layer. Objects are set
 * up in the fixture's layer, written to an XML element with or without a packer, or to a ".vov"
 * file, and the outcome is compared character by character. Tools from outside the program,
 * xmllint and Python, read the same output, so a mistake shared by the writer and the reader can't
 * hide. Further tests cover number spelling under a German locale and saves that must fail without
 * harming an existing file.
 */
#include "core/fileio/vector_layer_save.h"

#include "core/fileio/vector_layer_values.h"
#include "image/picture_test_util.h"
#include "layer_pixels.h"
#include "tests/base/german_locale.h"
#include "tests/engine/test_fonts.h"
#include "vector_layer_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::kPython;
using test::VectorLayerTest;

// xmllint, an XML reader we did not write, accepts the file.
void ExpectWellFormed(const fs::path& path) {
    // With --noout xmllint parses the whole file but doesn't print it back, so its output is
    // limited to complaints.
    test::RunCommand("xmllint --noout " + test::Quoted(path));
}

// Returns the text from the first place where start occurs up to the end of that line, or an empty
// string if it doesn't occur. Without a newline after it, the length becomes huge and substr cuts
// it at the end of the text.
std::string Line(const std::string& printed, const std::string& start) {
    const size_t at = printed.find(start);
    if (at == std::string::npos) return "";
    return printed.substr(at, printed.find('\n', at) - at);
}

using SaveVectorLayerTest = VectorLayerTest;

// The order and spelling of attributes are part of what is checked, so adding or moving one
// changes the expected lines. Several are written only when they say something: c unless the
// colour is opaque black, rot unless the turn is 0, m unless the minimum width is 0, round and
// roundRate only when rounding is on.
TEST_F(SaveVectorLayerTest, EachKindWritesItsAttributesInOrder) {
    struct Case {
        const char* what;
        std::function<void(CMangaVector&)> make;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"opaque black stroke, opacity 200",
         [](CMangaVector& v) {
             v.SetStroke({{10, 20, 0.5}, {11, 20.5, 0.625}}, 3, 0, true);
             v.m_prop.m_name = L"S";
             // A stroke writes its opacity twice, as alpha and again as a, but a is absent at 255,
             // as the next case shows.
             v.m_prop.m_alpha = 200;
         },
         R"(<S aa="false" name="S" visible="true" alpha="200" r="3" a="200" p="10,20,0.5,11,20.5,0.625" />)"},
        {"stroke with a minimum width, turned",
         [](CMangaVector& v) {
             v.SetStroke({}, 2, 0.25, true);
             v.m_rotation = 0.5;
         },
         R"(<S aa="false" name="" visible="true" alpha="255" rot="0.5" r="2" m="0.25" p="" />)"},
        {"rounded rectangle, red, hidden",
         [](CMangaVector& v) {
             v.SetRect(1, 2, 30, 40);
             v.m_prop.m_round = true;
             v.m_prop.m_roundRate = 0.25;
             // Only the lower six digits are written, so 0xFFFF8000 becomes "FF8000".
             v.m_prop.m_color = Bpp32(0xFFFF8000);
             v.m_prop.m_visible = false;
         },
         R"(<S c="FF8000" aa="false" name="" visible="false" alpha="255" type="rect" x="1" y="2" w="30" h="40" round="true" roundRate="0.25" />)"},
        {"square rectangle, half-transparent black",
         [](CMangaVector& v) {
             v.SetRect(0, 0, 5, 5);
             // The word differs from opaque black, so c is written, but its alpha byte isn't: the
             // half transparency is lost in "000000".
             v.m_prop.m_color = Bpp32(0x80000000);
             v.m_prop.m_aa = true;
         },
         R"(<S c="000000" aa="true" name="" visible="true" alpha="255" type="rect" x="0" y="0" w="5" h="5" />)"},
        {"frame rectangle", [](CMangaVector& v) { v.SetFrameRect(5, 6, 70, 80, 4); },
         R"(<S aa="false" name="" visible="true" alpha="255" type="frect" r="4" x="5" y="6" w="70" h="80" />)"},
        {"ellipse", [](CMangaVector& v) { v.SetEllipse(-5, 6, 7, 8); },
         R"(<S aa="false" name="" visible="true" alpha="255" type="ellipse" x="-5" y="6" w="7" h="8" />)"},
        {"line, rounding held but never written",
         [](CMangaVector& v) {
             v.SetLine({{0, 0}, {100, 0}}, true, 0.3, 2);
         },
         R"(<S aa="false" name="" visible="true" alpha="255" type="line" r="2" p="0,0,100,0" />)"},
        {"frame",
         [](CMangaVector& v) {
             v.SetFrame({{0, 0}, {100, 0}, {100, 50}}, 5);
         },
         R"(<S aa="false" name="" visible="true" alpha="255" type="frame" r="5" p="0,0,100,0,100,50" />)"},
        {"polygon writes oddEven always",
         [](CMangaVector& v) {
             v.SetPolygon({{1.5, 2}}, false, 1.0);
         },
         R"(<S aa="false" name="" visible="true" alpha="255" type="poly" oddEven="false" p="1.5,2" />)"},
        {"rounded even-odd polygon",
         [](CMangaVector& v) {
             v.SetPolygon({}, true, 0.5);
             v.m_prop.m_oddEven = true;
         },
         R"(<S aa="false" name="" visible="true" alpha="255" type="poly" round="true" roundRate="0.5" oddEven="true" p="" />)"},
        {"default comic guide", [](CMangaVector& v) { v.SetComic(L"guide"); },
         R"(<S aa="false" name="guide" visible="true" alpha="255" type="comic" innerWidth="18" innerHeight="27" outerWidth="22" outerHeight="31" cutSize="0.3" open="false" openOffset="0" />)"},
        {"image without a picture of a known depth",
         [](CMangaVector& v) {
             // Only the kind is set and there is no picture, so the line falls back to width 1,
             // height 1 and bpp 0.
             v.m_prop.m_type = VectorImage;
             v.m_prop.m_zoomX = 0.5;
         },
         R"(<S aa="false" name="" visible="true" alpha="255" type="img" x="0" y="0" width="1" height="1" bpp="0" dpi="600" zoomx="0.5" zoomy="1" repeatx="1" repeaty="1" />)"},
        {"a kind the format does not know",
         [](CMangaVector& v) {
             // An unknown kind gets the common attributes and no type. Its name goes out as UTF-8,
             // three bytes for each of these characters.
             v.m_prop.m_type = TVectorType(7);
             v.m_prop.m_name = L"\u30ab\u30e9\u30fc";
         },
         "<S aa=\"false\" name=\"\xe3\x82\xab\xe3\x83\xa9\xe3\x83\xbc\" visible=\"true\" alpha=\"255\" />"},
    };
    // All objects go into one layer and are printed once, so the order of the cases is the order
    // of the lines.
    for (const Case& c : cases) c.make(*Add());
    const std::string printed = Printed();
    size_t from = 0;
    for (const Case& c : cases) {
        const size_t at = printed.find("<S ", from);
        ASSERT_NE(at, std::string::npos) << c.what;
        EXPECT_EQ(printed.substr(at, printed.find('\n', at) - at), c.line) << c.what;
        // Moving one character past the match makes the next search find the following element
        // instead of the same one.
        from = at + 1;
    }
}

// The decimal sign must stay a point. Under a German locale 12.5 could turn into "12,5", and in a
// p list, where commas separate the numbers, that would read as two values.
TEST(VectorLayerValues, NumbersRealsAndColoursAreSpelledTheSameUnderAnyLocale) {
    // A value very close to a whole number is written without decimals (3.00004 gives "3",
    // -0.00004 gives "0" and not "-0"), and one decimal is used where it is enough (12.5). Others
    // get three, with their zeros: 0.29 gives "0.290", 2.0004 gives "2.000". 3e9, too large for a
    // 32-bit int, also gets three.
    const std::vector<std::pair<double, const char*>> numbers = {
        {600, "600"},      {12.5, "12.5"},    {0.1, "0.1"},    {1.0 / 3, "0.333"},
        {2.0004, "2.000"}, {3.00004, "3"},    {-0.00004, "0"}, {-2.5, "-2.5"},
        {0.29, "0.290"},   {2.9999, "3.000"}, {-3, "-3"},      {3e9, "3000000000.000"}};
    // Reals keep six significant digits and change to an exponent for large or small values, so
    // 1234567 comes out as 1.23457e+06 and loses its last digit.
    const std::vector<std::pair<double, const char*>> reals = {
        {0.3, "0.3"}, {18.2, "18.2"}, {22, "22"}, {1234567, "1.23457e+06"}, {0.000015, "1.5e-05"}};
    const std::vector<std::pair<uint32_t, const char*>> colours = {
        {0xFFFF8000, "FF8000"}, {0x80000000, "000000"}, {0x00123456, "123456"}};
    for (bool german : {false, true}) {
        // The locale object is made only in the second pass and lives to the end of it, so the
        // first pass runs under the locale the program started with.
        std::optional<kiln::test_locale::GermanLocale> locale;
        if (german) {
            locale.emplace();
            ASSERT_TRUE(locale->Active()) << "locale de_DE.UTF-8 is missing: run scripts/install-deps";
        }
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* e = document.NewElement("S");
        for (const auto& [value, text] : numbers) {
            SetVectorNumber(e, "n", value);
            EXPECT_STREQ(e->Attribute("n"), text) << value << (german ? " german" : "");
        }
        for (const auto& [value, text] : reals) {
            SetVectorReal(e, "r", value);
            EXPECT_STREQ(e->Attribute("r"), text) << value << (german ? " german" : "");
        }
        for (const auto& [word, text] : colours) {
            SetVectorColor(e, "c", Bpp32(word));
            EXPECT_STREQ(e->Attribute("c"), text);
        }
    }
}

// A text element carries its keys, then offset and size, and its rendered picture goes to a
// record. Its line ends in ">" and not "/>", because the Line children follow inside it.
TEST_F(SaveVectorLayerTest, TextWritesItsKeysThenOffsetSizeAndItsRenderedPictureAsRecord) {
    test::UseTestFonts();
    CMangaVector* text = Add();
    text->SetText(L"");
    text->m_text.SetFont(L"DejaVu Sans", 0);
    text->m_text.AddLine(L"Hi");
    text->SetOffset(30, 40);
    ASSERT_TRUE(UpdateText(text, text->m_text));
    ASSERT_EQ(text->m_bpp, 1); // neither anti-alias, edge nor turn
    const std::string line = Line(Printed(), "<S ");
    // The size depends on how the font renders, so it is taken from the picture and not written
    // down as a number.
    const std::string size = "width=\"" + std::to_string(text->m_image1.Width()) + "\" height=\"" +
                             std::to_string(text->m_image1.Height()) + "\" bpp=\"1\"";
    EXPECT_EQ(line,
              "<S aa=\"false\" name=\"\" visible=\"true\" alpha=\"255\" type=\"text\" font=\"DejaVu Sans\" "
              "unit=\"pt\" cs=\"10\" lm=\"0\" cm=\"0\" column=\"false\" bold=\"false\" italic=\"false\" "
              "strike=\"false\" under=\"false\" align=\"top\" rotRad=\"0\" ofsx=\"30\" ofsy=\"40\" " +
                  size + ">");

    // The record holds the rendered picture: read back, the same pixels at the same place.
    CMangaLayer* read = ThroughDocument();
    ASSERT_EQ(read->vectors.count(), 1);
    const CMangaVector& back = *read->vectors[0];
    EXPECT_EQ(back.m_bpp, 1);
    EXPECT_EQ(back.m_box, text->m_box);
    EXPECT_EQ(test::PixelBytes(back.m_image1), test::PixelBytes(text->m_image1));
}

// The index in a record's name counts all objects, not just pictures. Four rectangles take 0 to 3,
// so the image is "layer0vector4" and the blank one "layer0vector5".
TEST_F(SaveVectorLayerTest, RecordsAreNamedByObjectIndexAndHoldTheBandsOfRows) {
    for (int i = 0; i < 4; ++i) Add()->SetRect(0, 0, 1, 1);
    CImageTile1 bits;
    ASSERT_TRUE(bits.Resize(100, 300));
    // Pixels are set in rows 0, 7 and so on up to 126. The rows from 128 on stay empty, and the
    // expected record shows that they aren't stored.
    for (int y = 0; y < 128; y += 7) bits.PixelSet(y % 100, y, TBpp1{1});
    CMangaVector* image = Add();
    ASSERT_TRUE(image->SetImg1(bits, VectorImage));
    CMangaVector* blank = Add();
    blank->m_prop.m_type = VectorImage; // no picture: an empty record all the same

    const fs::path packerPath = folder / "blocks";
    CPackerEncode packer;
    ASSERT_TRUE(packer.Open(packerPath));
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("Layer");
    document.InsertEndChild(root);
    ASSERT_TRUE(SaveVectorLayer(layer, *root, &packer, "layer0vector"));
    ASSERT_TRUE(packer.Save());
    EXPECT_NE(PrintXml(document).find("bin=\"layer0vector4\""), std::string::npos);

    // Python's zlib inflates each record behind its 132-byte header: 128 rows of a 4-byte index
    // and 16 bytes of pixels for the image, nothing for the blank one.
    const std::string script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos = 0
while pos + 132 <= len(data):
    magic, _, kind, stored, size = struct.unpack_from('<4siiii', data, pos)
    name = data[pos + 68:pos + 132].split(b'\0', 1)[0].decode()
    rows = zlib.decompress(data[pos + 132:pos + 132 + stored])
    assert kind == 1 and len(rows) == size
    ys = [struct.unpack_from('<I', rows, k)[0] for k in range(0, len(rows), 20)]
    print(name, len(rows), ys == list(range(len(ys))))
    pos += 132 + stored
)";
    test::WriteText(folder / "records.py", script);
    EXPECT_EQ(test::RunCommand(kPython + " " + test::Quoted(folder / "records.py") + " " +
                               test::Quoted(packerPath)),
              "layer0vector4 2560 True\nlayer0vector5 0 True\n");

    // The pixels themselves, by the Python reader of row blocks.
    test::RunCommand(
        kPython + " " + test::Quoted(fs::path(TOLVEX_TEST_DATA) / "documents/read_layer_block.py") + " " +
        test::Quoted(packerPath) + " layer0vector4 1 1 100 300 " + test::Quoted(folder / "pixels"));
    // EXPECT_TRUE on a comparison keeps the raw bytes out of the message if they differ.
    EXPECT_TRUE(test::ReadText(folder / "pixels") == test::PixelBytes(bits));
}

// As the script above reads it, the name takes bytes 68 to 132 of the record header, 64 in all. A
// prefix of 70 letters can't fit, and the error has to come back through SaveVectorLayer instead
// of leaving an element without its pixels.
TEST_F(SaveVectorLayerTest, AFailedRecordFailsTheSave) {
    CImageTile8 grey;
    ASSERT_TRUE(grey.Resize(64, 64));
    grey.PixelSet(3, 3, TBpp8{9});
    ASSERT_TRUE(Add()->SetImg8(grey, VectorImage));
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("Layer");
    document.InsertEndChild(root);
    CPackerEncode packer;
    ASSERT_TRUE(packer.Open(folder / "blocks"));
    // A prefix too long for a record name: the record cannot be added, and the pixels would be lost.
    EXPECT_FALSE(SaveVectorLayer(layer, *root, &packer, std::string(70, 'x')));
}

TEST_F(SaveVectorLayerTest, VovFileHoldsTheElementsWithoutRecordsAndKeepsTheOldFileOnFailure) {
    CImageTile32 colour;
    ASSERT_TRUE(colour.Resize(10, 10));
    ASSERT_TRUE(Add()->SetImg32(colour, VectorImage));
    Add()->SetEllipse(1, 2, 3, 4);
    const fs::path path = folder / "layer.vov";
    ASSERT_TRUE(SaveVectorLayer(800, 600, layer, path));
    // This text is also the yardstick for the failing save further down, which must leave the file
    // exactly like this.
    const std::string text = test::ReadText(path);
    // Takes everything up to the end of the line with the root's opening tag, so the declaration
    // and the page size are compared and the objects are not.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find("<VL"))),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VL w=\"800\" h=\"600\">");
    EXPECT_EQ(text.find("bin="), std::string::npos);
    ExpectWellFormed(path);

    // An empty layer: the declaration and an empty root.
    CMangaLayer* empty = NewLayer();
    const fs::path emptyPath = folder / "empty.vov";
    ASSERT_TRUE(SaveVectorLayer(10, 20, empty, emptyPath));
    EXPECT_EQ(test::ReadText(emptyPath),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VL w=\"10\" h=\"20\" />\n");
    ExpectWellFormed(emptyPath);

    // A write that fails on a full disk leaves the old file whole.
    for (int i = 0; i < 200; ++i) Add()->SetStroke({{1, 2, 0.5}}, 3, 0, true);
    {
        // The limit leaves room for 100 bytes more than the old file. The 200 added strokes need
        // far more than that, so the write breaks off part way. The limit object is confined to
        // this block, around the one save.
        test::FileSizeLimit limit(text.size() + 100);
        EXPECT_FALSE(SaveVectorLayer(800, 600, layer, path));
    }
    EXPECT_EQ(test::ReadText(path), text);
    // A folder that doesn't exist makes the save return false as well.
    EXPECT_FALSE(SaveVectorLayer(800, 600, layer, folder / "missing" / "layer.vov"));
}

// The comic's name and the text line contain <, >, & and quotes, which have to be escaped in
// attributes. The saved document, declaration included, must still be accepted by xmllint.
TEST_F(SaveVectorLayerTest, ADocumentElementOfEveryKindIsWellFormed) {
    test::UseTestFonts();
    Add()->SetStroke({{1, 2, 0.5}}, 3, 0.5, true);
    Add()->SetComic(L"<&\">");
    CMangaVector* text = Add();
    text->SetText(L"");
    text->m_text.AddLine(L"a \"quoted\" <line> & more");
    // An edge is set before UpdateText so that the rendered picture includes it, and the text
    // element is written with more than its plain keys.
    text->m_text.edgePixel = 2;
    UpdateText(text, text->m_text);
    const fs::path packerPath = folder / "blocks";
    CPackerEncode packer;
    ASSERT_TRUE(packer.Open(packerPath));
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement("Layer");
    document.InsertEndChild(root);
    ASSERT_TRUE(SaveVectorLayer(layer, *root, &packer, "layer0vector"));
    ASSERT_TRUE(packer.Save());
    // The element form of SaveVectorLayer only fills the document in memory, so it is printed to a
    // file for xmllint to read.
    test::WriteText(folder / "layer.xml", PrintXml(document));
    ExpectWellFormed(folder / "layer.xml");
}

} // namespace
} // namespace kiln
