#include "core/fileio/picture_size.h"

#include "core/base/byte_fields.h"
#include "core/base/file_path.h"
#include "core/fileio/wqd_document_info.h"
#include "core/image/png_decode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kiln {
namespace fs = std::filesystem;

namespace {

// The largest size a header may claim and still be reported; anything past it is a lie.
constexpr int64_t kLargestSide = 1 << 30;

std::string LowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return s;
}

bool ReadBytes(std::ifstream& in, uint8_t* bytes, size_t n) {
    in.read(reinterpret_cast<char*>(bytes), std::streamsize(n));
    return size_t(in.gcount()) == n;
}

bool Store(int64_t w, int64_t h, int* width, int* height) {
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return false;
    *width = int(w);
    *height = int(h);
    return true;
}

bool PngSize(const fs::path& path, int* width, int* height) {
    CPngDecoder decoder;
    if (decoder.OpenFile(path)) return Store(decoder.width, decoder.height, width, height);
    // A picture past the largest page is still a size the caller may want to name.
    if (decoder.failure == PngTooLarge)
        return Store(int64_t(decoder.headerWidth), int64_t(decoder.headerHeight), width, height);
    return false;
}

bool BmpSize(std::ifstream& in, int* width, int* height) {
    std::array<uint8_t, 26> h{};
    if (!ReadBytes(in, h.data(), h.size()) || h[0] != 'B' || h[1] != 'M') return false;
    const uint32_t infoSize = Le32(&h[14]);
    // The old core header keeps 16-bit sides; every later header 32-bit ones, height signed.
    if (infoSize == 12) return Store(Le16(&h[18]), Le16(&h[20]), width, height);
    if (infoSize < 40) return false;
    const int64_t w = int32_t(Le32(&h[18])), hh = int32_t(Le32(&h[22]));
    return Store(w, std::llabs(hh), width, height);
}

bool PsdSize(std::ifstream& in, int* width, int* height) {
    std::array<uint8_t, 22> h{};
    if (!ReadBytes(in, h.data(), h.size()) || h[0] != '8' || h[1] != 'B' || h[2] != 'P' || h[3] != 'S')
        return false;
    return Store(Be32(&h[18]), Be32(&h[14]), width, height);
}

// Walks the markers up to the first frame header, which holds the size.
bool JpegSize(std::ifstream& in, int* width, int* height) {
    uint8_t soi[2];
    if (!ReadBytes(in, soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8) return false;
    for (;;) {
        uint8_t marker[2];
        if (!ReadBytes(in, marker, 2) || marker[0] != 0xFF) return false;
        const uint8_t m = marker[1];
        if (m == 0xFF) { // fill byte: the marker follows
            in.seekg(-1, std::ios::cur);
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue; // markers without a length
        uint8_t length[2];
        if (!ReadBytes(in, length, 2) || Be16(length) < 2) return false;
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            uint8_t f[5];
            if (!ReadBytes(in, f, 5)) return false;
            return Store(Be16(&f[3]), Be16(&f[1]), width, height);
        }
        if (m == 0xD9 || m == 0xDA) return false; // the image data or its end before any frame
        in.seekg(std::streamoff(Be16(length) - 2), std::ios::cur);
        if (!in) return false;
    }
}

} // namespace

bool ReadPictureSize(const fs::path& path, int* width, int* height) {
    const std::string extension = LowerAscii(GetFileExt(GetFileName(path)).native());
    if (extension == ".png") return PngSize(path, width, height);
    if (extension == ".wqm") {
        CWQDDocumentInfo info;
        return OpenWQMDocumentInfo(path, &info) && Store(info.width, info.height, width, height);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    if (extension == ".bmp") return BmpSize(in, width, height);
    if (extension == ".psd") return PsdSize(in, width, height);
    if (extension == ".jpg" || extension == ".jpeg") return JpegSize(in, width, height);
    return false;
}

} // namespace kiln
