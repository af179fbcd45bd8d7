/*
 * Tests the reading of PSD files and the coding of their planes. PackRLE and the row decoder are
 * checked against bytes worked out by hand, then SetChannel's output is sent back through
 * UnPackRLE. The readers of merged images and thumbnails get files from ImageMagick and from
 * make_psd.py, including ones they have to refuse. Expected pixels come from ImageMagick's own
 * reading where it can read the file, otherwise from the formula or the picture that went into it.
 */
#include "core/fileio/psd_merged.h"
#include "core/fileio/psd_util.h"

#include "core/image/image32.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::RunCommand;
using Bytes = std::vector<uint8_t>;

// A PSD made by tests/data/pictures/make_psd.py with its key=value options.
void MakePsd(const fs::path& out, const std::string& options) {
    // The paths are quoted but the options are not, so the shell splits them at spaces into
    // separate arguments. A path inside an option must therefore hold no space.
    RunCommand(test::kPython + " " + Quoted(test::PictureData("make_psd.py")) + " " + Quoted(out) + " " +
               options);
}

Bytes Pack(const Bytes& src) {
    // The check is EXPECT rather than ASSERT because gtest's ASSERT macros return without a value
    // and do not compile in a function that returns one.
    Bytes out;
    EXPECT_TRUE(CPSDUtil::PackRLE(src.data(), src.size(), out));
    return out;
}

TEST(PsdPackBitsTest, PackedRowsAsTheFormatCodesThem) {
    // A header n below 128 means n + 1 literal bytes, one above 128 means 257 - n repeats. Here 2
    // introduces 1, 2, 3, then 0xFF repeats 3 twice, then 0 introduces the 4: the first byte of
    // the run went into the literal before it.
    EXPECT_EQ(Pack({1, 2, 3, 3, 3, 4}), (Bytes{2, 1, 2, 3, 0xFF, 3, 0, 4}));
    // PackRLE stops a packet at 125 bytes: 0x84 is 257 - 132 = 125, and 0xCF is 257 - 207 = 50,
    // together 300.
    EXPECT_EQ(Pack(Bytes(300, 9)), (Bytes{0x84, 9, 0x84, 9, 0xCF, 9}));
    Bytes distinct(130);
    for (size_t i = 0; i < distinct.size(); ++i) distinct[i] = uint8_t(i);
    Bytes coded = Pack(distinct);
    // The same limit holds for literals: a header and 125 bytes, then a header at index 126 and
    // the 5 bytes left, 132 in all.
    ASSERT_EQ(coded.size(), 132u);
    EXPECT_EQ(coded[0], 124);
    EXPECT_EQ(coded[126], 4);
    EXPECT_TRUE(Pack({}).empty());
    Bytes run;
    // PackRLERun splits at 120 instead: 0x89 is 257 - 137 = 120, twice, and 0xF7 is 257 - 247 =
    // 10.
    CPSDUtil::PackRLERun(250, 7, run);
    EXPECT_EQ(run, (Bytes{0x89, 7, 0x89, 7, 0xF7, 7}));
    run.clear();
    // A run of one cannot be a repeat, as 257 - 1 does not fit a byte, so it is coded as a literal
    // of one.
    CPSDUtil::PackRLERun(1, 5, run);
    EXPECT_EQ(run, (Bytes{0, 5}));
    EXPECT_TRUE(CPSDUtil::Check8BIM("8BIM"));
    EXPECT_FALSE(CPSDUtil::Check8BIM("8BIm"));
}

// Rows written to a file, read back through the row decoder.
bool UnpackRows(const std::vector<Bytes>& rows, int width, CImage8* plane) {
    test::TempFolder dir;
    Bytes all;
    std::vector<uint16_t> counts;
    for (const Bytes& r : rows) {
        all.insert(all.end(), r.begin(), r.end());
        counts.push_back(uint16_t(r.size()));
    }
    test::WriteBytes(dir / "rows", all);
    CFileSeek file;
    plane->Resize(width, int(rows.size()));
    return file.OpenRead(dir / "rows") && CPSDUtil::UnPackRLE(file, plane, 0, counts, 0);
}

TEST(PsdPackBitsTest, RowDecoderWantsExactRows) {
    CImage8 plane;
    ASSERT_TRUE(UnpackRows({{0x81, 9}}, 128, &plane)); // a repeat of 128 fills the row exactly
    for (int x = 0; x < 128; ++x) ASSERT_EQ(plane.PixelGet(x, 0).v, 9);
    // Three literals, the skipped byte and a repeat of two make exactly 5 pixels.
    ASSERT_TRUE(UnpackRows({{2, 1, 2, 3, 0x80, 0xFF, 4}}, 5, &plane)); // -128 is passed over
    EXPECT_EQ(plane.PixelGet(3, 0).v, 4);
    EXPECT_EQ(plane.PixelGet(4, 0).v, 4);
    // The repeat of 128 is one pixel too long for a row of 127, and below one too short for a row
    // of 129.
    EXPECT_FALSE(UnpackRows({{0x81, 9}, {0, 1}}, 127, &plane)) << "a run past the row";
    EXPECT_FALSE(UnpackRows({{0x81, 9}}, 129, &plane)) << "a row left short";
    // The header asks for 4 literals, which would fit the width, but the row's count covers only 2
    // more bytes.
    EXPECT_FALSE(UnpackRows({{3, 1, 2}}, 4, &plane)) << "a literal past its bytes";
}

// Each channel of each kind of image is written twice into one file, packed and then raw, and both
// copies are decoded and compared with the source pixels.
TEST(PsdPackBitsTest, SetChannelRoundTripsThroughUnPackRLE) {
    test::TempFolder dir;
    CImageTile32 colour;
    CImageTile8 density;
    CImageTile1 ink;
    ASSERT_TRUE(colour.Resize(300, 5) && density.Resize(300, 5) && ink.Resize(300, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 300; ++x) {
            // The values are blue, green, red, alpha. Blue changes at every column, red every 7
            // columns, green only from row to row, and alpha is constant before it starts to
            // change, so literals, short runs and long runs all occur.
            colour.PixelSet(x, y,
                            TBpp32{uint8_t(x), uint8_t(y * 40), uint8_t(x / 7), uint8_t(x < 150 ? 255 : x)});
            density.PixelSet(x, y, TBpp8{uint8_t(x % 3 ? 0 : x)});
            ink.PixelSet(x, y, TBpp1{uint8_t(x % 5 == y)});
        }
    // Rows 1..7 of columns 10..259: two rows below the image read as 0.
    const NRECT rect(10, 1, 250, 6);
    const TBpp32 inkColour = Bpp32(0xFF102030);
    for (int channel = 0; channel < 4; ++channel)
        for (int source = 0; source < 3; ++source) {
            SCOPED_TRACE("channel " + std::to_string(channel) + ", source " + std::to_string(source));
            const fs::path p = dir / "channel";
            int coded = 0, raw = 0;
            {
                CFileSeek file;
                ASSERT_TRUE(file.OpenWrite(p));
                const auto write = [&](bool rle) {
                    return source == 0   ? CPSDUtil::SetChannel(file, &colour, channel, rle, rect)
                           : source == 1 ? CPSDUtil::SetChannel(file, &density, inkColour, channel, rle, rect)
                                         : CPSDUtil::SetChannel(file, &ink, inkColour, channel, rle, rect);
                };
                // The order matters, since the reading below expects the packed copy first.
                // SetChannel returns the bytes it wrote, and for the packed copy these include the
                // table of row counts, which is why the two results add up to the file size.
                coded = write(true);
                raw = write(false);
                file.Close();
                ASSERT_FALSE(file.WriteError());
            }
            EXPECT_EQ(raw, 250 * 6);
            ASSERT_EQ(fs::file_size(p), uint64_t(coded + raw));
            CFileSeek file;
            std::vector<uint16_t> counts;
            CImage8 decoded(250, 6), plain(250, 6);
            ASSERT_TRUE(file.OpenRead(p) && CPSDUtil::ReadRLECounts(file, counts, 6));
            ASSERT_TRUE(CPSDUtil::UnPackRLE(file, &decoded, 0, counts, 0));
            // One read fills the whole plane, which relies on the rows of this 250 pixel wide
            // image lying in memory without gaps.
            ASSERT_TRUE(file.Read(plain.PixelAddressNC(0, 0), raw));
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 250; ++x) {
                    // iy runs from 1 to 6 while the images end at row 4. For rows 5 and 6 the
                    // colour image expects 0 in every channel; density and ink expect 0 only in
                    // channel 3, because their first three channels are the constant ink colour.
                    const int ix = x + 10, iy = y + 1;
                    const TBpp32 c = colour.PixelGet(ix, iy);
                    const int expected = source == 0   ? (iy >= 5        ? 0
                                                          : channel == 0 ? c.r
                                                          : channel == 1 ? c.g
                                                          : channel == 2 ? c.b
                                                                         : c.a)
                                         : channel < 3 ? (channel == 0   ? 0x10
                                                          : channel == 1 ? 0x20
                                                                         : 0x30)
                                         : iy >= 5     ? 0
                                         : source == 1 ? density.PixelGet(ix, iy).v
                                                       : 255 * ink.PixelGet(ix, iy).v;
                    ASSERT_EQ(decoded.PixelGet(x, y).v, expected) << x << "," << y;
                    ASSERT_EQ(plain.PixelGet(x, y).v, expected) << x << "," << y;
                }
        }
}

TEST(PsdChannelTest, DecodedPlanesGoIntoTheirChannels) {
    CImageTile32 img;
    CImageTile8 mask;
    ASSERT_TRUE(img.Resize(200, 2) && mask.Resize(200, 2));
    CImage8 plane(150, 2);
    for (int x = 0; x < 150; ++x) plane.PixelSet(x, 0, TBpp8{uint8_t(x)}), plane.PixelSet(x, 1, TBpp8{7});
    // A single plane becomes opaque grey, so 140 gives 0xFF8C8C8C. The image is wider than the
    // plane, and the pixels beyond column 149 are left at 0.
    CPSDUtil::GetChannel1T(&img, &plane);
    EXPECT_EQ(img.PixelGet(140, 0), Bpp32(0xFF8C8C8C));
    EXPECT_EQ(img.PixelGet(160, 0), Bpp32(0)) << "past the plane";
    CPSDUtil::GetChannel4T(&img, &plane, 1);
    // As signed 16-bit numbers 0xFFFE is -2, the layer mask, and 0xFFFF is -1, the transparency.
    // The latter turns the alpha of row 1 from 255 into 7.
    CPSDUtil::GetChannel4T(&img, &plane, 0xFFFE); // the mask changes nothing
    CPSDUtil::GetChannel2T(&img, &plane, 0xFFFF);
    EXPECT_EQ(img.PixelGet(1, 1), Bpp32(0x07070707));
    CPSDUtil::GetChannel5T(&img, &mask, &plane, 0); // cyan into alpha
    CPSDUtil::GetChannel5T(&img, &mask, &plane, 3); // black into red
    // In the CMYK form alpha already holds cyan, so the transparency plane goes into the separate
    // mask image.
    CPSDUtil::GetChannel5T(&img, &mask, &plane, 0xFFFF);
    EXPECT_EQ(img.PixelGet(9, 0), Bpp32(0x09090909));
    EXPECT_EQ(mask.PixelGet(9, 0).v, 9);
}

// ImageMagick's merged images of every mode it writes, raw and PackBits, read as ImageMagick
// reads them.
TEST(PsdMergedTest, ImageMagickFilesReadAsImageMagickReadsThem) {
    test::TempFolder dir;
    const std::string picture = "-size 150x9 -define gradient:direction=east gradient:'#1E3C5A'-'#F0A050' "
                                "-fill black -draw 'point 2,1' ";
    struct Case {
        const char* name;
        std::string args;
        int depth; // what the probe reports
    } cases[] = {
        {"RGB", picture + "-alpha off -depth 8", 32},
        {"RGBA", picture + "-alpha set -channel A -fx 'i/w' +channel -depth 8", 32},
        {"grey", picture + "-colorspace Gray -alpha off -depth 8", 8},
        {"bitmap", picture + "-threshold 50% -type Bilevel -depth 1", 1},
    };
    // All conversions run in one shell command, and the closing "true" takes the last "&&". Each
    // case adds two files, raw then RLE, so i / 2 finds the case and i % 2 the compression.
    std::string make;
    std::vector<fs::path> files;
    for (const Case& c : cases)
        for (const char* compression : {"None", "RLE"}) {
            files.push_back(dir / ("magick" + std::to_string(files.size()) + ".psd"));
            make +=
                "convert " + c.args + " -compress " + compression + " PSD:" + Quoted(files.back()) + " && ";
        }
    RunCommand(make + "true");
    // The merged image's planes as stored, not unblended from white where it is transparent.
    test::MagickRgbaFiles(files, 8, "-define psd:alpha-unblend=off");
    for (size_t i = 0; i < files.size(); ++i) {
        const Case& c = cases[i / 2];
        const fs::path& p = files[i];
        SCOPED_TRACE(std::string(c.name) + (i % 2 ? ", RLE" : ", raw"));
        int depth = 0;
        ASSERT_TRUE(CPSDUtil::CheckPSDHeader(p, &depth));
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(CPSDUtil::CheckPSDGray(p), c.depth == 8);
        // Layers follow the merged image.
        const std::string rgba = test::MagickRgbaOf(p).substr(0, 4 * 150 * 9);
        CImage32 img;
        ASSERT_TRUE(OpenPSD(p, &img));
        // A transparent picture's file says (by its negative layer count) that the colours are
        // matted on white, which ImageMagick does not do: read, they come off white all the same.
        CImage32 stored;
        ASSERT_TRUE(stored.Resize(150, 9));
        for (int k = 0; k < 150 * 9; ++k) {
            // ImageMagick gives red first and TBpp32 takes blue first, hence the offsets 2, 1, 0,
            // 3.
            const TBpp32 s{uint8_t(rgba[4 * k + 2]), uint8_t(rgba[4 * k + 1]), uint8_t(rgba[4 * k]),
                           uint8_t(rgba[4 * k + 3])};
            stored.PixelSet(k % 150, k / 150, std::string(c.name) == "RGBA" ? PSDUnmatteFromWhite(s) : s);
        }
        EXPECT_EQ(test::Rgba(img), test::Rgba(stored));
        // The reader into density and ink images is compared only for the grey and bitmap files.
        if (c.depth == 32) continue;
        CImage8 density;
        CImage1 ink;
        ASSERT_TRUE(OpenPSD(p, &density, &ink));
        ASSERT_NO_FATAL_FAILURE(test::ExpectGreyPlane(density, ink, rgba, c.depth, 150, 9));
    }
}

// ImageMagick cannot read indexed PSD files, its own included: the palette of make_psd.py maps
// index v to (v, 255 - v, 7 v).
TEST(PsdMergedTest, IndexedFilesTakeTheirPalette) {
    test::TempFolder dir;
    for (const char* compression : {"0", "1"}) {
        const fs::path p = dir / "indexed.psd";
        MakePsd(p, std::string("mode=2 channels=1 width=9 height=4 compression=") + compression);
        CImage32 img;
        ASSERT_TRUE(OpenPSD(p, &img));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x) {
                // The sum wraps at 256: x = 8, y = 3 gives 530 - 512 = 18, so red 18, green 237
                // and blue 126.
                const uint8_t v = uint8_t(40 * x + 70 * y);
                EXPECT_EQ(img.PixelGet(x, y), (TBpp32{uint8_t(7 * v), uint8_t(255 - v), v, 255}))
                    << x << "," << y;
            }
    }
}

TEST(PsdMergedTest, FilesThatAreNotReadAnswerFalse) {
    test::TempFolder dir;
    const fs::path p = dir / "refused.psd";
    RunCommand("convert -size 8x4 gradient:red-blue -colorspace CMYK -depth 8 PSD:" + Quoted(p));
    int depth = 0;
    // The header check accepts CMYK and reports 32 bits, so a true answer from it does not mean
    // that OpenPSD will read the file.
    ASSERT_TRUE(CPSDUtil::CheckPSDHeader(p, &depth));
    EXPECT_EQ(depth, 32);
    CImage32 img;
    EXPECT_FALSE(OpenPSD(p, &img)) << "CMYK";
    for (const char* options : {"version=2", "depth=16", "depth=32", "compression=2", "compression=3",
                                "width=40000", "channels=0", "mode=2 channels=2 compression=1 height=0"}) {
        // Each string departs from the script's defaults, and p is written anew each time, so no
        // setting carries over to the next.
        MakePsd(p, options);
        EXPECT_FALSE(OpenPSD(p, &img)) << options;
    }
    // The planes must fit the bytes left: raw, and PackBits at 64 times.
    MakePsd(p, "width=300 height=300 channels=3");
    std::vector<unsigned char> bytes = test::ReadBytes(p);
    // The merged image is the last section, so the missing byte belongs to its last plane. One
    // byte short of 300 * 300 * 3 is already enough for a refusal.
    bytes.resize(bytes.size() - 1);
    test::WriteBytes(p, bytes);
    EXPECT_FALSE(OpenPSD(p, &img)) << "raw plane cut";
    MakePsd(p, "width=300 height=300 channels=3 compression=1");
    bytes = test::ReadBytes(p);
    bytes.resize(bytes.size() - 300);
    test::WriteBytes(p, bytes);
    EXPECT_FALSE(OpenPSD(p, &img)) << "PackBits plane cut";
    CImage8 density;
    CImage1 ink;
    MakePsd(p, "mode=1 channels=2");
    EXPECT_FALSE(OpenPSD(p, &density, &ink)) << "two channels";
    MakePsd(p, "mode=1 channels=1");
    EXPECT_FALSE(OpenPSD(p, nullptr, &ink)) << "grey without an 8-bit image";
    EXPECT_FALSE(OpenPSD(dir / "missing.psd", &img));
}

TEST(PsdThumbTest, JpegAndRawThumbnailsOrTheChecker) {
    test::TempFolder dir;
    const fs::path jpeg = dir / "thumb.jpg", p = dir / "thumb.psd";
    RunCommand("convert -size 16x8 gradient:red-blue -quality 95 " + Quoted(jpeg));
    CImage32 expected, thumb;
    int width = 0, height = 0;

    // The size reported is that of the page, 40 x 30, not the 16 x 8 of the thumbnail.
    MakePsd(p, "width=40 height=30 thumb=jpeg:" + jpeg.string());
    // JPEG loses detail, yet the comparison can be exact because both sides go through the same
    // decoder. The temporary byte vector lives until the call has returned, so its data() stays
    // valid.
    ASSERT_TRUE(OpenJpegCallback(&expected, test::ReadBytes(jpeg).data(), int(fs::file_size(jpeg))));
    ASSERT_TRUE(OpenPSDThumb(p, &thumb, &width, &height, OpenJpegCallback));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    EXPECT_TRUE(thumb.IsSame(expected));

    MakePsd(p, "thumb=raw");
    // A raw thumbnail needs no decoder, so a null one is accepted here.
    ASSERT_TRUE(OpenPSDThumb(p, &thumb, &width, &height, nullptr));
    ASSERT_EQ(thumb.width, 2);
    EXPECT_EQ(thumb.PixelGet(0, 0), Bpp32(0xFFFF0000)); // red, green, blue as stored
    EXPECT_EQ(thumb.PixelGet(1, 0), Bpp32(0xFF00FF00));
    EXPECT_EQ(thumb.PixelGet(0, 1), Bpp32(0xFF0000FF));

    // No thumbnail, or a JPEG one without a decoder: the checker and false, with the size.
    for (const std::string& options :
         {std::string("width=7 height=5"), "width=7 height=5 thumb=jpeg:" + jpeg.string()}) {
        MakePsd(p, options);
        // Cleared so that the sizes below can come only from this call, which fills them in even
        // though it answers false.
        width = height = 0;
        EXPECT_FALSE(OpenPSDThumb(p, &thumb, &width, &height, nullptr));
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 5);
        // The checker is 128 wide with squares of 8 pixels: one step across changes the shade, a
        // step across and down brings it back.
        ASSERT_EQ(thumb.width, 128);
        EXPECT_EQ(thumb.PixelGet(0, 0), Bpp32(0xFFF0F0F0));
        EXPECT_EQ(thumb.PixelGet(8, 0), Bpp32(0xFFD0D0D0));
        EXPECT_EQ(thumb.PixelGet(8, 8), Bpp32(0xFFF0F0F0));
    }
}

} // namespace
} // namespace kiln
