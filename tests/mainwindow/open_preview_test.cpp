// The open dialog's previews: PNG files made by ImageMagick preview flattened onto white and
// fitted into the box, a PNG announcing a side past the largest page or one that does not read
// previews nothing, and unreadable native and PSD files still show their readers' stand-ins.
#include "app/mainwindow/open/open_preview.h"
#include "base/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

// CRC-32 of a PNG chunk's type and data.
uint32_t PngCrc(const unsigned char* bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

class OpenPreviewTest : public ::testing::Test {
protected:
    std::filesystem::path Convert(const std::string& picture, const std::string& name) {
        const std::filesystem::path path = folder / name;
        test::RunCommand("convert " + picture + " 'PNG32:" + path.string() + "' 2>&1");
        EXPECT_TRUE(std::filesystem::exists(path)) << picture;
        return path;
    }
    test::TempFolder folder;
    CImage32 preview;
};

TEST_F(OpenPreviewTest, PngFlattenedOntoWhiteAndFittedIntoTheBox) {
    struct Case {
        const char* picture;
        int boxWidth, boxHeight, width, height;
        uint32_t pixel;
    };
    for (const Case c : {Case{"-size 300x200 xc:'rgba(255,0,0,0.5)'", 100, 100, 100, 66, 0xFFFF7F7Fu},
                         Case{"-size 300x200 xc:'rgba(255,0,0,0.5)'", 600, 600, 300, 200, 0xFFFF7F7Fu},
                         Case{"-size 40x2000 xc:none", 128, 128, 2, 128, 0xFFFFFFFFu},
                         Case{"-size 64x64 xc:'rgb(0,0,255)'", 128, 128, 64, 64, 0xFF0000FFu}}) {
        SCOPED_TRACE(c.picture);
        ASSERT_TRUE(LoadOpenPreview(Convert(c.picture, "picture.png"), c.boxWidth, c.boxHeight, preview));
        EXPECT_EQ(preview.width, c.width);
        EXPECT_EQ(preview.height, c.height);
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{c.width / 2, c.height / 2}, std::pair{c.width - 1, c.height - 1}}) {
            const uint32_t pixel = preview.PixelGet(x, y).Word();
            // A half alpha of 127 or 128, by the writer's rounding.
            EXPECT_LE(pixel - c.pixel + 0x0101u, 0x0202u) << std::hex << pixel << " at " << x << ", " << y;
        }
    }
}

// Whole rows of the left half red and the right half blue stay apart in the box.
TEST_F(OpenPreviewTest, PngColumnsLandInTheirPlaceOfTheBox) {
    const auto path = Convert(
        "-size 400x100 xc:red \\( -size 200x100 xc:blue \\) -geometry +200+0 -composite", "halves.png");
    ASSERT_TRUE(LoadOpenPreview(path, 100, 100, preview));
    ASSERT_EQ(preview.width, 100);
    ASSERT_EQ(preview.height, 25);
    EXPECT_EQ(preview.PixelGet(10, 12).Word(), 0xFFFF0000u);
    EXPECT_EQ(preview.PixelGet(90, 12).Word(), 0xFF0000FFu);
}

TEST_F(OpenPreviewTest, FilesWithoutAPreviewOrWithAStandIn) {
    // A picture ImageMagick makes, its header then claiming 40000 columns.
    const auto wide = Convert("-size 4x1 xc:red", "wide.png");
    std::vector<unsigned char> bytes = test::ReadBytes(wide);
    ASSERT_GT(bytes.size(), 33u);
    bytes[16] = 0, bytes[17] = 0, bytes[18] = 0x9C, bytes[19] = 0x40;
    const uint32_t crc = PngCrc(&bytes[12], 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = uint8_t(crc >> (24 - 8 * i));
    test::WriteBytes(wide, bytes);
    EXPECT_FALSE(LoadOpenPreview(wide, 128, 128, preview));
    test::WriteText(folder / "broken.png", "not a picture");
    EXPECT_FALSE(LoadOpenPreview(folder / "broken.png", 128, 128, preview));
    test::WriteText(folder / "page.wqd", "<Tolvex />");
    EXPECT_FALSE(LoadOpenPreview(folder / "page.wqd", 128, 128, preview));

    test::WriteText(folder / "broken.wqm", "not a document");
    ASSERT_TRUE(LoadOpenPreview(folder / "broken.wqm", 128, 128, preview));
    EXPECT_EQ(preview.width, 1);
    EXPECT_EQ(preview.height, 1);
    test::WriteText(folder / "broken.psd", "not a document");
    ASSERT_TRUE(LoadOpenPreview(folder / "broken.psd", 128, 128, preview));
    EXPECT_EQ(preview.width, 128);
    EXPECT_EQ(preview.PixelGet(0, 0).a, 255);
}

} // namespace
} // namespace kiln
