/*
 * Checks that ReadPictureSize finds the width and height of PNG, JPEG, BMP and PSD files, and that
 * it answers false when a file is broken, of an unknown kind or missing.
 */
#include "core/fileio/picture_size.h"

#include "tests/base/test_files.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// Files of every kind written by ImageMagick, read back by their headers alone.
TEST(PictureSizeTest, HeadersGiveTheSize) {
    test::TempFolder dir;
    struct Case {
        const char* file;
        const char* format;
        int w, h;
    } cases[] = {
        {"a.png", "PNG32:", 2049, 100}, {"b.JPG", "", 30, 7},       {"c.jpeg", "-interlace JPEG ", 17, 33},
        {"d.bmp", "BMP3:", 30, 7},      {"e.bmp", "BMP:", 5, 2048}, {"f.psd", "PSD:", 31, 9},
    };
    std::string make;
    // The commands are joined by && into one shell call, which stops at the first that fails.
    // Width and height differ in each case, so swapped values show up.
    for (const Case& c : cases)
        make += std::string(make.empty() ? "" : " && ") + "convert -size " + std::to_string(c.w) + "x" +
                std::to_string(c.h) + " xc:orange " + c.format + test::Quoted(dir / c.file);
    test::RunCommand(make);
    for (const Case& c : cases) {
        int w = 0, h = 0;
        ASSERT_TRUE(ReadPictureSize(dir / c.file, &w, &h)) << c.file;
        EXPECT_EQ(w, c.w) << c.file;
        EXPECT_EQ(h, c.h) << c.file;
    }
}

TEST(PictureSizeTest, BrokenAndUnknownFilesGiveNoSize) {
    test::TempFolder dir;
    test::WriteText(dir / "short.bmp", "BM12");
    test::WriteText(dir / "text.png", "hello");
    test::WriteText(dir / "eoi.jpg", std::string("\xFF\xD8\xFF\xD9", 4));
    // The segment length here is 1, less than the two bytes the length field itself takes. The
    // explicit size 6 keeps the zero byte in the string.
    test::WriteText(dir / "loop.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6));
    // Height and width are both 0, and the header ends right after them.
    test::WriteText(dir / "zero.psd", std::string("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\0\0\0\0\0", 22));
    test::WriteText(dir / "x.tga", "tga");
    for (const char* file :
         {"short.bmp", "text.png", "eoi.jpg", "loop.jpg", "zero.psd", "x.tga", "missing.png"}) {
        // The 7s are markers: a failed read must not write to its outputs.
        int w = 7, h = 7;
        EXPECT_FALSE(ReadPictureSize(dir / file, &w, &h)) << file;
        EXPECT_EQ(w, 7) << file;
    }
}

} // namespace
} // namespace kiln
