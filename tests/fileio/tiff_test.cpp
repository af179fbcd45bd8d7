/*
 * Checks the TIFF writer and reader against outside tools and against each other. Layers with
 * computed pixels are saved, then inspected with tiffdump, tiffinfo and ImageMagick and opened
 * again. In the other direction, files from ImageMagick, tiffcp and a small script are opened and
 * compared with ImageMagick's reading or with known samples. OpenTiff reports the depth it found
 * and fills the image of that depth, so callers may pass null for the others. Files with broken
 * headers or strips must be answered with false. The tests work in temporary folders and need the
 * command-line tools installed.
 */
#include "core/fileio/tiff_open.h"
#include "core/fileio/tiff_save.h"

#include "tests/image/bmp_bytes.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::RunCommand;

// A TIFF made by tests/data/pictures/make_tiff.py with its key=value options.
void MakeTiff(const fs::path& out, const std::string& options) {
    // The options go in unquoted so that the shell splits them into separate key=value arguments.
    RunCommand(test::kPython + " " + Quoted(test::PictureData("make_tiff.py")) + " " + Quoted(out) + " " +
               options);
}

// Three layers of w x h and the bytes ImageMagick should read from our files of them.
struct Layers {
    CImageTile32 colour;
    CImageTile8 density;
    CImageTile1 ink;
    std::string rgba, grey8, grey1;

    Layers(int w, int h) {
        colour.Resize(w, h);
        density.Resize(w, h);
        ink.Resize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Column 0 has a zero alpha byte and a colour that is not white. The file has no
                // alpha, so the writer must put white there, which is why four bytes of 255 are
                // expected; dropping the alpha alone would show the colour.
                const TBpp32 c =
                    x == 0 ? Bpp32(0x00123456) : TBpp32{uint8_t(x), uint8_t(7 * y), uint8_t(x ^ y), 255};
                colour.PixelSet(x, y, c);
                rgba += x == 0 ? std::string(4, char(255))
                               : std::string{char(c.r), char(c.g), char(c.b), char(255)};
                // The sum wraps at 256 and density runs opposite to grey. At x = 100, y = 2 it is
                // 302 - 256 = 46, which ImageMagick must show as 255 - 46 = 209.
                const uint8_t d = uint8_t(3 * x + y);
                density.PixelSet(x, y, TBpp8{d});
                grey8 += std::string(3, char(255 - d)) + char(255);
                // The pattern shifts by two pixels from row to row and its period of 5 does not
                // divide 8, so a wrong row start or bit order changes the picture.
                const bool set = (x + 2 * y) % 5 == 0;
                ink.PixelSet(x, y, TBpp1{uint8_t(set)});
                grey1 += std::string(3, char(set ? 0 : 255)) + char(255);
            }
    }
};

// tiffdump's lines for the entries of the first directory: "Tag (n) TYPE (t) count<value>".
std::vector<std::string> Entries(const fs::path& p) {
    std::istringstream dump(RunCommand("tiffdump " + Quoted(p)));
    std::vector<std::string> lines;
    // Both marks are needed: the magic line has a '<' but no ") ", and the "Directory" line has a
    // ") " but no '<'.
    for (std::string line; std::getline(dump, line);)
        if (line.find(") ") != std::string::npos && line.find('<') != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST(TiffSaveTest, LayoutAsTiffdumpShowsIt) {
    test::TempFolder dir;
    Layers one(1, 1);
    const fs::path p24 = dir / "c.tif", p8 = dir / "d.tif", p1 = dir / "i.tif";
    ASSERT_TRUE(SaveTiff24(&one.colour, 600, p24, nullptr));
    ASSERT_TRUE(SaveTiff8(&one.density, 600, p8, nullptr));
    ASSERT_TRUE(SaveTiff1(&one.ink, 600, p1, nullptr));
    // The sizes follow from the layout: 8 bytes of header, 2 of entry count, 11 entries of 12 and
    // 4 for the next directory make 146. Three BitsPerSample values take 6 bytes and two
    // resolutions 16, so pixels start at 168 and three bytes of them end at 171. With one sample
    // the 6 bytes fall away: 162 + 1 = 163.
    EXPECT_EQ(fs::file_size(p24), 171u);
    EXPECT_EQ(fs::file_size(p8), 163u);
    EXPECT_EQ(fs::file_size(p1), 163u);
    // There is no RowsPerStrip entry; its default in TIFF puts the whole picture into one strip,
    // which matches the single offset and byte count.
    const std::vector<std::string> expected24 = {
        "ImageWidth (256) LONG (4) 1<1>",         "ImageLength (257) LONG (4) 1<1>",
        "BitsPerSample (258) SHORT (3) 3<8 8 8>", "Compression (259) SHORT (3) 1<1>",
        "Photometric (262) SHORT (3) 1<2>",       "StripOffsets (273) LONG (4) 1<168>",
        "SamplesPerPixel (277) SHORT (3) 1<3>",   "StripByteCounts (279) LONG (4) 1<3>",
        "XResolution (282) RATIONAL (5) 1<600>",  "YResolution (283) RATIONAL (5) 1<600>",
        "ResolutionUnit (296) SHORT (3) 1<2>",
    };
    EXPECT_EQ(Entries(p24), expected24);
    for (const fs::path& p : {p8, p1}) {
        std::vector<std::string> expected = expected24;
        expected[2] = p == p8 ? "BitsPerSample (258) SHORT (3) 1<8>" : "BitsPerSample (258) SHORT (3) 1<1>";
        // Photometric 0 means that zero is white, so density and ink are stored as they are,
        // without inversion.
        expected[4] = "Photometric (262) SHORT (3) 1<0>";
        expected[5] = "StripOffsets (273) LONG (4) 1<162>";
        expected[6] = "SamplesPerPixel (277) SHORT (3) 1<1>";
        expected[7] = "StripByteCounts (279) LONG (4) 1<1>";
        EXPECT_EQ(Entries(p), expected) << p;
    }
    // libtiff reads all three without a warning (it warns of unsorted tags) and finds the dpi.
    for (const fs::path& p : {p24, p8, p1}) {
        const std::string info = RunCommand("tiffinfo " + Quoted(p) + " 2>&1");
        EXPECT_NE(info.find("Resolution: 600, 600 pixels/inch"), std::string::npos) << info;
        // Leaving out the first letter matches "Warning" as well as "warning".
        EXPECT_EQ(info.find("arning"), std::string::npos) << info;
    }
}

TEST(TiffSaveTest, ImageMagickAndOurReaderReadWhatWasWritten) {
    test::TempFolder dir;
    Layers layers(139, 4); // a 1-bit row of 18 bytes, the last one partly used
    const fs::path p24 = dir / "c.tif", p8 = dir / "d.tif", p1 = dir / "i.tif";
    ASSERT_TRUE(SaveTiff24(&layers.colour, 350, p24, nullptr));
    ASSERT_TRUE(SaveTiff8(&layers.density, 350, p8, nullptr));
    ASSERT_TRUE(SaveTiff1(&layers.ink, 350, p1, nullptr));
    EXPECT_EQ(test::MagickRgba(p24), layers.rgba);
    EXPECT_EQ(test::MagickRgba(p8), layers.grey8);
    EXPECT_EQ(test::MagickRgba(p1), layers.grey1);
    // Rows are padded to whole bytes and no further: 18 bytes for 139 pixels, not the 20 that
    // four-byte alignment would give.
    EXPECT_EQ(fs::file_size(p1), 162u + 18 * 4);

    CImageTile32 colour;
    CImageTile8 density;
    CImageTile1 ink;
    int dpi = 0, depth = 0;
    // All three images are passed to every call. Density is compared only after the 1-bit file has
    // been opened, so the check also shows that this later call left it alone.
    ASSERT_TRUE(OpenTiff(&colour, &density, &ink, &dpi, &depth, p24, nullptr));
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(dpi, 350);
    // Column 0 comes back as opaque white, the same as ImageMagick sees it, and not as the
    // transparent pixel that was saved.
    EXPECT_EQ(test::Rgba(colour), layers.rgba);
    ASSERT_TRUE(OpenTiff(&colour, &density, &ink, &dpi, &depth, p8, nullptr));
    EXPECT_EQ(depth, 8);
    ASSERT_TRUE(OpenTiff(&colour, &density, &ink, &dpi, &depth, p1, nullptr));
    EXPECT_EQ(depth, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 139; ++x) {
            ASSERT_EQ(density.PixelGet(x, y), layers.density.PixelGet(x, y)) << x << "," << y;
            ASSERT_EQ(ink.PixelGet(x, y), layers.ink.PixelGet(x, y)) << x << "," << y;
        }
}

TEST(TiffSaveTest, FailedSaveKeepsTheOldFile) {
    test::TempFolder dir;
    Layers layers(300, 40);
    const fs::path p = dir / "keep.tif";
    test::WriteText(p, "old");
    {
        // Colour needs 300 * 40 * 3 = 36000 bytes and density 12000, both over the limit, so the
        // writes fail partway. Ink would need only 38 * 40 = 1520 and fit, so its failure is
        // brought about below by a folder that does not exist.
        test::FileSizeLimit limit(8192);
        EXPECT_FALSE(SaveTiff24(&layers.colour, 600, p, nullptr));
        EXPECT_FALSE(SaveTiff8(&layers.density, 600, p, nullptr));
    }
    EXPECT_EQ(test::ReadText(p), "old");
    EXPECT_FALSE(SaveTiff1(&layers.ink, 600, dir / "no" / "folder.tif", nullptr));
    // One entry means that no partly written file stays behind next to the old one and that the
    // missing folder was not created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// libtiff's files, as ImageMagick writes them: the directory after the pixels and strips of a
// few rows each, uncompressed and in every compression the reader takes.
TEST(TiffOpenTest, ImageMagickFilesOfEveryDepthAndCompressionReadAsImageMagickReadsThem) {
    test::TempFolder dir;
    // The gradient runs from left to right, so all rows would be alike; the black point at 3,1
    // tells them apart and shows swapped or mirrored rows.
    const std::string picture = "-size 210x90 -define gradient:direction=east gradient:'#1E3C5A'-'#F0A050' "
                                "-fill black -draw 'point 3,1' ";
    struct Case {
        std::string name;
        std::string args;
        // The depth that OpenTiff should report, not that of the file: 16-bit grey is expected as
        // 8.
        int depth;
    };
    const Case kinds[] = {
        {"24 bits", picture + "-type TrueColor -depth 8", 24},
        {"8 bits", picture + "-colorspace Gray -type Grayscale -depth 8", 8},
        {"1 bit", picture + "-threshold 50% -type Bilevel -depth 1", 1},
        {"16-bit grey", picture + "-colorspace Gray -type Grayscale -depth 16", 8},
    };
    std::vector<Case> cases;
    for (const Case& kind : kinds) {
        std::vector<std::string> compressions = {"None", "LZW", "Zip", "RLE"};
        // Group 4 codes only two-level pixels, while the horizontal predictor works on whole
        // samples, so each goes to the kinds it fits. That gives five files for each of four
        // kinds, 20 in all.
        if (kind.depth == 1)
            compressions.push_back("Group4");
        else
            compressions.push_back("LZW -define tiff:predictor=2");
        for (const std::string& compression : compressions)
            cases.push_back(
                {kind.name + ", " + compression, kind.args + " -compress " + compression, kind.depth});
    }
    std::string make;
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        files.push_back(dir / ("magick" + std::to_string(files.size()) + ".tif"));
        const std::string out = Quoted(files.back());
        const std::string one = Quoted(dir / "one_strip.tif");
        // ImageMagick writes Group 4 in one strip; libtiff's tiffcp cuts it into several.
        const bool group4 = c.args.ends_with("Group4");
        // All files are made by one shell call whose steps are joined by "&&", so a failed step
        // stops the rest. 90 rows at 16 a strip make 6 strips.
        make += "convert " + c.args + " -define tiff:rows-per-strip=16 -density 300 -units PixelsPerInch " +
                (group4 ? one + " && tiffcp -r 16 " + one + " " + out : out) + " && ";
    }
    // The closing "true" gives the last "&&" something to run.
    RunCommand(make + "true");
    // 16-bit grey as ImageMagick reads it, in its own 16 bits.
    const auto sixteen = [](const Case& c) { return c.name.starts_with("16-bit"); };
    std::vector<fs::path> files8, files16;
    for (size_t i = 0; i < files.size(); ++i) (sixteen(cases[i]) ? files16 : files8).push_back(files[i]);
    test::MagickRgbaFiles(files8);
    // The second argument asks for 16 bits a channel; the comparison below therefore steps 8 bytes
    // a pixel through these files.
    test::MagickRgbaFiles(files16, 16);
    for (size_t i = 0; i < files.size(); ++i) {
        const Case& c = cases[i];
        const fs::path& p = files[i];
        SCOPED_TRACE(c.name);
        const std::string dump = RunCommand("tiffdump " + Quoted(p));
        // These checks guard the test's own input: if the tools wrote the directory first or a
        // single strip, the cases would no longer cover what they are meant for. The space after
        // the 8 keeps an offset such as 80 from matching.
        ASSERT_EQ(dump.find("Directory 0: offset 8 "), std::string::npos) << "directory after the pixels";
        ASSERT_NE(dump.find("StripOffsets (273) LONG (4) "), std::string::npos);
        ASSERT_EQ(dump.find("StripOffsets (273) LONG (4) 1<"), std::string::npos) << "several strips";
        const std::string rgba = test::MagickRgbaOf(p);
        CImage32 colour;
        CImage8 density;
        CImage1 ink;
        int dpi = 0, depth = 0;
        ASSERT_TRUE(OpenTiff(&colour, &density, &ink, &dpi, &depth, p, nullptr));
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(dpi, 300);
        if (c.depth == 24) {
            EXPECT_EQ(test::Rgba(colour), rgba);
            continue;
        }
        if (sixteen(c)) {
            // Rounded to 8 bits: v / 257 to the nearest.
            for (int y = 0; y < 90; ++y)
                for (int x = 0; x < 210; ++x) {
                    // Four channels of two bytes, high byte first; red is enough for grey. For v =
                    // 1000, (1000 + 128) / 257 is 4, so the density must be 251. Taking just the
                    // high byte would give 3.
                    const size_t at = 8 * size_t(210 * y + x);
                    const int v = uint8_t(rgba[at]) << 8 | uint8_t(rgba[at + 1]);
                    ASSERT_EQ(density.PixelGet(x, y).v, 255 - (v + 128) / 257) << x << "," << y;
                }
            continue;
        }
        // A failed ASSERT inside the helper only returns from the helper; this wrapper ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(test::ExpectGreyPlane(density, ink, rgba, c.depth, 210, 90));
    }
}

TEST(TiffOpenTest, ResolutionPhotometricAndDepthCases) {
    test::TempFolder dir;
    struct Case {
        const char* name;
        std::string options;
        // True together with depth 0 marks a file that is accepted but whose kind of samples is
        // not loaded, such as 16-bit colour. False marks a refused file.
        bool result;
        int depth, dpi; // dpi -1: left as it was
    } cases[] = {
        {"7200 / 10 is 720 dpi", "xres=7200/10 yres=7200/10", true, 8, 720},
        {"the vertical resolution wins", "xres=300/1 yres=600/1", true, 8, 600},
        {"a zero denominator is no resolution", "xres=300/0 yres=200/0", true, 8, -1},
        {"centimetres become inches", "xres=11811/100 yres=11811/100 unit=3", true, 8, 300},
        {"no resolution", "", true, 8, -1},
        {"16-bit grey is density", "bits=16", true, 8, -1},
        {"16-bit black and white is ink", "bits=16 width=3 height=1 samples=0000ffff0000", true, 1, -1},
        {"16-bit colour is not read", "bits=16 spp=3 photometric=2", true, 0, -1},
        {"RGB with alpha is not read", "spp=4 photometric=2", true, 0, -1},
        {"several strips", "width=5 height=7 strips=2 directory=end", true, 8, -1},
        {"JPEG-compressed", "compression=7", false, 0, -1},
        {"24 bits that are not RGB", "spp=3 photometric=6", false, 0, -1},
        {"a grey palette", "photometric=3", false, 0, -1},
        {"a strip cut short", "width=5 height=7 strips=2 samples=00", false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir / "case.tif";
        MakeTiff(p, c.options);
        CImage32 colour;
        CImage8 density;
        CImage1 ink;
        // Starting at -1 separates "left alone" from a 0 written by the reader: depth must become
        // 0 for the kinds not loaded, while dpi must still be -1 where the file gives no usable
        // resolution.
        int dpi = -1, depth = -1;
        EXPECT_EQ(OpenTiff(&colour, &density, &ink, &dpi, &depth, p, nullptr), c.result);
        if (!c.result) continue;
        EXPECT_EQ(depth, c.depth);
        // For the centimetre case 118.11 * 2.54 is 299.9994, so 300 needs rounding; cutting off
        // the fraction would give 299.
        EXPECT_EQ(dpi, c.dpi);
    }

    // Black-is-zero files are inverted into ink: sample 0 (black) is density 255 and ink.
    const fs::path grey = dir / "black_is_zero.tif";
    MakeTiff(grey, "photometric=1 width=2 height=1 samples=00ff");
    CImage8 density;
    int dpi = 0, depth = 0;
    ASSERT_TRUE(OpenTiff(nullptr, &density, nullptr, &dpi, &depth, grey, nullptr));
    EXPECT_EQ(density.PixelGet(0, 0).v, 255);
    EXPECT_EQ(density.PixelGet(1, 0).v, 0);
    const fs::path bits = dir / "bilevel.tif";
    // 7f80 is 01111111 10000000. With photometric 1 a zero bit is black, so of the ten pixels only
    // 0 and 9 are ink; the last six bits are padding.
    MakeTiff(bits, "photometric=1 bits=1 width=10 height=1 samples=7f80");
    CImageTile1 ink;
    ASSERT_TRUE(OpenTiff(nullptr, nullptr, &ink, &dpi, &depth, bits, nullptr));
    for (int x = 0; x < 10; ++x) EXPECT_EQ(ink.PixelGet(x, 0).v, x == 0 || x == 9 ? 1 : 0) << x;
    // The image of the file's depth must be given.
    EXPECT_FALSE(
        OpenTiff(static_cast<CImageTile32*>(nullptr), nullptr, nullptr, &dpi, &depth, bits, nullptr));
}

TEST(TiffOpenTest, FilesLibtiffWritesThatAreNotReadAnswerFalse) {
    test::TempFolder dir;
    const std::string picture = "-size 80x70 gradient:red-blue -depth 8 ";
    // Four ways of writing a TIFF that the reader does not take: JPEG compression, one plane per
    // channel, tiles in place of strips, and big-endian byte order.
    for (const std::string& args : {picture + "-compress JPEG", picture + "-compress None -interlace Plane",
                                    picture + "-compress None -define tiff:tile-geometry=32x32",
                                    picture + "-compress None -define tiff:endian=msb"}) {
        SCOPED_TRACE(args);
        const fs::path p = dir / "refused.tif";
        RunCommand("convert " + args + " " + Quoted(p));
        CImage32 colour;
        int dpi = 0, depth = 0;
        EXPECT_FALSE(OpenTiff(&colour, nullptr, nullptr, &dpi, &depth, p, nullptr));
    }
    CImage32 colour;
    int dpi = 0, depth = 0;
    EXPECT_FALSE(OpenTiff(&colour, nullptr, nullptr, &dpi, &depth, dir / "missing.tif", nullptr));
}

// Damaged headers: each is refused before anything is allocated.
TEST(TiffOpenTest, DamagedDirectoriesAreRefused) {
    test::TempFolder dir;
    const fs::path good = dir / "good.tif";
    MakeTiff(good, "width=4 height=3");
    const std::vector<unsigned char> bytes = test::ReadBytes(good);
    // Entry i of the directory at offset 8 starts at 10 + 12 i; its value word at + 8.
    const auto entryValue = [](int i) { return size_t(10 + 12 * i + 8); };
    struct Case {
        const char* name;
        // Each function changes the bytes in place. The entry count becomes 0x7FFF, and 32767
        // entries of 12 bytes would need 393204 bytes. The height 0xFFFFFFFF and the offset
        // 0xFFFFFF00 turn into -1 and -256 if taken as signed 32-bit numbers, so they also probe
        // the range checks.
        std::function<void(std::vector<unsigned char>&)> damage;
    } cases[] = {
        {"directory past the end", [](auto& b) { test::PutLe32(b, 4, 100000); }},
        {"directory inside the header", [](auto& b) { test::PutLe32(b, 4, 2); }},
        {"more entries than the file", [](auto& b) { b[8] = 0xFF, b[9] = 0x7F; }},
        {"huge width", [&](auto& b) { test::PutLe32(b, entryValue(0), 0x7FFFFFFF); }},
        {"huge height", [&](auto& b) { test::PutLe32(b, entryValue(1), 0xFFFFFFFF); }},
        {"strip past the end", [&](auto& b) { test::PutLe32(b, entryValue(5), 0xFFFFFF00); }},
        {"zero width", [&](auto& b) { test::PutLe32(b, entryValue(0), 0); }},
        {"cut inside the pixels", [](auto& b) { b.pop_back(); }},
        {"not II", [](auto& b) { b[0] = 'M'; }},
        {"empty", [](auto& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one damage from adding to the next.
        std::vector<unsigned char> damaged = bytes;
        c.damage(damaged);
        const fs::path p = dir / "damaged.tif";
        test::WriteBytes(p, damaged);
        // Starting at 2 x 2 makes a resize visible: a refused file must leave the caller's image
        // at its old size.
        CImage8 density(2, 2);
        int dpi = 0, depth = 0;
        EXPECT_FALSE(OpenTiff(nullptr, &density, nullptr, &dpi, &depth, p, nullptr));
        EXPECT_EQ(density.width, 2);
    }
}

// A black disc on white, the monochrome page ImageMagick writes in each compression, with black as
// 1 or as 0, in either bit order, or in 16-bit samples: the same ink every time, as ImageMagick
// reads it.
TEST(TiffOpenTest, BilevelFilesOfEveryPolarityAndBitOrderReadAsTheSameInk) {
    test::TempFolder dir;
    std::vector<std::string> names;
    std::string make;
    std::vector<fs::path> files;
    const auto add = [&](const std::string& options) {
        names.push_back(options);
        files.push_back(dir / ("disc" + std::to_string(files.size()) + ".tif"));
        make += "convert -size 64x64 xc:white -fill black -draw 'circle 32,32 32,10' -monochrome " + options +
                " " + Quoted(files.back()) + " && ";
    };
    // Three compressions, two polarities and two bit orders make 12 files; the two added
    // afterwards have 16-bit samples.
    for (const char* compression : {"Group4", "None", "LZW"})
        for (const char* polarity : {"min-is-white", "min-is-black"})
            for (const char* order : {"msb", "lsb"})
                add(std::string("-depth 1 -compress ") + compression +
                    " -define quantum:polarity=" + polarity + " -define tiff:fill-order=" + order);
    // Without -depth 1 ImageMagick keeps 16 bits a sample: still only black and white.
    add("-compress None");
    add("-compress LZW");
    RunCommand(make + "true");
    test::MagickRgbaFiles(files);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string dump = RunCommand("tiffdump " + Quoted(files[i]));
        const bool sixteen = dump.find("BitsPerSample (258) SHORT (3) 1<16>") != std::string::npos;
        ASSERT_TRUE(sixteen || dump.find("BitsPerSample (258) SHORT (3) 1<1>") != std::string::npos) << dump;
        // Makes sure that ImageMagick wrote the sample size the options were chosen for, since
        // otherwise the 16-bit path would go untested without notice.
        ASSERT_EQ(sixteen, !names[i].starts_with("-depth 1"));
        CImageTile1 ink;
        int dpi = 0, depth = 0;
        ASSERT_TRUE(OpenTiff(nullptr, nullptr, &ink, &dpi, &depth, files[i], nullptr));
        EXPECT_EQ(depth, 1);
        // The disc has radius 22 around 32,32, so the centre is inside and 2,2, about 42 away, is
        // outside. These two fixed points catch swapped polarity without relying on ImageMagick's
        // reading.
        EXPECT_EQ(ink.PixelGet(32, 32).v, 1);
        EXPECT_EQ(ink.PixelGet(2, 2).v, 0);
        // There is no density image in this test, so ink fills that argument too.
        ASSERT_NO_FATAL_FAILURE(test::ExpectGreyPlane(ink, ink, test::MagickRgbaOf(files[i]), 1, 64, 64));
    }
}

// Runs of every length up to past the longest make-up code, of both colours, drawn by us as a
// PBM that ImageMagick turns into Group 4 and LZW: the long codes and the 12-bit LZW codes.
TEST(TiffOpenTest, LongAndShortRunsComeBackExactly) {
    test::TempFolder dir;
    // 5003 is 625 * 8 + 3, so a row takes 626 bytes and the last one holds three pixels. The
    // longest make-up code stands for 2560 pixels; a run of 3000 is coded as 2560 + 384 + 56.
    constexpr int kWidth = 5003, kHeight = 40, kRowBytes = (kWidth + 7) / 8;
    std::vector<unsigned char> bits(size_t(kRowBytes) * kHeight, 0);
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        // A fixed seed draws the same picture on every run. Unsigned arithmetic wraps at 32 bits
        // by definition, and the shift drops the low bits, which repeat after short periods in
        // such a generator.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int y = 0; y < kHeight; ++y) {
        bool black = next(2) == 1;
        // Short runs in the first rows, long ones (to 3000) further down.
        const uint32_t longest = y < 10 ? 8 : y < 20 ? 70 : 3000;
        // Only the inner loop moves x. A run of length 0 just flips the colour, so its neighbours
        // join into one run that can be longer than the limit for the row.
        for (int x = 0; x < kWidth; black = !black) {
            const int run = int(next(longest + 1));
            for (int k = 0; k < run && x < kWidth; ++k, ++x)
                if (black) bits[size_t(y) * kRowBytes + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    // Binary PBM has 1 for black, the leftmost pixel in the top bit and rows padded to whole
    // bytes. The bits array is built the same way and can follow the header unchanged: pixel 10 is
    // bit 0x20 of byte 1 in its row.
    const std::string header = "P4\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
    std::vector<unsigned char> pbm(header.begin(), header.end());
    pbm.insert(pbm.end(), bits.begin(), bits.end());
    test::WriteBytes(dir / "runs.pbm", pbm);
    for (const char* compression : {"Group4", "LZW", "Zip", "RLE"}) {
        SCOPED_TRACE(compression);
        const fs::path p = dir / (std::string(compression) + ".tif");
        RunCommand("convert " + Quoted(dir / "runs.pbm") + " -compress " + compression + " " + Quoted(p));
        CImage1 ink;
        int dpi = 0, depth = 0;
        ASSERT_TRUE(OpenTiff(nullptr, nullptr, &ink, &dpi, &depth, p, nullptr));
        ASSERT_EQ(depth, 1);
        ASSERT_EQ(ink.width, kWidth);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(ink.PixelGet(x, y).v, (bits[size_t(y) * kRowBytes + x / 8] >> (7 - x % 8)) & 1)
                    << x << "," << y;
    }
}

// Compressed strips that lie: damaged, cut short, or claiming more rows than their bytes make.
TEST(TiffOpenTest, DamagedCompressedStripsAreRefused) {
    test::TempFolder dir;
    struct Case {
        const char* name;
        std::string file; // ImageMagick's disc in a compression, or make_tiff.py options
        std::function<void(std::vector<unsigned char>&)> damage;
        bool result;
    };
    const auto overwrite = [](unsigned char value) {
        // Bytes 8 to 19 are the start of the first strip, because ImageMagick's files have the
        // pixels right after the 8-byte header. Header and directory stay valid, so the failure
        // must come from the decoder.
        return [value](std::vector<unsigned char>& b) { std::fill(b.begin() + 8, b.begin() + 20, value); };
    };
    const auto none = [](std::vector<unsigned char>&) {};
    // In Group 4 a single 1 bit repeats the row above, and the first row refers to an all-white
    // one. So ffff codes exactly 16 white rows: height 16 passes, 17 lacks a bit. The LZW bytes
    // 8000 hold the 9-bit clear code 256 and then 7 bits, too few for another code. The bytes 0001
    // give 256 only when read from the low bit up, which is the old order.
    const Case cases[] = {
        {"Group 4 of no codes", "Group4", overwrite(0x00), false},
        {"Group 4 asking for the uncompressed mode", "Group4", overwrite(0x02), false},
        {"Group 4 ending inside a row", "make width=64 height=3 bits=1 compression=4 samples=20", none,
         false},
        {"LZW of codes not yet made", "LZW", overwrite(0xFF), false},
        {"LZW ending before its rows", "make width=8 height=8 compression=5 samples=8000", none, false},
        {"LZW of the old bit order", "make width=2 height=1 compression=5 samples=000140ff", none, false},
        {"Deflate damaged", "Zip", overwrite(0x55), false},
        {"a white Group 4 page, a bit a row", "make width=64 height=16 bits=1 compression=4 samples=ffff",
         none, true},
        {"Group 4 claiming more rows than its bits",
         "make width=64 height=17 bits=1 compression=4 samples=ffff", none, false},
        {"Group 4 of 8-bit samples", "make width=8 height=8 compression=4 samples=ffffffffffffffff", none,
         false},
        {"LZW claiming a huge picture", "make width=60000 height=60000 compression=5 samples=8000", none,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir / "damaged.tif";
        // The prefix "make " picks the script, and substr(5) cuts it off; other entries name an
        // ImageMagick compression for the disc.
        if (c.file.starts_with("make "))
            MakeTiff(p, c.file.substr(5));
        else
            RunCommand(
                "convert -size 64x64 xc:white -fill black -draw 'circle 32,32 32,10' -monochrome -depth 1 "
                "-compress " +
                c.file + " " + Quoted(p));
        std::vector<unsigned char> bytes = test::ReadBytes(p);
        c.damage(bytes);
        test::WriteBytes(p, bytes);
        CImage1 ink(2, 2);
        int dpi = 0, depth = 0;
        EXPECT_EQ(OpenTiff(nullptr, nullptr, &ink, &dpi, &depth, p, nullptr), c.result);
        if (c.result) {
            // The bounds 64 x 16 belong to the white page, the only case expected to succeed;
            // another such case would need its own size and pixels here.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 64; ++x) ASSERT_EQ(ink.PixelGet(x, y).v, 0) << x << "," << y;
        }
    }
}

} // namespace
} // namespace kiln
