/*
 * Tests saving swatches to an XML palette file with SavePalette and reading them back with
 * OpenPalette. Besides the round trip, it pins down how single bad swatches are treated, when the
 * caller's list must stay as it was, and that a failed save leaves the earlier file intact. Each
 * test, or each case in a table, works in its own temporary folder.
 */
#include "base/test_files.h"
#include "core/fileio/palette_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

using test::ExpatAccepts;
using test::FileSizeLimit;
using test::ReadBytes;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// Takes red first, but TBpp32 is filled blue, green, red, alpha; the expected colours written out
// below follow that same order.
CMangaPalette Swatch(uint8_t r, uint8_t g, uint8_t b, const std::wstring& name, uint8_t a = 255) {
    return CMangaPalette{TBpp32{b, g, r, a}, name};
}

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(PaletteFileTest, SwatchesRoundTripOpaqueInOrder) {
    TempFolder folder;
    // The names need XML escaping, hold characters outside ASCII, or are empty. The second swatch
    // has alpha 128 to show that alpha is not kept.
    const std::vector<CMangaPalette> saved = {
        Swatch(255, 0, 16, L"Skin <light> & \"warm\""),
        Swatch(1, 2, 3, L"線画", 128),
        Swatch(0, 0, 0, L""),
    };
    ASSERT_TRUE(SavePalette(folder / "A.xml", saved));
    EXPECT_TRUE(ExpatAccepts(folder / "A.xml"));
    const std::string text = ReadText(folder / "A.xml");
    // The name must appear as raw UTF-8 bytes, not as numeric character references, and the
    // element carries no alpha.
    EXPECT_NE(text.find("<Color r=\"1\" g=\"2\" b=\"3\" name=\"\xe7\xb7\x9a\xe7\x94\xbb\" />"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("\xef\xbb\xbf"), std::string::npos); // no byte-order mark

    // Starts with an old swatch, so the size check below shows that opening replaces the list and
    // does not append to it.
    std::vector<CMangaPalette> read = {Swatch(9, 9, 9, L"old")};
    ASSERT_TRUE(OpenPalette(folder / "A.xml", read));
    ASSERT_EQ(read.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(read[i].color, (TBpp32{saved[i].color.b, saved[i].color.g, saved[i].color.r, 255})) << i;
        EXPECT_EQ(read[i].name, saved[i].name) << i;
    }
}

TEST(PaletteFileTest, ChannelsKeepTheLowByteAndMalformedSwatchesAreDropped) {
    TempFolder folder;
    WriteText(folder / "p.xml", kDeclaration +
                                    "<Palette>\n"
                                    "  <Color r=\"300\" g=\"-1\" b=\"7\" name=\"wrap\" />\n"
                                    "  <Color g=\"5\" />\n"
                                    "  <Color r=\"1.5\" g=\"0\" b=\"0\" name=\"fraction\" />\n"
                                    "  <Color r=\" 1\" g=\"0\" b=\"0\" name=\"space\" />\n"
                                    "  <Color r=\"1\" g=\"2\" b=\"99999999999\" name=\"too big\" />\n"
                                    "  <Swatch r=\"1\" g=\"2\" b=\"3\" />\n"
                                    "  <Color r=\"10\" g=\"20\" b=\"30\" name=\"last\" />\n"
                                    "</Palette>\n");
    std::vector<CMangaPalette> read;
    ASSERT_TRUE(OpenPalette(folder / "p.xml", read));
    // A missing channel counts as 0, but one that is present and not a plain integer in range
    // drops the whole swatch. An element of another name is ignored too, which leaves wrap, the
    // nameless one and last.
    ASSERT_EQ(read.size(), 3u);
    // Red 300 is 256 + 44 and keeps 44; green -1 keeps 255.
    EXPECT_EQ(read[0].color, (TBpp32{7, 255, 44, 255}));
    EXPECT_EQ(read[0].name, L"wrap");
    EXPECT_EQ(read[1].color, (TBpp32{0, 5, 0, 255}));
    EXPECT_EQ(read[1].name, L""); // a missing name is empty, not the new-swatch default
    EXPECT_EQ(read[2].color, (TBpp32{30, 20, 10, 255}));
    EXPECT_EQ(read[2].name, L"last");
}

TEST(PaletteFileTest, FilesThatAreNoPaletteLeaveTheListAlone) {
    struct Case {
        // A result of true means only that the XML could be read: another root element gives true
        // and still leaves the list untouched.
        const char* what;
        std::string content; // empty: no file at all
        bool result;
    };
    const Case cases[] = {
        {"no file", "", false},
        {"not XML", "r=1 g=2 b=3", false},
        {"cut XML", kDeclaration + "<Palette><Color r=\"1\"", false},
        {"other root", kDeclaration + "<Colors><Color r=\"1\" g=\"2\" b=\"3\" /></Colors>\n", true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (!c.content.empty()) WriteText(folder / "p.xml", c.content);
        std::vector<CMangaPalette> palette = {Swatch(4, 5, 6, L"kept")};
        EXPECT_EQ(OpenPalette(folder / "p.xml", palette), c.result) << c.what;
        ASSERT_EQ(palette.size(), 1u) << c.what;
        EXPECT_EQ(palette[0].name, L"kept") << c.what;
    }
}

TEST(PaletteFileTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
    TempFolder folder;
    ASSERT_TRUE(SavePalette(folder / "B.xml", {Swatch(1, 2, 3, L"old")}));
    const std::vector<unsigned char> before = ReadBytes(folder / "B.xml");

    // The names alone come to 2000 * 25 = 50000 bytes, far over the 4096 allowed, so the save must
    // fail while writing.
    const std::vector<CMangaPalette> large(2000, Swatch(200, 100, 50, L"a swatch with a long name"));
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(SavePalette(folder / "B.xml", large));
    }
    // Compared once the limit is gone; the old file must match byte for byte, neither cut short
    // nor partly overwritten.
    EXPECT_EQ(ReadBytes(folder / "B.xml"), before);
    // The parent folder does not exist, and saving has to report that instead of creating it.
    EXPECT_FALSE(SavePalette(folder / "missing" / "B.xml", large));
}

} // namespace
} // namespace kiln
