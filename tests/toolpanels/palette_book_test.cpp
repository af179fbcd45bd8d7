/*
 * Writes palette files into a temporary folder, loads them through CPaletteBook and compares what
 * Save leaves on disk. A slot whose file gave no swatch counts as held, and that file stays byte
 * for byte until the slot is marked edited. A separate table checks how three typed channel texts
 * become a colour.
 */
#include "app/toolpanels/palette_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;

class PaletteBookTest : public ::testing::Test {
protected:
    // The folder carries the running test's name, so the tests of this suite do not share files.
    // remove_all clears what an interrupted run left behind.
    PaletteBookTest() {
        folder = fs::temp_directory_path() /
                 ("tolvex-palette-book-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "palette");
    }
    ~PaletteBookTest() override { fs::remove_all(folder); }

    void Write(const char* name, const std::string& bytes) {
        std::ofstream(folder / "palette" / name) << bytes;
    }
    // A missing file reads as an empty string, so the tests ask fs::exists when a file should be
    // gone.
    std::string Read(const char* name) {
        std::ifstream in(folder / "palette" / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
};

TEST_F(PaletteBookTest, AFileThatGaveNoSwatchSurvivesAnUneditedExit) {
    const std::string damaged = "<Palette><Color r=\"1\" g=\"2\"";
    const std::string foreign =
        "<?xml version=\"1.0\"?>\n<Brushes><Color r=\"1\" g=\"2\" b=\"3\" /></Brushes>\n";
    const std::string unreadable = "<Palette><Color r=\"x\" g=\"2\" b=\"3\" name=\"a\" /></Palette>";
    Write("--.xml", damaged);
    Write("A.xml", foreign);
    Write("B.xml", unreadable);
    Write("C.xml", "<Palette><Color r=\"10\" g=\"20\" b=\"30\" name=\"kept\" /></Palette>");
    CPaletteBook book;
    book.Load(folder);
    // Slots follow the file names: --.xml is slot 0, A.xml slot 1, and so on to D.xml at slot 4.
    EXPECT_TRUE(book.Held(0) && book.Held(1) && book.Held(2));
    EXPECT_FALSE(book.Held(3));
    ASSERT_EQ(book.Palette(3).size(), 1u);
    book.Palette(3).clear();
    book.MarkEdited(3);
    ASSERT_TRUE(book.Save(folder));
    EXPECT_EQ(Read("--.xml"), damaged);
    EXPECT_EQ(Read("A.xml"), foreign);
    EXPECT_EQ(Read("B.xml"), unreadable);
    // A readable palette emptied by the artist loses its file.
    EXPECT_FALSE(fs::exists(folder / "palette" / "C.xml"));
}

TEST_F(PaletteBookTest, AnEditedSlotReplacesTheFileItCouldNotRead) {
    Write("D.xml", "not xml at all");
    CPaletteBook book;
    book.Load(folder);
    book.Palette(4).push_back({Bpp32(0xFFFF0000), L"red"});
    book.MarkEdited(4);
    ASSERT_TRUE(book.Save(folder));
    std::vector<CMangaPalette> read;
    ASSERT_TRUE(OpenPalette(folder / "palette" / "D.xml", read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].color, Bpp32(0xFFFF0000));
    EXPECT_EQ(read[0].name, L"red");
    // An emptied slot whose file could not be read loses it too, once the artist edited it.
    book.Palette(4).clear();
    // MarkEdited is not called again: the mark set before the first save is enough for this one to
    // remove the file.
    ASSERT_TRUE(book.Save(folder));
    EXPECT_FALSE(fs::exists(folder / "palette" / "D.xml"));
}

TEST(PaletteChannelsTest, TextsTakenInOrderUntilTheFirstThatIsNoNumber) {
    // The base has a different value in each colour channel, so one left alone can be told apart:
    // 12, abc, 7 sets red to 0x0C and keeps 02 and 03.
    const TBpp32 base = Bpp32(0xFF010203);
    struct Case {
        std::array<std::wstring, 3> texts;
        uint32_t word;
    } cases[] = {
        {{L"300", L"0", L"0"}, 0xFF2C0000},  // 300 keeps its low byte
        {{L"-1", L"256", L"7"}, 0xFFFF0007}, // and so do -1 and 256
        {{L"12", L"abc", L"7"}, 0xFF0C0203}, // green stops the conversion: blue keeps its value
        {{L"", L"9", L"9"}, 0xFF010203},     // an empty text is no number
        {{L"1.5", L"9", L"9"}, 0xFF010203},  // nor a fraction
        {{L"255", L"128", L"64"}, 0xFFFF8040},
    };
    for (const Case& c : cases) EXPECT_EQ(ChannelsFromTexts(base, c.texts), Bpp32(c.word)) << c.word;
}

} // namespace
} // namespace kiln
