/*
 * Builds PNG and JPEG files that carry an ICC profile and expects the scanners to return it byte
 * for byte, or to return false and nothing when the container is damaged. Real files come from
 * libpng and cjpeg, while hand-assembled chunks and segments let a case break one detail at a
 * time. Chunks takes a PNG apart and Png assembles one, so a test can borrow libpng's header chunk
 * or move a chunk. The last two tests write files to a temporary folder and open them through
 * CMangaEngineCMS, which is expected to be enabled once it holds both a display and an RGB
 * profile.
 */
#include "core/engine/icc_profile_scan.h"

#include "core/engine/manga_engine_cms.h"
#include "tests/base/test_files.h"
#include "tests/engine/system_profiles.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>

namespace kiln {
namespace {

using Bytes = std::vector<unsigned char>;
using test::kSystemAdobeRGB;
using test::kSystemCMYK;
using test::kSystemSRGB;
using test::ReadBytes;

bool ScanPng(const Bytes& file, Bytes& profile) {
    CMemoryByteSource src(file.data(), file.size());
    return ScanPngIccProfile(src, profile);
}

bool ScanJpeg(const Bytes& file, Bytes& profile) {
    CMemoryByteSource src(file.data(), file.size());
    return ScanJpegIccProfile(src, profile);
}

// A 2 x 2 RGB picture written by libpng with the profile in its "iCCP" chunk.
Bytes PngWithProfile(const Bytes& profile) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a nonzero value, so this branch frees the
    // structs and gives up with an empty result. It must be set up before the calls below, any of
    // which may jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng refused the picture";
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            // The io pointer is the address of out given above; libpng hands over the file in
            // pieces and each is appended.
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, 2, 2, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The profile has to be set before png_write_info, which writes the chunks that precede the
    // image data.
    png_set_iCCP(png, info, "test profile", PNG_COMPRESSION_TYPE_BASE, profile.data(),
                 png_uint_32(profile.size()));
    png_write_info(png, info);
    // Two RGB pixels of 3 bytes each make a row, and both rows are the same, since the scanner has
    // no use for the picture itself.
    png_byte row[6] = {10, 20, 30, 40, 50, 60};
    png_write_row(png, row);
    png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct TChunk {
    std::string type;
    Bytes data;
};

// Starts behind the 8-byte signature and steps by 12 + n: 4 bytes of length, 4 of type, n of data
// and 4 of CRC. The 13-byte IHDR thus moves the position from 8 to 33. The CRC is not kept. Pass
// well-formed files only, because the data range is taken straight from the stored length.
std::vector<TChunk> Chunks(const Bytes& png) {
    std::vector<TChunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t n = uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          Bytes(png.begin() + at + 8, png.begin() + at + 8 + n)});
        at += 12 + n;
    }
    return chunks;
}

// The signature and the chunks, each with its true CRC.
Bytes Png(const std::vector<TChunk>& chunks) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Big-endian, as PNG stores its numbers: 300 goes out as 00 00 01 2C.
    auto put32 = [&out](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    };
    for (const TChunk& c : chunks) {
        put32(uint32_t(c.data.size()));
        out.insert(out.end(), c.type.begin(), c.type.end());
        out.insert(out.end(), c.data.begin(), c.data.end());
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.type.data()), 4);
        put32(uint32_t(crc32(crc, c.data.data(), uInt(c.data.size()))));
    }
    return out;
}

// compressBound gives the worst-case size, so the buffer cannot be too small. n goes in as the
// capacity and comes back as the bytes written, to which the result is cut.
Bytes Deflate(const Bytes& data) {
    uLongf n = compressBound(uLong(data.size()));
    Bytes out(n);
    EXPECT_EQ(compress2(out.data(), &n, data.data(), uLong(data.size()), Z_BEST_SPEED), Z_OK);
    out.resize(n);
    return out;
}

// Lays out the chunk's data as name, NUL, compression method, zlib stream. Nothing is validated,
// so that a test can ask for an empty or overlong name or for a method PNG does not define.
Bytes IccpData(const std::string& name, uint8_t method, const Bytes& stream) {
    Bytes d(name.begin(), name.end());
    d.push_back(0);
    d.push_back(method);
    d.insert(d.end(), stream.begin(), stream.end());
    return d;
}

TEST(PngProfile, LibpngsChunkComesBackByteForByteWhereverItStands) {
    const Bytes profile = ReadBytes(kSystemAdobeRGB);
    const Bytes file = PngWithProfile(profile);
    Bytes found;
    ASSERT_TRUE(ScanPng(file, found));
    EXPECT_EQ(found, profile);

    // The same chunk moved behind the image data.
    std::vector<TChunk> chunks = Chunks(file), moved;
    // The indices used below rest on this exact order, so the test stops here if libpng wrote
    // anything else.
    ASSERT_EQ(chunks.size(), 4u); // IHDR, iCCP, IDAT, IEND
    for (const TChunk& c : chunks)
        if (c.type != "iCCP") moved.push_back(c);
    // moved holds IHDR, IDAT and IEND at this point. Inserting before the last one puts the
    // profile at index 2, a place the PNG standard does not allow but the scanner is expected to
    // accept.
    moved.insert(moved.end() - 1, chunks[1]);
    ASSERT_EQ(moved[2].type, "iCCP");
    // Emptied so that the second comparison cannot pass on the first scan's result.
    found.clear();
    ASSERT_TRUE(ScanPng(Png(moved), found));
    EXPECT_EQ(found, profile);
}

TEST(PngProfile, HostileChunksYieldNoProfile) {
    const Bytes profile = ReadBytes(kSystemSRGB);
    // A header chunk from libpng keeps the rest of each file valid, leaving the profile chunk as
    // the one thing wrong.
    const TChunk ihdr = Chunks(PngWithProfile(profile))[0];
    const Bytes stream = Deflate(profile);
    // A PNG name has 1 to 79 bytes, so 80 letters push the NUL one place too far. The oversized
    // profile is all zeros and deflates to very little, which means the limit has to be applied to
    // the inflated size. The cut stream sits in a chunk whose length is correct, so the fault
    // shows only while inflating.
    struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"compression method 1", Png({ihdr, {"iCCP", IccpData("p", 1, stream)}})},
        {"no NUL in 80 bytes", Png({ihdr, {"iCCP", IccpData(std::string(80, 'n'), 0, stream)}})},
        {"empty name", Png({ihdr, {"iCCP", IccpData("", 0, stream)}})},
        {"inflates past the limit",
         Png({ihdr, {"iCCP", IccpData("p", 0, Deflate(Bytes(kIccProfileLimit + 1)))}})},
        {"cut stream", Png({ihdr, {"iCCP", IccpData("p", 0, Bytes(stream.begin(), stream.begin() + 100))}})},
    };
    // Built like the cases above but without a fault. It has no IDAT or IEND either, and its
    // successful scan at the end shows that the cases do not fail for lacking them.
    const Bytes good = Png({ihdr, {"iCCP", IccpData("p", 0, stream)}});
    for (auto& c : cases) {
        Bytes found;
        EXPECT_FALSE(ScanPng(c.file, found)) << c.what;
        EXPECT_TRUE(found.empty()) << c.what;
    }
    Bytes found;
    EXPECT_FALSE(ScanPng(Bytes(good.begin() + 1, good.end()), found)) << "no signature";
    // Lengths past the end of the file, for the profile chunk and for one before it.
    for (const size_t lengthAt : {size_t(8), size_t(8 + 12 + 13)}) {
        // Offset 8 is the first length byte of IHDR, and 8 + 12 + 13 = 33 that of iCCP. A top byte
        // of 0x7f makes a length of over two billion, still within PNG's maximum of 2^31 - 1; 0xff
        // goes beyond it.
        Bytes bad = good;
        bad[lengthAt] = 0x7f;
        EXPECT_FALSE(ScanPng(bad, found)) << lengthAt;
        bad[lengthAt] = 0xff; // beyond what PNG allows at all
        EXPECT_FALSE(ScanPng(bad, found)) << lengthAt;
    }
    EXPECT_TRUE(ScanPng(good, found));
    EXPECT_EQ(found, profile);
}

// A JPEG byte stream: start of image, the given segments, start of scan.
Bytes Jpeg(const std::vector<std::pair<uint8_t, Bytes>>& segments) {
    Bytes out = {0xFF, 0xD8};
    for (const auto& [marker, payload] : segments) {
        // The stored length counts its own two bytes but not the marker. A payload of 314 bytes is
        // written as 316, high byte first: 01 3C. A payload may therefore have at most 65533
        // bytes.
        out.insert(out.end(),
                   {0xFF, marker, uint8_t((payload.size() + 2) >> 8), uint8_t(payload.size() + 2)});
        out.insert(out.end(), payload.begin(), payload.end());
    }
    // A scan header of length 2, which is empty, followed by three bytes of scan data.
    out.insert(out.end(), {0xFF, 0xDA, 0, 2, 1, 2, 3});
    return out;
}

// The head is 14 bytes long: the 12-byte identifier with its NUL, the part's number counted from
// 1, and the number of parts.
Bytes IccPart(int sequence, int count, const Bytes& part) {
    Bytes d = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, uint8_t(sequence), uint8_t(count)};
    d.insert(d.end(), part.begin(), part.end());
    return d;
}

TEST(JpegProfile, SegmentsAreJoinedAndForeignOnesPassedOver) {
    // Different letters and lengths make a swapped, lost or shortened part show up in the
    // comparison.
    const Bytes a(300, 'a'), b(200, 'b'), c(100, 'c');
    Bytes joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    joined.insert(joined.end(), c.begin(), c.end());
    // Also stored under APP2 (0xE2), and at 16 bytes longer than the 14-byte ICC head, so it has
    // to be told apart by its identifier and not by its length.
    const Bytes mpf = {'M', 'P', 'F', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Bytes file = Jpeg({{0xE0, Bytes(14, 'j')},
                       {0xE2, mpf},
                       {0xE2, IccPart(1, 3, a)},
                       {0xE2, IccPart(2, 3, b)},
                       {0xE2, IccPart(3, 3, c)}});
    // Fill bytes before a marker.
    file.insert(file.begin() + 2, {0xFF, 0xFF});
    Bytes found;
    ASSERT_TRUE(ScanJpeg(file, found));
    EXPECT_EQ(found, joined);

    // Parts stored out of order are put back in the order of their numbers.
    found.clear();
    ASSERT_TRUE(ScanJpeg(Jpeg({{0xE2, IccPart(2, 3, b)}, {0xE2, IccPart(3, 3, c)}, {0xE2, IccPart(1, 3, a)}}),
                         found));
    EXPECT_EQ(found, joined);
}

TEST(JpegProfile, HostileSegmentsYieldNoProfile) {
    const Bytes part(50, 'p');
    const Bytes good = Jpeg({{0xE2, IccPart(1, 1, part)}});
    Bytes found;
    ASSERT_TRUE(ScanJpeg(good, found));

    // Bytes 0 to 3 are the start of image and the APP2 marker, so the length stands at 4 and 5. It
    // is 2 + 14 + 50 = 66 (00 42) and becomes 7F 42, or 32578, in a file of 77 bytes.
    Bytes pastEnd = good;
    pastEnd[4] = 0x7f; // the APP2 length
    // A length below 2 is impossible because the field counts itself.
    Bytes lengthOne = good;
    lengthOne[4] = 0, lengthOne[5] = 1;
    // Six bytes that begin like the ICC identifier and then end. The valid segment behind them
    // must not rescue the file.
    Bytes shortApp2 = Jpeg({{0xE2, Bytes{'I', 'C', 'C', '_', 'P', 'R'}}, {0xE2, IccPart(1, 1, part)}});
    Bytes noSoi(good.begin() + 2, good.end());
    // Thirty bytes reach past the 20 bytes of markers, length and head, so 10 of the 50 profile
    // bytes remain.
    Bytes cut(good.begin(), good.begin() + 30);
    for (const auto& [what, file] : {std::pair{"past the end", pastEnd},
                                     {"length 1", lengthOne},
                                     {"APP2 under its head", shortApp2},
                                     {"no start", noSoi},
                                     {"cut", cut}}) {
        found.clear();
        EXPECT_FALSE(ScanJpeg(file, found)) << what;
        EXPECT_TRUE(found.empty()) << what;
    }
}

// A valid RGB profile of about 180 KB: three long, different tone curves.
Bytes LargeRGBProfile() {
    // 30000 entries of 2 bytes for three curves make 180000 bytes. The exponents 2.0, 2.1 and 2.2
    // keep the curves distinct.
    std::vector<cmsUInt16Number> table(30000);
    cmsToneCurve* curves[3];
    for (int c = 0; c < 3; ++c) {
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = cmsUInt16Number(65535.0 * std::pow(double(i) / (table.size() - 1), 2.0 + 0.1 * c));
        // Little CMS copies the table into the curve, so the next pass may overwrite it.
        curves[c] = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(table.size()), table.data());
    }
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The profile holds its own copies of the curves, which may go before it is saved.
    for (cmsToneCurve* c : curves) cmsFreeToneCurve(c);
    cmsUInt32Number n = 0;
    // With no buffer the first call only reports the size needed; the second one writes.
    cmsSaveProfileToMem(profile, nullptr, &n);
    Bytes bytes(n);
    cmsSaveProfileToMem(profile, bytes.data(), &n);
    cmsCloseProfile(profile);
    return bytes;
}

// A 4 x 4 JPEG written by cjpeg (libjpeg-turbo), which embeds the profile through
// jpeg_write_icc_profile.
Bytes CjpegWithProfile(const test::TempFolder& folder, const Bytes& profile) {
    test::WriteBytes(folder / "profile.icc", profile);
    std::string ppm = "P6 4 4 255\n";
    // 4 x 4 pixels of 3 bytes are 48 bytes of mid grey.
    ppm.append(48, char(0x80));
    test::WriteText(folder / "in.ppm", ppm);
    test::RunCommand("cjpeg -icc '" + (folder / "profile.icc").string() + "' -outfile '" +
                     (folder / "out.jpg").string() + "' '" + (folder / "in.ppm").string() + "'");
    return ReadBytes(folder / "out.jpg");
}

// Tries each byte position instead of walking the segments, so the count does not depend on the
// logic under test. The identifier lies 4 bytes behind the marker's start, after the length, and
// the 12 bytes compared include its NUL. The loop bound keeps that read inside the file.
int CountIccSegments(const Bytes& jpeg) {
    int n = 0;
    for (size_t i = 0; i + 16 < jpeg.size(); ++i)
        n += jpeg[i] == 0xFF && jpeg[i + 1] == 0xE2 && std::memcmp(&jpeg[i + 4], "ICC_PROFILE", 12) == 0;
    return n;
}

TEST(JpegProfile, LibjpegTurbosThreeSegmentsComeBackJoinedAndOpen) {
    test::TempFolder folder;
    const Bytes profile = LargeRGBProfile();
    const Bytes file = CjpegWithProfile(folder, profile);
    // One segment has room for 65533 - 14 = 65519 profile bytes, so about 180000 bytes need three.
    ASSERT_EQ(CountIccSegments(file), 3);
    Bytes found;
    ASSERT_TRUE(ScanJpeg(file, found));
    EXPECT_EQ(found, profile);

    CMangaEngineCMS cms;
    const Bytes display = ReadBytes(kSystemSRGB);
    // Opened before the picture, so that both profiles are present when the JPEG's one is taken.
    ASSERT_TRUE(cms.OpenProfileDisp(display.data(), display.size()));
    ASSERT_TRUE(cms.OpenProfileJpeg(folder / "out.jpg"));
    EXPECT_EQ(cms.ProfileDataRGB(), profile);
    EXPECT_TRUE(cms.Enabled());
}

TEST(EmbeddedProfile, OnlyAnRgbProfileThatOpensIsTaken) {
    test::TempFolder folder;
    CMangaEngineCMS cms;
    const Bytes srgb = ReadBytes(kSystemSRGB);
    // This profile must survive each refused file below; the comparison with srgb after them
    // proves it.
    ASSERT_TRUE(cms.OpenProfileRGB(srgb.data(), srgb.size()));

    // The container is sound and the profile genuine, but its colour space is CMYK.
    test::WriteBytes(folder / "cmyk.jpg", CjpegWithProfile(folder, ReadBytes(kSystemCMYK)));
    EXPECT_FALSE(cms.OpenProfileJpeg(folder / "cmyk.jpg"));
    const TChunk ihdr = Chunks(PngWithProfile(srgb))[0];
    test::WriteBytes(folder / "method1.png", Png({ihdr, {"iCCP", IccpData("p", 1, Deflate(srgb))}}));
    EXPECT_FALSE(cms.OpenProfilePNG(folder / "method1.png"));
    // Inflates without error to 500 bytes that are no profile, so it is the opening that has to
    // refuse it.
    test::WriteBytes(folder / "junk.png", Png({ihdr, {"iCCP", IccpData("p", 0, Deflate(Bytes(500, 7)))}}));
    EXPECT_FALSE(cms.OpenProfilePNG(folder / "junk.png"));
    EXPECT_FALSE(cms.OpenProfilePNG(folder / "missing.png"));
    EXPECT_EQ(cms.ProfileDataRGB(), srgb);
    EXPECT_FALSE(cms.Enabled());

    // Without a display profile the RGB profile is taken but nothing is switched on.
    const Bytes adobe = ReadBytes(kSystemAdobeRGB);
    test::WriteBytes(folder / "adobe.png", PngWithProfile(adobe));
    EXPECT_TRUE(cms.OpenProfilePNG(folder / "adobe.png"));
    EXPECT_EQ(cms.ProfileDataRGB(), adobe);
    EXPECT_FALSE(cms.Enabled());
    ASSERT_TRUE(cms.OpenProfileDisp(srgb.data(), srgb.size()));
    // The same file again, now with a display profile present, is expected to switch colour
    // management on.
    EXPECT_TRUE(cms.OpenProfilePNG(folder / "adobe.png"));
    EXPECT_TRUE(cms.Enabled());
}

} // namespace
} // namespace kiln
