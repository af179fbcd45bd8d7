/*
 * Checks OpenBitmapDIB, which reads a BMP file into a 32-bit image. Files that ImageMagick can
 * write are compared with ImageMagick's own reading, the others with pixels worked out by hand.
 * The last test covers unreadable files and a failed allocation, whose warning goes to a recorder
 * put in place of the system services.
 */
#include "core/image/bitmap_dib.h"

#include "core/base/system_services.h"
#include "core/image/image32.h"
#include "tests/image/bmp_bytes.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// ImageMagick's reading with every pixel made opaque, as the loader gives it.
std::string OpaqueRgba(const fs::path& p) {
    std::string rgba = test::MagickRgbaOf(p);
    // Alpha is the last of the four bytes of a pixel, so the loop starts at 3 and steps by 4.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = char(255);
    return rgba;
}

// Every bitmap form ImageMagick writes, read as ImageMagick reads it.
TEST(BitmapDibTest, EveryFormReadsAsImageMagickReadsIt) {
    test::TempFolder dir;
    // At 21 pixels a row needs fill at each depth below 32 bits: 3 bytes and 1 of fill at 1 bit,
    // 63 and 1 at 24 bits.
    const std::string picture =
        "-size 21x7 -define gradient:direction=east gradient:'#1E3C5A'-'#F0A050' -fill '#C00000' "
        "-draw 'point 2,1' ";
    struct Case {
        const char* name;
        std::string args, format;
    } cases[] = {
        {"1 bit", picture + "-threshold 50% -type Bilevel -compress None", "BMP3"},
        {"4 bits", picture + "+dither -colors 9 -type Palette -compress None", "BMP3"},
        {"4 bits, OS/2 core header", picture + "+dither -colors 9 -type Palette", "BMP2"},
        {"8 bits, RLE8", picture + "+dither -colors 40 -type Palette -compress RLE", "BMP3"},
        {"8 bits, V5 header", picture + "+dither -colors 40 -type Palette -compress None", "BMP"},
        {"16 bits, 5-6-5", picture + "-define bmp:subtype=RGB565", "BMP"},
        {"16 bits, 5-5-5", picture + "-define bmp:subtype=RGB555", "BMP"},
        {"24 bits", picture + "-type TrueColor", "BMP3"},
        {"32 bits with alpha", picture + "-alpha set -channel A -fx 'i/w' +channel", "BMP"},
    };
    // One shell run makes all the files. The first command that fails ends the chain, and the
    // closing true gives the last && something to join.
    std::string make;
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        files.push_back(dir / ("form" + std::to_string(files.size()) + ".bmp"));
        make += "convert " + c.args + " " + c.format + ":" + test::Quoted(files.back()) + " && ";
    }
    test::RunCommand(make + "true");
    test::MagickRgbaFiles(files);
    for (size_t i = 0; i < files.size(); ++i) {
        const Case& c = cases[i];
        const fs::path& p = files[i];
        SCOPED_TRACE(c.name);
        CImage32 img;
        ASSERT_TRUE(OpenBitmapDIB(&img, p));
        ASSERT_EQ(img.width, 21);
        ASSERT_EQ(img.height, 7);
        EXPECT_EQ(test::Rgba(img), OpaqueRgba(p));
    }
}

// Forms ImageMagick does not write: top-down rows and RLE4 with runs, a jump and literals.
TEST(BitmapDibTest, TopDownRowsAndRle4) {
    test::TempFolder dir;
    test::TBmpLayout layout;
    layout.width = 3;
    // A negative height means that the rows are stored from the top down; the picture has two
    // rows.
    layout.height = -2;
    layout.palette = {0x102030, 0x405060, 0x708090};
    layout.indexes = {0, 1, 2, 2, 1, 0};
    const fs::path topDown = dir / "top_down.bmp";
    test::WriteBytes(topDown, test::BmpBytes(layout));
    CImage32 img;
    ASSERT_TRUE(OpenBitmapDIB(&img, topDown));
    // Pixel (0, 0) is index 0 and pixel (0, 1) is the fourth index, 2. If the sign of the height
    // were ignored, the two colours would change places.
    EXPECT_EQ(img.PixelGet(0, 0), Bpp32(0xFF102030));
    EXPECT_EQ(img.PixelGet(0, 1), Bpp32(0xFF708090));

    // 6 x 3, bottom row: a run 0, 1, 0, then literals 2, 3, 1; the line end, a jump to x 1 of the
    // top row, a run of 3s and the end of the bitmap; the middle row stays index 0.
    std::vector<unsigned char> bmp(118);
    // The 118 bytes are 14 of file header, 40 of information header and 64 for 16 palette entries;
    // the run-length code is appended behind them.
    bmp[0] = 'B', bmp[1] = 'M';
    test::PutLe32(bmp, test::kBmpPixelOffset, 118);
    test::PutLe32(bmp, test::kBmpHeaderSize, 40);
    test::PutLe32(bmp, test::kBmpWidth, 6);
    test::PutLe32(bmp, test::kBmpHeight, 3);
    bmp[26] = 1;
    bmp[test::kBmpBitCount] = 4;
    test::PutLe32(bmp, test::kBmpCompression, 2); // RLE4
    test::PutLe32(bmp, test::kBmpColorsUsed, 4);
    const uint32_t colours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
    // An entry is stored as blue, green, red and a zero byte, so a little-endian number reads
    // 0xRRGGBB and index 1 is blue.
    for (int i = 0; i < 4; ++i) test::PutLe32(bmp, 54 + 4 * i, colours[i]);
    // The pair 3, 0x01 is the run of three; 0, 3 announces three literals, held in 0x23 0x10; 0, 0
    // ends the line; 0, 2, 1, 1 jumps one right and one up; 5, 0x33 is the run of 3s; 0, 1 ends
    // the bitmap.
    const unsigned char code[] = {3, 0x01, 0, 3, 0x23, 0x10, 0, 0, 0, 2, 1, 1, 5, 0x33, 0, 1};
    bmp.insert(bmp.end(), std::begin(code), std::end(code));
    const fs::path rle4 = dir / "rle4.bmp";
    test::WriteBytes(rle4, bmp);
    ASSERT_TRUE(OpenBitmapDIB(&img, rle4));
    // Listed from the top row down, the reverse of the order in the file. Pixels the code skips
    // are opaque black, the colour of index 0.
    const uint32_t expected[3][6] = {
        {0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
        {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000},
        {0xFF000000, 0xFF0000FF, 0xFF000000, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(img.PixelGet(x, y), Bpp32(expected[y][x])) << x << "," << y;
}

// Takes the place of the system dialogs: it keeps the text and type of the last message and
// answers OK at once, so no test waits for a user. The other services return nothing.
class CMessageRecorder : public CSystemServices {
public:
    std::wstring text;
    TDialogType type = DT_None;
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& t, TDialogType ty,
                             TDialogButton) override {
        text = t;
        type = ty;
        return DA_OK;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    fs::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }
};

TEST(BitmapDibTest, UnreadableFilesAndMissingMemoryAnswerFalse) {
    test::TempFolder dir;
    CImage32 img;
    EXPECT_FALSE(OpenBitmapDIB(&img, dir / "missing.bmp"));
    const fs::path p = dir / "bad.bmp";
    // The file has the BM mark but ends before an information header could follow.
    test::WriteText(p, "BM and nothing");
    EXPECT_FALSE(OpenBitmapDIB(&img, p));

    // A destination that cannot be allocated: the warning with the size, and false.
    const fs::path big = dir / "big.bmp";
    // 1024 x 1024 pixels of 4 bytes are 4 MB, the size the warning has to name.
    test::RunCommand("convert -size 1024x1024 xc:white -type TrueColor BMP3:" + test::Quoted(big));
    CMessageRecorder recorder;
    // The recorder is a local object, so the services are set back to null below, before it goes
    // out of scope.
    NSetSystemServices(&recorder);
    // Set right before the open so that the failure hits the destination image, and cleared
    // afterwards so that no later test inherits it.
    NImageMallocFailNext(1);
    EXPECT_FALSE(OpenBitmapDIB(&img, big));
    NImageMallocFailNext(0);
    NSetSystemServices(nullptr);
    EXPECT_EQ(recorder.text, L"Not enough memory\n\n4 MB");
    EXPECT_EQ(recorder.type, DT_Warning);
}

} // namespace
} // namespace kiln
