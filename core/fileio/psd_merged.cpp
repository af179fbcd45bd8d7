#include "core/fileio/psd_merged.h"

#include "core/base/bit_ops.h"
#include "core/base/byte_fields.h"
#include "core/fileio/jpeg_load.h"
#include "core/fileio/psd_util.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kThumbnailResource = 1036;

bool ReadBe32(CFileSeek& file, uint32_t* v) {
    uint8_t b[4];
    if (!file.Read(b, 4)) return false;
    *v = Be32(b);
    return true;
}

// Everything before the planes of the merged image, checked.
struct TMerged {
    TPSDHeader h;
    uint8_t palette[kPSDPaletteBytes] = {}; // indexed files
    bool packBits = false;
    uint64_t rowBytes = 0;
    uint64_t fileSize = 0;
    // The layer count is stored negative: the first alpha channel is the picture's transparency
    // and the colours are matted on white.
    bool matted = false;
};

// Moves past the layer and mask section, noting whether its layer count is negative.
bool ReadLayerSection(CFileSeek& file, TMerged* m) {
    uint32_t length = 0;
    if (!ReadBe32(file, &length) || file.Position() + length > m->fileSize) return false;
    const uint64_t end = file.Position() + length;
    uint8_t info[6]; // the layer info's length and its layer count
    if (length >= sizeof info) {
        if (!file.Read(info, sizeof info)) return false;
        m->matted = Be32(info) >= 2 && int16_t(Be16(info + 4)) < 0;
    }
    return file.Seek(int64_t(end) - int64_t(file.Position()));
}

bool OpenMerged(CFileSeek& file, const fs::path& path, TMerged* m) {
    std::error_code ec;
    m->fileSize = fs::file_size(path, ec);
    if (ec || !file.OpenRead(path) || !CPSDUtil::ReadHeader(file, &m->h)) return false;
    // Bitmap files have one bit a pixel, the others must have 8 bits a channel.
    if (m->h.depth != (m->h.mode == PSDBitmap ? 1 : 8)) return false;
    uint32_t colourData = 0;
    if (!ReadBe32(file, &colourData) || file.Position() + colourData > m->fileSize) return false;
    // An indexed picture without its whole colour table would be a guess.
    if (m->h.mode == PSDIndexed && colourData < kPSDPaletteBytes) return false;
    const uint32_t palette = m->h.mode == PSDIndexed ? kPSDPaletteBytes : 0;
    if ((palette && !file.Read(m->palette, palette)) ||
        (colourData > palette && !file.Seek(colourData - palette)))
        return false;
    if (!CPSDUtil::SkipSection(file, m->fileSize) || !ReadLayerSection(file, m)) return false;
    uint8_t compression[2];
    if (!file.Read(compression, 2) || compression[0] != 0 || compression[1] > 1) return false; // ZIP: 2, 3
    m->packBits = compression[1] == 1;
    m->rowBytes = m->h.mode == PSDBitmap ? (uint64_t(m->h.width) + 7) / 8 : m->h.width;
    return file.Position() <= m->fileSize;
}

// The planes that will be read fit the bytes left; asked before any image is sized.
bool PlanesFit(const CFileSeek& file, const TMerged& m, int used) {
    return CPSDUtil::PlanesFit(m.h, m.packBits ? 1 : 0, used, m.fileSize - file.Position());
}

// Reads the first `used` planes in order and hands each to take(channel, plane); the planes
// must fit the bytes left before anything is allocated.
template <class Take> bool ReadPlanes(CFileSeek& file, const TMerged& m, int used, Take take) {
    const uint64_t planeBytes = m.rowBytes * m.h.height;
    if (!PlanesFit(file, m, used)) return false;
    if (m.packBits) {
        const uint64_t counts = 2 * uint64_t(m.h.channels) * m.h.height; // row byte counts, not needed
        if (counts > m.fileSize - file.Position() || !file.Seek(int64_t(counts))) return false;
    }
    CImage8 plane;
    if (used > 0 && !plane.Resize(int(m.rowBytes), int(m.h.height))) return false;
    for (int c = 0; c < used; ++c) {
        const bool read = m.packBits ? CPSDUtil::UnPackRLE_Old(file, &plane, int64_t(planeBytes))
                                     : file.Read(plane.PixelAddressNC(0, 0), int64_t(planeBytes));
        if (!read) return false;
        take(c, plane);
    }
    return true;
}

const uint8_t* PlaneRow(const CImage8& plane, int y) {
    return reinterpret_cast<const uint8_t*>(plane.PixelAddressNC(0, y));
}

} // namespace

bool OpenPSD(const fs::path& path, CImage32* img) {
    CFileSeek file;
    TMerged m;
    if (!img || !OpenMerged(file, path, &m) || m.h.mode > PSDRgb) return false;
    const int channels = m.h.channels, mode = m.h.mode;
    const int used = mode == PSDRgb                        ? std::min(channels, 4)
                     : mode == PSDGrey                     ? std::min(channels, 2)
                     : mode == PSDIndexed || channels == 1 ? 1
                                                           : 0; // a bitmap with more channels stays white
    const int w = int(m.h.width), h = int(m.h.height);
    // Even a bitmap whose planes are left unread must hold one: a few bytes may not size a page.
    if (!PlanesFit(file, m, std::max(used, 1)) || !img->Resize(w, h)) return false;
    img->Fill(Bpp32(0xFFFFFFFF));
    const bool read = ReadPlanes(file, m, used, [&](int c, const CImage8& plane) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* v = PlaneRow(plane, y);
            TBpp32* out = img->PixelAddressNC(0, y);
            for (int x = 0; x < w; ++x) {
                TBpp32& p = out[x];
                if (mode == PSDBitmap)
                    p = (v[x >> 3] >> (7 - (x & 7))) & 1 ? Bpp32(0xFF000000) : Bpp32(0xFFFFFFFF);
                else if (mode == PSDIndexed)
                    p = PSDPaletteColour(m.palette, v[x]);
                else if (mode == PSDGrey && c == 0)
                    p.r = p.g = p.b = v[x];
                else
                    (c == 0 ? p.r : c == 1 && mode == PSDRgb ? p.g : c == 2 ? p.b : p.a) = v[x];
            }
        }
    });
    // A file without a layer section keeps its colours straight, as written from a picture with
    // alpha; one whose layer count says so has them matted.
    for (int y = 0; read && m.matted && y < h; ++y) {
        TBpp32* row = img->PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) row[x] = PSDUnmatteFromWhite(row[x]);
    }
    return read;
}

bool OpenPSDCMYKPlanes(const fs::path& path, CImage32* img) {
    CFileSeek file;
    TMerged m;
    if (!img || !OpenMerged(file, path, &m) || m.h.mode != PSDCmyk || m.h.channels < 4) return false;
    const int w = int(m.h.width), h = int(m.h.height);
    if (!PlanesFit(file, m, 4) || !img->Resize(w, h)) return false;
    return ReadPlanes(file, m, 4, [&](int c, const CImage8& plane) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* v = PlaneRow(plane, y);
            TBpp32* out = img->PixelAddressNC(0, y);
            for (int x = 0; x < w; ++x)
                (c == 0 ? out[x].r : c == 1 ? out[x].g : c == 2 ? out[x].b : out[x].a) = v[x];
        }
    });
}

bool OpenPSD(const fs::path& path, CImage8* img8, CImage1* img1) {
    CFileSeek file;
    TMerged m;
    if (!OpenMerged(file, path, &m) || m.h.channels != 1 || m.h.mode > PSDGrey) return false;
    const bool bitmap = m.h.mode == PSDBitmap;
    const int w = int(m.h.width), h = int(m.h.height);
    if (!PlanesFit(file, m, 1) || (bitmap ? !img1 || !img1->Resize(w, h) : !img8 || !img8->Resize(w, h)))
        return false;
    return ReadPlanes(file, m, 1, [&](int, const CImage8& plane) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* v = PlaneRow(plane, y);
            if (!bitmap) {
                TBpp8* out = img8->PixelAddressNC(0, y);
                for (int x = 0; x < w; ++x) out[x] = TBpp8{uint8_t(255 - v[x])};
                continue;
            }
            uint8_t* out = img1->PixelAddressY(y);
            for (uint64_t k = 0; k < m.rowBytes; ++k) {
                out[k] = v[k]; // a set PSD bit is black: ink
                BitUpsideDown8(&out[k]);
            }
            if (w % 8) out[m.rowBytes - 1] &= uint8_t((1 << (w % 8)) - 1);
        }
    });
}

bool OpenJpegCallback(CImage32* image, void* data, int length) {
    return length > 0 && LoadJpegStream(image, data, size_t(length));
}

namespace {

// Finds the thumbnail among the image resources and reads it.
bool ReadThumbnail(CFileSeek& file, uint64_t fileSize, CImage32* img, TPSDJpegDecoder decoder) {
    uint32_t length = 0;
    if (!ReadBe32(file, &length) || file.Position() + length > fileSize) return false;
    const uint64_t end = file.Position() + length;
    while (file.Position() + 12 <= end) {
        uint8_t head[7];
        if (!file.Read(head, 7) || !CPSDUtil::Check8BIM(reinterpret_cast<const char*>(head))) return false;
        const uint16_t id = uint16_t(head[4] << 8 | head[5]);
        const uint32_t name = head[6] + 1u; // the length byte and the name, padded to even
        uint32_t size = 0;
        if (!file.Seek((name + 1) / 2 * 2 - 1) || !ReadBe32(file, &size) || file.Position() + size > end)
            return false;
        const uint64_t next = file.Position() + size + (size & 1);
        uint8_t t[28];
        if (id == kThumbnailResource && size >= sizeof t && file.Read(t, sizeof t)) {
            const uint32_t format = Be32(t), w = Be32(t + 4), h = Be32(t + 8), rowBytes = Be32(t + 12);
            const uint64_t data = size - sizeof t;
            if (format == 0 && w >= 1 && h >= 1 && rowBytes >= 3 * uint64_t(w) &&
                uint64_t(rowBytes) * h <= data && img->Resize(int(w), int(h))) {
                std::vector<uint8_t> row(rowBytes);
                for (uint32_t y = 0; y < h; ++y) {
                    if (!file.Read(row.data(), rowBytes)) return false;
                    TBpp32* out = img->PixelAddressNC(0, int(y));
                    for (uint32_t x = 0; x < w; ++x)
                        out[x] = TBpp32{row[3 * x + 2], row[3 * x + 1], row[3 * x], 255};
                }
                return true;
            }
            const uint32_t coded = Be32(t + 20);
            if (format == 1 && decoder && coded > 0 && coded <= data) {
                std::vector<uint8_t> jpeg(coded);
                return file.Read(jpeg.data(), coded) && decoder(img, jpeg.data(), int(coded));
            }
        }
        if (!file.SeekSet() || !file.Seek(int64_t(next))) return false;
    }
    return false;
}

} // namespace

bool OpenPSDThumb(const fs::path& path, CImage32* img, int* width, int* height, TPSDJpegDecoder decoder) {
    if (!img) return false;
    CFileSeek file;
    TPSDHeader h;
    std::error_code ec;
    const uint64_t fileSize = fs::file_size(path, ec);
    bool read = false;
    if (!ec && file.OpenRead(path) && CPSDUtil::ReadHeader(file, &h)) {
        if (width) *width = int(h.width);
        if (height) *height = int(h.height);
        read = CPSDUtil::SkipSection(file, fileSize) && ReadThumbnail(file, fileSize, img, decoder);
    }
    if (!read && img->Resize(128, 128)) img->FillChecker(Bpp32(0xFFF0F0F0), Bpp32(0xFFD0D0D0), 16);
    return read;
}

} // namespace kiln
