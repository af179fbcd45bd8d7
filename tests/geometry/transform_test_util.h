#pragma once
// Pictures and comparisons shared by the transform tests, and ImageMagick's -distort run on
// one of our images as a reference.
#include "core/image/image32.h"
#include "core/image/image_tile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiln::test {

// Opaque colours with no two neighbours alike.
inline void PaintPattern(CImageTile32& img, int w, int h) {
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.PixelSet(x, y, Bpp32(0xff000000u | uint32_t(x * 2654435 + y * 40503 + 7)));
}

// Opaque squares of side `side`, alternately dark red and light blue.
inline void PaintChecker(CImageTile32& img, int w, int h, int side) {
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.PixelSet(x, y, Bpp32((x / side + y / side) % 2 ? 0xff801010u : 0xffa0c0f0u));
}

template <class A, class B> int CountDifferent(const A& a, const B& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += !(a.PixelGet(x, y) == b.PixelGet(x, y));
    return n;
}

// Runs convert -distort method with the given control points on src (virtual pixels
// transparent, nearest pixel, no filter) into a w x h image with its origin at the source's.
inline bool ImageMagickDistort(const CImageTile32& src, const std::string& method, const std::string& points,
                               int w, int h, CImage32& out) {
    if (std::system("command -v convert > /dev/null") != 0) {
        ADD_FAILURE() << "ImageMagick's convert is required";
        return false;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("kiln_distort_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "src.rgba", std::ios::binary);
        for (int y = 0; y < src.Height(); ++y)
            for (int x = 0; x < src.Width(); ++x) {
                const TBpp32 p = src.PixelGet(x, y);
                const char rgba[4] = {char(p.r), char(p.g), char(p.b), char(p.a)};
                f.write(rgba, 4);
            }
    }
    const std::string cmd = "convert -size " + std::to_string(src.Width()) + "x" +
                            std::to_string(src.Height()) + " -depth 8 'rgba:" + (dir / "src.rgba").string() +
                            "' -virtual-pixel transparent -filter point -interpolate Nearest"
                            " -define distort:viewport=" +
                            std::to_string(w) + "x" + std::to_string(h) + "+0+0 -distort " + method + " '" +
                            points + "' -depth 8 'rgba:" + (dir / "out.rgba").string() + "'";
    bool ok = std::system(cmd.c_str()) == 0;
    std::vector<char> bytes(size_t(w) * h * 4);
    if (ok) {
        std::ifstream f(dir / "out.rgba", std::ios::binary);
        ok = bool(f.read(bytes.data(), std::streamsize(bytes.size())));
    }
    std::filesystem::remove_all(dir);
    if (!ok || !out.Resize(w, h)) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(&bytes[(size_t(y) * w + x) * 4]);
            out.PixelSetNC(x, y, TBpp32{p[2], p[1], p[0], p[3]});
        }
    return true;
}

struct Agreement {
    int bothDrawn = 0;       // opaque in both
    int coverageDiffers = 0; // drawn in one only
    int colourDiffers = 0;   // opaque in both, in another colour
};

inline Agreement Compare(const CImageTile32& ours, const CImage32& reference) {
    Agreement a;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const TBpp32 p = ours.PixelGet(x, y), q = reference.PixelGet(x, y);
            if ((p.a > 127) != (q.a > 127))
                ++a.coverageDiffers;
            else if (p.a > 127) {
                ++a.bothDrawn;
                a.colourDiffers += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        }
    return a;
}

} // namespace kiln::test
