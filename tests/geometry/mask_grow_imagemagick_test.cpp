// The grow shapes checked against ImageMagick's morphology on the same mask: its Dilate with
// the Square, Plus and Disk kernels of radius r takes the same neighbourhoods, and its edge
// pixels repeated outside the image add nothing to a maximum over a symmetric shape.
#include "base/test_files.h"
#include "core/geometry/mask_grow.h"

#include "geometry/mask_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;

void WritePgm(const fs::path& path, const test::TPlainMask& m) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << m.width << " " << m.height << "\n255\n";
    for (int v : m.v) out.put(char(v));
}

// The pixels of an 8-bit binary PGM as ImageMagick writes it (header of three fields).
test::TPlainMask ReadPgm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    test::TPlainMask m;
    int maxValue = 0;
    in >> magic >> m.width >> m.height >> maxValue;
    in.get();
    if (magic != "P5" || maxValue != 255 || m.width <= 0 || m.height <= 0) return {};
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() != size_t(m.width) * m.height) return {};
    for (unsigned char c : bytes) m.v.push_back(c);
    return m;
}

test::TPlainMask ImageMagickDilate(const fs::path& dir, const test::TPlainMask& src,
                                   const std::string& kernel) {
    const fs::path in = dir / "mask.pgm", out = dir / "grown.pgm";
    WritePgm(in, src);
    fs::remove(out);
    const std::string command =
        "convert '" + in.string() + "' -morphology Dilate " + kernel + " '" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << " (ImageMagick is required)";
    return ReadPgm(out);
}

TEST(MaskGrowImageMagickTest, SquarePlusAndDiskMatchImageMagick) {
    const test::TempFolder folder; // private: suites of several checkouts may run at once
    const fs::path& dir = folder.path();
    CImageTile8 src;
    test::MakeMask(src, 300, 260);
    const test::TPlainMask plainSrc = test::Plain(src);
    for (int r : {1, 2, 5, 17}) {
        SCOPED_TRACE("radius " + std::to_string(r));
        CImageTile8 square, cross, disc, temp;
        ExtendX(&src, &temp, r, nullptr);
        ExtendY(&temp, &square, r, nullptr);
        cross.Copy(src);
        ExtendXY(&cross, r, nullptr);
        disc.Copy(src);
        ExtendRound(&disc, r, nullptr);
        const std::string radius = std::to_string(r);
        EXPECT_TRUE(test::Plain(square) == ImageMagickDilate(dir, plainSrc, "Square:" + radius));
        EXPECT_TRUE(test::Plain(cross) == ImageMagickDilate(dir, plainSrc, "Plus:" + radius));
        EXPECT_TRUE(test::Plain(disc) == ImageMagickDilate(dir, plainSrc, "Disk:" + radius));
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace kiln
