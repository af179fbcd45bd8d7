#include "core/image/png_decode.h"

#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::MagickRgba;
using test::Rgba;

// What DecodePng32 should give: ImageMagick's reading at 16 bits with the high byte of each
// sample (libpng's strip keeps it; a sample of fewer bits scales the same way in both), its
// transparency from tRNS chunks included.
std::string Expected(const std::string& wide) {
    std::string out;
    for (size_t i = 0; i < wide.size(); i += 2) out += wide[i];
    return out;
}
std::string Expected(const fs::path& p) {
    return Expected(MagickRgba(p, 16));
}

// A PNG of a header claiming w x h pixels of the colour type and image data inflating to
// `zeros` zero bytes, whatever the rows would need.
void WriteHeaderAndZeros(const fs::path& p, int w, int h, int colorType, int64_t zeros) {
    test::RunCommand(test::kPython +
                     " -c '\n"
                     "import struct, sys, zlib\n"
                     "def chunk(k, d): return struct.pack(\">I\", len(d)) + k + d + struct.pack(\">I\", "
                     "zlib.crc32(k + d))\n"
                     "w, h, t, n = (int(a) for a in sys.argv[2:])\n"
                     "ihdr = struct.pack(\">IIBBBBB\", w, h, 8, t, 0, 0, 0)\n"
                     "open(sys.argv[1], \"wb\").write(b\"\\x89PNG\\r\\n\\x1a\\n\" + chunk(b\"IHDR\", ihdr) + "
                     "chunk(b\"IDAT\", zlib.compress(bytes(n))) + chunk(b\"IEND\", b\"\"))\n"
                     "' " +
                     test::Quoted(p) + " " + std::to_string(w) + " " + std::to_string(h) + " " +
                     std::to_string(colorType) + " " + std::to_string(zeros));
}

TEST(PngDecodeTest, EveryColourTypeAndDepthReadsAsImageMagickReadsIt) {
    test::TempFolder dir;
    struct Case {
        int type, depth;
        std::string flags;
        fs::path file;
    };
    std::vector<Case> cases;
    const std::vector<std::pair<int, std::vector<int>>> depths = {
        {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const auto& [type, list] : depths)
        for (int depth : list)
            for (const char* flags : {"", "interlace", "trns", "interlace,trns"}) {
                const bool trns = std::string(flags).find("trns") != std::string::npos;
                if (trns && type >= 4) continue; // no tRNS beside an alpha channel
                cases.push_back({type, depth, flags, dir / ("case" + std::to_string(cases.size()) + ".png")});
            }
    std::vector<std::string> descs;
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        descs.push_back(test::PngDesc(c.file, c.type, c.depth, 13, 9, c.flags));
        files.push_back(c.file);
    }
    test::MakePngs(descs);
    test::MagickRgbaFiles(files, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.depth) + " bits, " + c.flags);
        CPngDecoder decoder;
        ASSERT_TRUE(decoder.OpenFile(c.file));
        EXPECT_EQ(decoder.bitsPerPixel, c.type == 2 ? 24 : c.type >= 4 ? 32 : 8);
        CImage32 img;
        ASSERT_TRUE(DecodePng32(&decoder, &img, nullptr));
        ASSERT_EQ(img.width, 13);
        ASSERT_EQ(img.height, 9);
        EXPECT_EQ(Rgba(img), Expected(test::MagickRgbaOf(c.file)));
        EXPECT_EQ(decoder.transparency, c.flags.find("trns") != std::string::npos);
        EXPECT_FALSE(DecodePng32(&decoder, &img, nullptr)) << "decoded twice";
    }
}

// Transparency chunks as ImageMagick writes them: a PNG8 palette with a transparent entry, a
// grey and an RGB colour key. Alpha 0 exactly where ImageMagick reads it, into plain and tiled
// images; the density reading of the grey file stays as it is, opaque.
TEST(PngDecodeTest, TransparencyChunksOpenTransparentAsImageMagickReadsThem) {
    test::TempFolder dir;
    struct Case {
        const char* name;
        const char* args;
        int type;
        int transparent; // pixels ImageMagick reads with alpha 0
    };
    const Case cases[] = {
        {"palette", "-size 5x3 xc:none -fill red -draw 'point 1,1' -fill blue -draw 'point 3,2' PNG8:", 3,
         13},
        {"grey",
         "-size 5x3 xc:gray50 -fill white -draw 'point 1,1' -draw 'point 4,2' -transparent white "
         "-define png:color-type=0 -depth 8 PNG:",
         0, 2},
        {"rgb",
         "-size 5x3 xc:'rgb(10,200,30)' -fill 'rgb(1,2,3)' -draw 'point 2,1' -draw 'point 0,0' "
         "-transparent 'rgb(1,2,3)' -define png:color-type=2 -depth 8 PNG:",
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir / (std::string(c.name) + ".png");
        test::RunCommand(std::string("convert ") + c.args + test::Quoted(p));
        const std::string magick = MagickRgba(p);
        int transparent = 0;
        for (size_t i = 3; i < magick.size(); i += 4) transparent += magick[i] == 0;
        ASSERT_EQ(transparent, c.transparent);
        CPngDecoder plainDecoder, tiledDecoder;
        ASSERT_TRUE(plainDecoder.OpenFile(p) && tiledDecoder.OpenFile(p));
        EXPECT_EQ(plainDecoder.colorType, c.type);
        EXPECT_TRUE(plainDecoder.transparency);
        CImage32 plain;
        CImageTile32 tiled;
        ASSERT_TRUE(DecodePng32(&plainDecoder, &plain, nullptr));
        ASSERT_TRUE(DecodePng32(&tiledDecoder, &tiled, nullptr));
        for (size_t i = 0; i < magick.size(); i += 4) {
            const int x = int(i / 4 % 5), y = int(i / 4 / 5);
            EXPECT_EQ(plain.PixelGet(x, y).a, uint8_t(magick[i + 3])) << x << "," << y;
            if (magick[i + 3] != 0) {
                EXPECT_EQ(Rgba(plain).substr(i, 4), magick.substr(i, 4)) << x << "," << y;
            }
        }
        EXPECT_EQ(Rgba(tiled), Rgba(plain));
        if (c.type == 0) {
            CPngDecoder density;
            CImage8 ink;
            ASSERT_TRUE(density.OpenFile(p) && DecodePng8(&density, &ink, nullptr));
            EXPECT_EQ(ink.PixelGet(1, 1).v, 0) << "white paper, as before";
            EXPECT_EQ(ink.PixelGet(0, 0).v, 255 - 127);
        }
    }
}

// Grey and palette files into ink density; the tiled image keeps white cells without tiles.
TEST(PngDecodeTest, GreyAndPaletteFilesGiveInkDensity) {
    test::TempFolder dir;
    for (int type : {0, 3}) {
        const fs::path p = dir / "eight.png";
        test::MakePngs({test::PngDesc(p, type, 8, 200, 3)});
        const std::string rgba = MagickRgba(p);
        CPngDecoder plainDecoder, tiledDecoder;
        CImage8 plain;
        CImageTile8 tiled;
        ASSERT_TRUE(plainDecoder.OpenFile(p) && tiledDecoder.OpenFile(p));
        ASSERT_TRUE(DecodePng8(&plainDecoder, &plain, nullptr));
        ASSERT_TRUE(DecodePng8(&tiledDecoder, &tiled, nullptr));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 200; ++x) {
                const auto* c = reinterpret_cast<const uint8_t*>(rgba.data()) + 4 * (y * 200 + x);
                const int density = 255 - (c[0] + c[1] + c[2]) / 3;
                ASSERT_EQ(plain.PixelGet(x, y).v, density) << type << " " << x << "," << y;
                ASSERT_EQ(tiled.PixelGet(x, y).v, density) << type << " " << x << "," << y;
            }
    }
    // Palette entry 0 is pure red: 255 - 255 / 3.
    const fs::path red = dir / "red.png";
    test::MakePngs({test::PngDesc(red, 3, 1, 1, 1)});
    CPngDecoder decoder;
    CImage8 ink;
    ASSERT_TRUE(decoder.OpenFile(red));
    ASSERT_TRUE(DecodePng8(&decoder, &ink, nullptr));
    EXPECT_EQ(ink.PixelGet(0, 0).v, 170);

    const fs::path white = dir / "white.png";
    test::RunCommand("convert -size 300x3 xc:white -type Grayscale PNG8:" + test::Quoted(white));
    CImageTile8 paper;
    ASSERT_TRUE(decoder.OpenFile(white));
    ASSERT_TRUE(DecodePng8(&decoder, &paper, nullptr));
    EXPECT_TRUE(paper.AllocatedRect().IsNull());
}

TEST(PngDecodeTest, ColourFilesAreRefusedByTheDensityReader) {
    test::TempFolder dir;
    const fs::path p = dir / "rgb.png";
    test::MakePngs({test::PngDesc(p, 2, 8, 3, 3)});
    CPngDecoder decoder;
    ASSERT_TRUE(decoder.OpenFile(p));
    CImage8 img(2, 2);
    EXPECT_FALSE(DecodePng8(&decoder, &img, nullptr));
    EXPECT_EQ(img.width, 2);
    // The 32-bit reading of the same decoder still works, into a tiled image.
    CImageTile32 tiled;
    ASSERT_TRUE(DecodePng32(&decoder, &tiled, nullptr));
    EXPECT_EQ(Rgba(tiled), Expected(p));
}

TEST(PngDecodeTest, DamagedFilesAnswerFalse) {
    test::TempFolder dir;
    const fs::path p = dir / "bad.png";
    CPngDecoder decoder;
    EXPECT_FALSE(decoder.OpenFile(dir / "missing.png"));
    test::WriteText(p, "\x89PNG\r\n");
    EXPECT_FALSE(decoder.OpenFile(p)) << "shorter than the signature";
    test::WriteText(p, "GIF89a and more bytes");
    EXPECT_FALSE(decoder.OpenFile(p));
    CImage32 img;
    EXPECT_FALSE(DecodePng32(&decoder, &img, nullptr)) << "nothing open";

    // Image data cut short: the header opens, the rows cannot all be read.
    test::MakePngs({test::PngDesc(p, 6, 8, 40, 40, "cut=60")});
    ASSERT_TRUE(decoder.OpenFile(p));
    EXPECT_FALSE(DecodePng32(&decoder, &img, nullptr));

    // A header that claims more rows than its few bytes of data could inflate to is refused
    // before anything is allocated: 20000 x 20000 pixels from a file of a hundred bytes.
    WriteHeaderAndZeros(p, 20000, 20000, 6, 1000);
    EXPECT_FALSE(decoder.OpenFile(p));
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLVEX_COUNTS_ALLOCATIONS 1
// The sanitizers' allocator (GCC ships no header for these) tells every allocation and release:
// the bytes held at once, at most.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);
std::atomic<int64_t> heldBytes{0}, peakHeldBytes{0};
void CountAllocation(const volatile void*, size_t bytes) {
    const int64_t held = heldBytes += int64_t(bytes);
    for (int64_t peak = peakHeldBytes; held > peak && !peakHeldBytes.compare_exchange_weak(peak, held);) {
    }
}
void CountRelease(const volatile void* p) {
    heldBytes -= int64_t(__sanitizer_get_allocated_size(p));
}
#endif

// A fuzzer's 125-byte file: a 5 x 3 palette picture whose cHRM claims 32 bytes it does not have,
// so the chunk walk lands in a cut tEXt claiming 1,177,079,236 bytes. It is refused as damaged
// for a few bytes of memory, not the gigabyte the length asks for.
TEST(PngDecodeTest, ADamagedChunkLengthCostsNoMoreThanTheFile) {
    const fs::path p = fs::path(TOLVEX_TEST_DATA) / "../../fuzz/corpus/png/cut_text_chunk";
    ASSERT_EQ(fs::file_size(p), 125u);
#ifdef TOLVEX_COUNTS_ALLOCATIONS
    ASSERT_GT(__sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease), 0);
    peakHeldBytes = heldBytes = 0;
#endif
    {
        CPngDecoder decoder;
        EXPECT_FALSE(decoder.OpenFile(p));
        EXPECT_EQ(decoder.failure, PngDamaged);
    }
#ifdef TOLVEX_COUNTS_ALLOCATIONS
    EXPECT_LT(peakHeldBytes, int64_t{16} << 20);
#endif
}

// A picture wider or taller than the largest page is refused from its header, which is kept
// for the message; one at the largest size goes on to the data check.
TEST(PngDecodeTest, PicturesPastTheLargestPageAreRefusedByTheirSize) {
    test::TempFolder dir;
    const fs::path p = dir / "wide.png";
    for (const auto& [w, h, failure] : {std::tuple{40000, 3, PngTooLarge}, std::tuple{3, 32761, PngTooLarge},
                                        std::tuple{32760, 2, PngOk}}) {
        WriteHeaderAndZeros(p, w, h, 0, int64_t(w + 1) * h);
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        CPngDecoder decoder;
        EXPECT_EQ(decoder.OpenFile(p), failure == PngOk);
        EXPECT_EQ(decoder.failure, failure);
        EXPECT_EQ(decoder.headerWidth, uint32_t(w));
        EXPECT_EQ(decoder.headerHeight, uint32_t(h));
    }
}

} // namespace
} // namespace kiln
