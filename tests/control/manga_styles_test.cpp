/*
 * Checks the list of page size presets kept by CMangaStyles: its order and limit, when two presets
 * count as the same, and reading and writing the list as XML. Add puts a preset first and drops
 * its twin, while Open keeps the order of the file. The file tests write into a TempFolder, open
 * the result with a fresh list and compare the two, and also cover damaged input and saves that
 * can't finish.
 */
#include "base/test_files.h"
#include "core/control/manga_styles.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

// Both units are pixels, so presets built here differ in size and dpi alone.
TMangaStyle Pixels(double w, double h, int dpi = 72) {
    return TMangaStyle{w, h, TMangaStyle::UnitPixel, TMangaStyle::UnitPixel, dpi};
}

TEST(MangaStylesTest, AddPutsThePresetFirstWithoutTwins) {
    CMangaStyles styles;
    const TMangaStyle small = Pixels(800, 600), large = Pixels(1024, 768);
    EXPECT_TRUE(styles.Add(&large));
    EXPECT_TRUE(styles.Add(&small));
    const TMangaStyle again = Pixels(1024.004, 768);
    // False means a twin was already there. The twin is replaced and the new preset moves to the
    // front, so the count stays 2.
    EXPECT_FALSE(styles.Add(&again));
    ASSERT_EQ(styles.Count(), 2);
    EXPECT_EQ(styles[0].width, 1024.004); // the new values are kept
    EXPECT_EQ(styles[1].width, 800);

    // With the two presets above, 42 are added in all, and the oldest fall off the end. The widths
    // run from 100 to 139, so the 32 that stay are 139 at the front down to 108 at index 31, and
    // both starting presets are gone.
    for (int i = 0; i < 40; ++i) {
        const TMangaStyle s = Pixels(100 + i, 100);
        EXPECT_TRUE(styles.Add(&s));
    }
    ASSERT_EQ(styles.Count(), CMangaStyles::kMaxStyles);
    EXPECT_EQ(styles[0].width, 139);
    EXPECT_EQ(styles[31].width, 108);
}

TEST(MangaStylesTest, SamePresetsDifferByLessThanAHundredthInSize) {
    struct Case {
        TMangaStyle other;
        bool same;
    };
    // Width and height each have the tolerance, while dpi and both units must match exactly.
    const TMangaStyle base = Pixels(1024.0, 768.0);
    // In doubles 1024.01 - 1024.0 is just below 0.01, so the rule takes them as the same size.
    const Case cases[] = {
        {Pixels(1024.004, 768.0), true},
        {Pixels(1024.01, 768.0), true},
        {Pixels(1024.02, 768.0), false},
        {Pixels(1024.0, 767.98), false},
        {Pixels(1024.0, 768.0, 350), false},
        {TMangaStyle{1024.0, 768.0, TMangaStyle::UnitCm, TMangaStyle::UnitPixel, 72}, false},
        {TMangaStyle{1024.0, 768.0, TMangaStyle::UnitPixel, TMangaStyle::UnitInch, 72}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMangaStyles::SameStyle(&base, &c.other), c.same) << c.other.width << " " << c.other.height;
}

TEST(MangaStylesTest, RemoveOutsideTheListDoesNothing) {
    CMangaStyles styles;
    // Each Add goes to the front, so the list reads 100, 200, 300 and Remove(1) takes out the 200.
    for (int w : {300, 200, 100}) {
        const TMangaStyle s = Pixels(w, 10);
        styles.Add(&s);
    }
    styles.Remove(-1);
    // One past the last index, the nearest value that must be ignored.
    styles.Remove(3);
    ASSERT_EQ(styles.Count(), 3);
    styles.Remove(1);
    ASSERT_EQ(styles.Count(), 2);
    EXPECT_EQ(styles[0].width, 100);
    EXPECT_EQ(styles[1].width, 300);
}

TEST(MangaStylesTest, FileRoundTrip) {
    TempFolder folder;
    WriteText(folder / "style.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Styles>\n"
              "    <Style width=\"21\" height=\"29.7\" widthUnit=\"cm\" heightUnit=\"cm\" "
              "dpi=\"350\" />\n"
              "    <Style width=\"8.5\" height=\"1200\" widthUnit=\"inch\" heightUnit=\"mm\" "
              "dpi=\"600\" />\n</Styles>\n");
    CMangaStyles styles;
    styles.Open(folder / "style.xml");
    ASSERT_EQ(styles.Count(), 2);
    EXPECT_EQ(styles[0].width, 21.0);
    EXPECT_EQ(styles[0].height, 29.7);
    EXPECT_EQ(styles[0].widthUnit, TMangaStyle::UnitCm);
    EXPECT_EQ(styles[0].dpi, 350);
    EXPECT_EQ(styles[1].widthUnit, TMangaStyle::UnitInch);
    EXPECT_EQ(styles[1].heightUnit, TMangaStyle::UnitPixel); // "mm" is no unit of the list

    ASSERT_TRUE(styles.Save(folder / "again.xml"));
    const std::string text = ReadText(folder / "again.xml");
    // Checks the text itself, so that 29.7 is written in its short form and not with the extra
    // digits of a double.
    EXPECT_NE(
        text.find("<Style width=\"21\" height=\"29.7\" widthUnit=\"cm\" heightUnit=\"cm\" dpi=\"350\" />"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("<Styles>"), std::string::npos);
    // A second parser reads the file, so the test doesn't rest on Open accepting what Save wrote.
    EXPECT_TRUE(test::ExpatAccepts(folder / "again.xml"));
    CMangaStyles reread;
    reread.Open(folder / "again.xml");
    ASSERT_EQ(reread.Count(), 2);
    // Compares with the list as read, where the unknown "mm" has already become pixels.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(CMangaStyles::SameStyle(&reread[i], &styles[i])) << i;
}

TEST(MangaStylesTest, HostileFilesAddOnlySoundPresets) {
    struct Case {
        const char* xml;
        int count;
        double width, height;
        int dpi;
    };
    // A missing or empty attribute takes its default: 512 for a size, 600 for dpi. A value that is
    // present but not a finite number, or a dpi that isn't a whole number in range, drops that
    // preset alone, so the good one after a "nan" is still read. A wrong root element, a cut off
    // file and an empty file add nothing.
    const Case cases[] = {
        {"<Styles><Style /></Styles>", 1, 512, 512, 600},
        {"<Styles><Style width=\"\" height=\"100\" dpi=\"\" /></Styles>", 1, 512, 100, 600},
        {"<Styles><Style width=\"nan\" height=\"100\" /></Styles>", 0, 0, 0, 0},
        {"<Styles><Style width=\"100\" height=\"inf\" /></Styles>", 0, 0, 0, 0},
        {"<Styles><Style width=\"1e999\" height=\"100\" /></Styles>", 0, 0, 0, 0},
        {"<Styles><Style width=\"wide\" height=\"100\" /></Styles>", 0, 0, 0, 0},
        {"<Styles><Style width=\"100\" height=\"100\" dpi=\"3.5\" /></Styles>", 0, 0, 0, 0},
        {"<Styles><Style width=\"100\" height=\"100\" dpi=\"99999999999\" /></Styles>", 0, 0, 0, 0},
        {"<Styles><Style width=\"nan\" /><Style width=\"7\" height=\"8\" dpi=\"9\" /></Styles>", 1, 7, 8, 9},
        {"<Root><Style width=\"7\" /></Root>", 0, 0, 0, 0},
        {"<Styles><Style width=\"7\"", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteText(folder / "style.xml", c.xml);
        CMangaStyles styles;
        styles.Open(folder / "style.xml");
        ASSERT_EQ(styles.Count(), c.count) << c.xml;
        // The zeros in these rows are fillers, and an empty list has no last preset to look at.
        if (c.count == 0) continue;
        const TMangaStyle& s = styles[styles.Count() - 1];
        EXPECT_EQ(s.width, c.width) << c.xml;
        EXPECT_EQ(s.height, c.height) << c.xml;
        EXPECT_EQ(s.dpi, c.dpi) << c.xml;
    }
    CMangaStyles styles;
    styles.Open(folder / "missing.xml");
    EXPECT_EQ(styles.Count(), 0);
}

TEST(MangaStylesTest, AFailedSaveKeepsTheOldFile) {
    TempFolder folder;
    const std::string old = "<Styles><Style width=\"1\" height=\"2\" dpi=\"3\" /></Styles>";
    WriteText(folder / "style.xml", old);
    CMangaStyles styles;
    // Fills the list to its limit, so that the saved text is far longer than the 200 bytes allowed
    // below.
    for (int i = 0; i < 32; ++i) {
        const TMangaStyle s = Pixels(1000 + i, 1000);
        styles.Add(&s);
    }
    {
        // Lives in its own block, so the limit is gone before the file is read back and saved
        // again.
        test::FileSizeLimit limit(200);
        EXPECT_FALSE(styles.Save(folder / "style.xml"));
    }
    EXPECT_EQ(ReadText(folder / "style.xml"), old);
    // Save doesn't create a missing folder; it reports failure.
    EXPECT_FALSE(styles.Save(folder / "no such folder" / "style.xml"));
    EXPECT_TRUE(styles.Save(folder / "style.xml"));
    CMangaStyles reread;
    reread.Open(folder / "style.xml");
    EXPECT_EQ(reread.Count(), 32);
}

} // namespace
} // namespace kiln
