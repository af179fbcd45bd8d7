#include "core/fileio/jpeg_load.h"
#include "core/fileio/jpeg_save.h"

#include "core/base/system_services.h"
#include "core/image/image32.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::RunCommand;

// The pixels of a binary PPM or PGM as R, G, B, A with alpha 255.
std::string PnmRgba(const std::string& pnm) {
    std::istringstream in(pnm);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    in.get();
    const std::string data = pnm.substr(size_t(in.tellg()));
    std::string out;
    const int channels = magic == "P6" ? 3 : 1;
    for (size_t i = 0; i + channels <= data.size(); i += channels)
        out += channels == 3 ? std::string{data[i], data[i + 1], data[i + 2], char(255)}
                             : std::string{data[i], data[i], data[i], char(255)};
    return out;
}

// A picture with detail in every channel, as a PPM for cjpeg.
fs::path Source(const test::TempFolder& dir) {
    const fs::path p = dir / "source.ppm";
    RunCommand("convert -size 61x37 -define gradient:direction=east gradient:'#1E3C5A'-'#F0A050' "
               "-fill '#C02040' -draw 'circle 30,18 40,22' -fill '#20E0A0' -draw 'line 0,0 60,36' -depth 8 " +
               Quoted(p));
    return p;
}

TEST(JpegLoadTest, DecodesAsDjpegDoesByteForByte) {
    test::TempFolder dir;
    const fs::path source = Source(dir);
    for (const char* options : {"-quality 85", "-sample 1x1 -quality 95", "-progressive", "-grayscale",
                                "-restart 1 -optimize", "-sample 2x1 -quality 70", "-arithmetic"}) {
        SCOPED_TRACE(options);
        const fs::path p = dir / "case.jpg";
        RunCommand("cjpeg " + std::string(options) + " -outfile " + Quoted(p) + " " + Quoted(source));
        CImage32 img;
        ASSERT_TRUE(LoadJpeg(&img, p));
        ASSERT_EQ(img.width, 61);
        ASSERT_EQ(img.height, 37);
        EXPECT_EQ(test::Rgba(img), PnmRgba(RunCommand("djpeg -pnm " + Quoted(p))));
    }
}

TEST(JpegSaveTest, QualityDefaultsAndPixelsAsOtherToolsSeeThem) {
    test::TempFolder dir;
    CImage32 img;
    ASSERT_TRUE(LoadJpeg(&img, [&] {
        const fs::path p = dir / "from.jpg";
        RunCommand("cjpeg -sample 1x1 -quality 100 -outfile " + Quoted(p) + " " + Quoted(Source(dir)));
        return p;
    }()));
    img.Fill(0, 0, 16, 16, Bpp32(0x00FF0000)); // fully transparent red stays red
    const fs::path p = dir / "saved.jpg";
    ASSERT_TRUE(SaveJpeg(&img, p, 90));
    EXPECT_EQ(RunCommand("identify -format '%Q %[jpeg:sampling-factor] %[interlace]' " + Quoted(p)),
              "90 2x2,1x1,1x1 None");
    CImage32 back;
    ASSERT_TRUE(LoadJpeg(&back, p));
    EXPECT_EQ(test::Rgba(back), PnmRgba(RunCommand("djpeg -pnm " + Quoted(p))));
    const TBpp32 red = back.PixelGet(4, 4);
    EXPECT_GE(red.r, 250);
    EXPECT_LE(red.g + red.b, 10);
    // ImageMagick's reading is the picture within the loss of the coding.
    const std::string seen = test::MagickRgba(p), sent = test::Rgba(img);
    ASSERT_EQ(seen.size(), sent.size());
    double error = 0;
    for (size_t i = 0; i < seen.size(); ++i)
        if (i % 4 != 3) error += std::abs(int(uint8_t(seen[i])) - int(uint8_t(sent[i])));
    EXPECT_LT(error / (3.0 * img.width * img.height), 8.0);
    // cjpeg at the same quality makes the same file from the same red, green and blue.
    std::string ppm = "P6\n" + std::to_string(img.width) + " " + std::to_string(img.height) + "\n255\n";
    for (size_t i = 0; i < sent.size(); ++i)
        if (i % 4 != 3) ppm += sent[i];
    test::WriteText(dir / "sent.ppm", ppm);
    EXPECT_EQ(RunCommand("cjpeg -quality 90 " + Quoted(dir / "sent.ppm")), test::ReadText(p));

    uint8_t* block = nullptr;
    size_t length = 0;
    ASSERT_TRUE(SaveJpegStream(&img, 90, &block, &length));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), length), test::ReadText(p));
    CImage32 streamed;
    EXPECT_TRUE(LoadJpegStream(&streamed, block, length));
    EXPECT_TRUE(streamed.IsSame(back));
    std::free(block);
}

TEST(JpegSaveTest, FailedSaveKeepsTheOldFile) {
    test::TempFolder dir;
    CImage32 img(300, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            img.PixelSet(x, y, TBpp32{uint8_t(x * y), uint8_t(x ^ y), uint8_t(x + y), 255});
    const fs::path p = dir / "keep.jpg";
    test::WriteText(p, "old");
    {
        test::FileSizeLimit limit(4096);
        EXPECT_FALSE(SaveJpeg(&img, p, 90));
    }
    EXPECT_EQ(test::ReadText(p), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(SaveJpeg(&img, dir / "no" / "folder.jpg", 90));
    EXPECT_FALSE(SaveJpeg(nullptr, p, 90));
    CImage32 huge(70000, 1); // wider than JPEG allows
    uint8_t* block = nullptr;
    size_t length = 0;
    EXPECT_FALSE(SaveJpegStream(&huge, 90, &block, &length));
    EXPECT_EQ(block, nullptr);
}

class CMessageRecorder : public CSystemServices {
public:
    std::wstring text;
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& t, TDialogType,
                             TDialogButton) override {
        text = t;
        return DA_OK;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    fs::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }
};

TEST(JpegLoadTest, FilesThatCannotBeReadAnswerFalse) {
    test::TempFolder dir;
    const fs::path source = Source(dir);
    CImage32 img;
    EXPECT_FALSE(LoadJpeg(&img, dir / "missing.jpg"));
    const fs::path garbage = dir / "garbage.jpg";
    test::WriteText(garbage, "not a JPEG at all");
    EXPECT_FALSE(LoadJpeg(&img, garbage));

    const fs::path cmyk = dir / "cmyk.jpg";
    RunCommand("convert " + Quoted(source) + " -colorspace CMYK " + Quoted(cmyk));
    EXPECT_FALSE(LoadJpeg(&img, cmyk));

    // Cut in the middle of the coded data, baseline and progressive: pixels are lost.
    for (const char* options : {"", "-progressive"}) {
        const fs::path whole = dir / "whole.jpg";
        RunCommand("cjpeg " + std::string(options) + " -outfile " + Quoted(whole) + " " + Quoted(source));
        std::vector<unsigned char> bytes = test::ReadBytes(whole);
        bytes.resize(bytes.size() * 2 / 3);
        const fs::path cut = dir / "cut.jpg";
        test::WriteBytes(cut, bytes);
        EXPECT_FALSE(LoadJpeg(&img, cut)) << options;
    }

    // A header that claims 65000 x 65000 pixels for a file of a few hundred bytes.
    const fs::path small = dir / "small.jpg";
    RunCommand("convert -size 8x8 xc:gray " + Quoted(small));
    std::vector<unsigned char> bytes = test::ReadBytes(small);
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) // start of frame: height and width at + 5
            for (size_t k : {i + 5, i + 7}) bytes[k] = 0xFD, bytes[k + 1] = 0xE8;
    test::WriteBytes(small, bytes);
    EXPECT_FALSE(LoadJpeg(&img, small));

    // A destination that cannot be allocated: the warning with the size, and false.
    CMessageRecorder recorder;
    NSetSystemServices(&recorder);
    NImageMallocFailNext(1);
    CImage32 fresh;
    EXPECT_FALSE(LoadJpeg(&fresh, dir / "whole.jpg"));
    NImageMallocFailNext(0);
    NSetSystemServices(nullptr);
    EXPECT_EQ(recorder.text, L"Not enough memory\n\n0 MB");
}

// libjpeg takes a repeated scan with only a warning; a file of hundreds of them is refused
// before it costs hundreds of passes over the picture.
TEST(JpegLoadTest, ScanCountIsLimited) {
    test::TempFolder dir;
    const fs::path source = Source(dir), progressive = dir / "progressive.jpg";
    RunCommand("cjpeg -progressive -outfile " + Quoted(progressive) + " " + Quoted(source));
    for (int copies : {100, 600}) {
        const fs::path p = dir / ("scans" + std::to_string(copies) + ".jpg");
        // Copies of the second scan (the first AC scan of the luma), each taken again in full.
        RunCommand(test::kPython +
                   " -c '\n"
                   "import sys\n"
                   "d = open(sys.argv[1], \"rb\").read()\n"
                   "at = [i for i in range(len(d) - 1) if d[i:i + 2] == b\"\\xff\\xda\"]\n"
                   "scan = d[at[1]:at[2]]\n"
                   "open(sys.argv[2], \"wb\").write(d[:at[2]] + scan * int(sys.argv[3]) + d[at[2]:])\n"
                   "' " +
                   Quoted(progressive) + " " + Quoted(p) + " " + std::to_string(copies));
        CImage32 img;
        EXPECT_EQ(LoadJpeg(&img, p), copies < 500) << copies;
    }
}

} // namespace
} // namespace kiln
