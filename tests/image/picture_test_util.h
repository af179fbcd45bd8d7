#pragma once
// Helpers for the picture reader and writer tests: pixels as ImageMagick reads a file, the same
// bytes from our images, and the fixture scripts kept under tests/data/pictures.
#include "core/image/image_size.h"
#include "core/image/image_tile.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kiln::test {

inline std::filesystem::path PictureData(const std::string& name) {
    return std::filesystem::path(TOLVEX_TEST_DATA) / "pictures" / name;
}

// Debian's own interpreter: it starts at once, where a version manager's shim on the path may
// take a second or two.
inline const std::string kPython = "/usr/bin/python3";

inline std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// R, G, B, A of every pixel, rows top to bottom, as ImageMagick reads the file; depth 16 gives
// two big-endian bytes a sample.
inline std::string MagickRgba(const std::filesystem::path& p, int depth = 8) {
    return RunCommand("convert " + Quoted(p) + " -depth " + std::to_string(depth) + " -endian MSB rgba:-");
}

// MagickRgba of many files of one folder in one ImageMagick run (a program start costs more
// than reading a small picture), each answer left beside its file with the extension ".rgba"
// in place of its own: read it with MagickRgbaOf. A file of several images (a PSD with
// layers) gives them one after the other, the first image first.
inline void MagickRgbaFiles(const std::vector<std::filesystem::path>& files, int depth = 8,
                            const std::string& options = "") {
    if (files.empty()) return;
    std::string command = "mogrify " + options + " -path " + Quoted(files.front().parent_path()) +
                          " -depth " + std::to_string(depth) + " -endian MSB -format rgba";
    for (const auto& p : files) command += " " + Quoted(p);
    RunCommand(command);
}

inline std::string MagickRgbaOf(const std::filesystem::path& file) {
    return ReadText(std::filesystem::path(file).replace_extension(".rgba"));
}

// The same bytes from a 32-bit image, plain or tiled.
template <class Image> std::string Rgba(const Image& img) {
    std::string out;
    for (int y = 0; y < ImageHeight(&img); ++y)
        for (int x = 0; x < ImageWidth(&img); ++x) {
            const TBpp32 c = img.PixelGet(x, y);
            out += {char(c.r), char(c.g), char(c.b), char(c.a)};
        }
    return out;
}

// The density plane (depth 8) or ink plane (depth 1) read from a grey picture against the grey
// bytes ImageMagick gives for it: density is 255 - grey, ink is set below grey 128.
template <class Density, class Ink>
void ExpectGreyPlane(const Density& density, const Ink& ink, const std::string& rgba, int depth, int width,
                     int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t grey = uint8_t(rgba[4 * (width * y + x)]);
            if (depth == 8)
                ASSERT_EQ(density.PixelGet(x, y).v, 255 - grey) << x << "," << y;
            else
                ASSERT_EQ(ink.PixelGet(x, y).v, grey < 128 ? 1 : 0) << x << "," << y;
        }
}

// PNGs made by tests/data/pictures/make_png.py, one for each desc "OUT:TYPE:DEPTH:W:H[:FLAGS]".
inline void MakePngs(const std::vector<std::string>& descs) {
    std::string command = kPython + " " + Quoted(PictureData("make_png.py"));
    for (const std::string& desc : descs) command += " '" + desc + "'";
    RunCommand(command);
}

inline std::string PngDesc(const std::filesystem::path& out, int type, int depth, int width, int height,
                           const std::string& flags = "") {
    return out.string() + ":" + std::to_string(type) + ":" + std::to_string(depth) + ":" +
           std::to_string(width) + ":" + std::to_string(height) + (flags.empty() ? "" : ":" + flags);
}

} // namespace kiln::test
