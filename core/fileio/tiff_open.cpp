#include "core/fileio/tiff_open.h"

#include "core/base/bit_ops.h"
#include "core/base/byte_fields.h"
#include "core/base/file_seek.h"
#include "core/fileio/tiff_decode.h"
#include "core/fileio/tiff_tags.h"
#include "core/image/image_row_access.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr uint64_t kEntryBytes = 12;

bool SeekTo(CFileSeek& file, uint64_t offset) {
    return file.SeekSet() && file.Seek(int64_t(offset));
}

// The fields of the first directory that the reader looks at, with the defaults of TIFF 6.0.
struct TTiffDirectory {
    uint32_t width = 0, height = 0;
    uint32_t compression = TiffNone, photometric = kTiffWhiteIsZero, samples = 1, planar = 1, unit = 2;
    uint32_t fillOrder = 1, predictor = 1;
    uint32_t rowsPerStrip = UINT32_MAX;
    std::vector<uint32_t> bits{1}, stripOffsets, stripBytes;
    bool tiled = false;
    // Numerator and denominator of the horizontal and vertical resolution; a zero denominator
    // is no resolution.
    uint32_t resolution[2][2] = {};
};

// The values of one entry: bytes, shorts or longs, in the value word when they fit in four
// bytes, else at the offset it holds, which must lie inside the file.
bool EntryValues(CFileSeek& file, uint64_t fileSize, const uint8_t* entry, std::vector<uint32_t>* out) {
    const uint16_t type = Le16(entry + 2);
    const uint64_t count = Le32(entry + 4);
    const uint64_t size = type == TiffByte ? 1 : type == TiffShort ? 2 : type == TiffLong ? 4 : 0;
    if (!size || !count || count * size > fileSize) return false;
    std::vector<uint8_t> bytes(entry + 8, entry + 12);
    if (count * size > 4) {
        const uint64_t offset = Le32(entry + 8);
        if (offset + count * size > fileSize) return false;
        bytes.resize(size_t(count * size));
        if (!SeekTo(file, offset) || !file.Read(bytes.data(), int64_t(bytes.size()))) return false;
    }
    out->resize(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* v = bytes.data() + i * size;
        (*out)[i] = size == 1 ? *v : size == 2 ? Le16(v) : Le32(v);
    }
    return true;
}

bool OneValue(CFileSeek& file, uint64_t fileSize, const uint8_t* entry, uint32_t* out) {
    std::vector<uint32_t> values;
    if (!EntryValues(file, fileSize, entry, &values)) return false;
    *out = values[0];
    return true;
}

bool Rational(CFileSeek& file, uint64_t fileSize, const uint8_t* entry, uint32_t out[2]) {
    const uint64_t offset = Le32(entry + 8);
    uint8_t v[8];
    if (Le16(entry + 2) != TiffRational || offset + 8 > fileSize || !SeekTo(file, offset) || !file.Read(v, 8))
        return false;
    out[0] = Le32(v);
    out[1] = Le32(v + 4);
    return true;
}

// The header and the first directory, wherever the header points.
bool ReadDirectory(CFileSeek& file, uint64_t fileSize, TTiffDirectory* d) {
    uint8_t head[8];
    if (!file.Read(head, 8) || head[0] != 'I' || head[1] != 'I' || Le16(head + 2) != 42) return false;
    const uint64_t at = Le32(head + 4);
    uint8_t countBytes[2];
    if (at < 8 || at + 2 > fileSize || !SeekTo(file, at) || !file.Read(countBytes, 2)) return false;
    const uint64_t count = Le16(countBytes);
    if (count == 0 || at + 2 + count * kEntryBytes > fileSize) return false;
    std::vector<uint8_t> entries(size_t(count * kEntryBytes));
    if (!file.Read(entries.data(), int64_t(entries.size()))) return false;

    bool ok = true;
    for (uint64_t i = 0; i < count && ok; ++i) {
        const uint8_t* e = entries.data() + i * kEntryBytes;
        switch (Le16(e)) {
        case TiffImageWidth:
            ok = OneValue(file, fileSize, e, &d->width);
            break;
        case TiffImageLength:
            ok = OneValue(file, fileSize, e, &d->height);
            break;
        case TiffBitsPerSample:
            ok = EntryValues(file, fileSize, e, &d->bits);
            break;
        case TiffCompression:
            ok = OneValue(file, fileSize, e, &d->compression);
            break;
        case TiffPhotometric:
            ok = OneValue(file, fileSize, e, &d->photometric);
            break;
        case TiffFillOrder:
            ok = OneValue(file, fileSize, e, &d->fillOrder);
            break;
        case TiffPredictor:
            ok = OneValue(file, fileSize, e, &d->predictor);
            break;
        case TiffStripOffsets:
            ok = EntryValues(file, fileSize, e, &d->stripOffsets);
            break;
        case TiffSamplesPerPixel:
            ok = OneValue(file, fileSize, e, &d->samples);
            break;
        case TiffRowsPerStrip:
            ok = OneValue(file, fileSize, e, &d->rowsPerStrip);
            break;
        case TiffStripByteCounts:
            ok = EntryValues(file, fileSize, e, &d->stripBytes);
            break;
        case TiffXResolution:
            ok = Rational(file, fileSize, e, d->resolution[0]);
            break;
        case TiffYResolution:
            ok = Rational(file, fileSize, e, d->resolution[1]);
            break;
        case TiffPlanarConfig:
            ok = OneValue(file, fileSize, e, &d->planar);
            break;
        case TiffResolutionUnit:
            ok = OneValue(file, fileSize, e, &d->unit);
            break;
        case TiffTileWidth:
            d->tiled = true;
            break;
        default:
            break;
        }
    }
    return ok;
}

// 24, 16 (grey), 8, 1, or 0 for a kind the program does not read.
int DepthOf(const TTiffDirectory& d) {
    const auto all = [&](uint32_t v) {
        for (uint32_t b : d.bits)
            if (b != v) return false;
        return true;
    };
    if (d.samples == 1 && all(8)) return 8;
    if (d.samples == 1 && all(16)) return 16;
    if (d.samples == 1 && all(1)) return 1;
    if (d.samples == 3 && d.bits.size() == 3 && all(8)) return 24;
    return 0;
}

int DpiOf(const uint32_t resolution[2], uint32_t unit) {
    if (unit == 3) return int(std::lround(resolution[0] * 2.54 / resolution[1]));
    return int(resolution[0] / resolution[1]);
}

bool Compressed(const TTiffDirectory& d) {
    return d.compression != TiffNone;
}

// Checks every strip of the picture against the file: true when each holds its rows, or for a
// compressed file, when each lies in the file and could hold them.
bool StripsFit(const TTiffDirectory& d, uint64_t rowBytes, uint64_t fileSize) {
    if (d.rowsPerStrip == 0) return false;
    const uint64_t perStrip = std::min<uint64_t>(d.rowsPerStrip, d.height);
    const uint64_t strips = (d.height + perStrip - 1) / perStrip;
    if (d.stripOffsets.size() < strips || (Compressed(d) && d.stripBytes.size() < strips)) return false;
    for (uint64_t s = 0; s < strips; ++s) {
        const uint64_t rows = std::min<uint64_t>(perStrip, d.height - s * perStrip);
        if (Compressed(d)) {
            const uint64_t packed = d.stripBytes[s];
            if (packed == 0 || d.stripOffsets[s] + packed > fileSize ||
                !TiffStripPlausible(d.compression, packed, rows, rowBytes))
                return false;
            continue;
        }
        const uint64_t bytes = rows * rowBytes;
        if (d.stripOffsets[s] + bytes > fileSize) return false;
        if (s < d.stripBytes.size() && d.stripBytes[s] < bytes) return false; // a cut that loses rows
    }
    return true;
}

// LZW and Deflate strips may have a predictor: 1 none, 2 each sample stored as its difference
// from the same sample of the pixel before, which bilevel files cannot use.
bool MayPredict(const TTiffDirectory& d) {
    return d.compression == TiffLzw || d.compression == TiffDeflate || d.compression == TiffDeflateOld;
}

bool PredictorRead(const TTiffDirectory& d, int depth) {
    return !MayPredict(d) || d.predictor == 1 || (d.predictor == 2 && depth != 1);
}

bool Differenced(const TTiffDirectory& d) {
    return MayPredict(d) && d.predictor == 2;
}

void ReverseBits(uint8_t* bytes, size_t count) {
    for (size_t k = 0; k < count; ++k) BitUpsideDown8(&bytes[k]);
}

// One strip of a compressed file, read whole and decoded into its rows.
bool DecodeStrip(CFileSeek& file, const TTiffDirectory& d, uint32_t strip, uint32_t rows, uint64_t rowBytes,
                 std::vector<uint8_t>& packed, uint8_t* out) {
    try {
        packed.resize(d.stripBytes[strip]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!SeekTo(file, d.stripOffsets[strip]) || !file.Read(packed.data(), int64_t(packed.size())))
        return false;
    if (d.fillOrder == 2) ReverseBits(packed.data(), packed.size());
    return TiffDecodeStrip(d.compression, packed.data(), packed.size(), d.width, rows, size_t(rowBytes), out);
}

// Undoes the horizontal predictor in a row of 8- or 16-bit samples (16-bit ones little-endian),
// pixelSamples of them a pixel.
void UndoDifferences(uint8_t* row, uint64_t rowBytes, int sampleBits, size_t pixelSamples) {
    if (sampleBits == 8) {
        for (size_t k = pixelSamples; k < rowBytes; ++k) row[k] = uint8_t(row[k] + row[k - pixelSamples]);
        return;
    }
    for (size_t k = 2 * pixelSamples; k + 1 < rowBytes; k += 2) {
        const uint16_t v = uint16_t(Le16(row + k) + Le16(row + k - 2 * pixelSamples));
        row[k] = uint8_t(v), row[k + 1] = uint8_t(v >> 8);
    }
}

// Hands every row in turn, as an uncompressed file would store it, to take(y, row); false when
// a row cannot be read or take answers false. pixelSamples: the samples of a pixel, which the
// predictor steps by.
template <class Take>
bool ForEachRow(CFileSeek& file, const TTiffDirectory& d, uint64_t rowBytes, size_t pixelSamples, Take take) {
    const uint32_t perStrip = std::min(d.rowsPerStrip, d.height);
    // An uncompressed file is read a row at a time, a compressed one a strip at a time.
    std::vector<uint8_t> rows, packed;
    try {
        rows.resize(size_t(rowBytes) * (Compressed(d) ? perStrip : 1));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (uint32_t y = 0; y < d.height; ++y) {
        const uint32_t strip = y / perStrip, inStrip = y % perStrip;
        uint8_t* row = rows.data() + (Compressed(d) ? size_t(inStrip * rowBytes) : 0);
        if (Compressed(d)) {
            const uint32_t count = std::min(perStrip, d.height - y);
            if (inStrip == 0 && !DecodeStrip(file, d, strip, count, rowBytes, packed, rows.data()))
                return false;
        } else {
            if (inStrip == 0 && !SeekTo(file, d.stripOffsets[strip])) return false;
            if (!file.Read(row, int64_t(rowBytes))) return false;
            if (d.fillOrder == 2) ReverseBits(row, size_t(rowBytes));
        }
        if (Differenced(d)) UndoDifferences(row, rowBytes, int(d.bits[0]), pixelSamples);
        if (!take(y, row)) return false;
    }
    return true;
}

// Fills the image with every row, through convert(row, pixels).
template <class Image, class Convert>
bool ReadStrips(CFileSeek& file, const TTiffDirectory& d, uint64_t rowBytes, size_t pixelSamples, Image* img,
                TProgressCallback callback, Convert convert) {
    if (!img || !img->Resize(int(d.width), int(d.height))) return false;
    return ForEachRow(file, d, rowBytes, pixelSamples, [&](uint32_t y, const uint8_t* row) {
        auto* pixels = RowToFill(*img, int(y));
        if (!pixels) return false;
        convert(row, pixels);
        RowFilled(*img, int(y));
        return CallbackPercent(callback, int(y), int(d.height));
    });
}

// Whether every sample of a 16-bit grey picture is black or white: the monochrome files of
// 16-bit tools. False too when a row cannot be read.
bool OnlyBlackAndWhite16(CFileSeek& file, const TTiffDirectory& d, uint64_t rowBytes) {
    return ForEachRow(file, d, rowBytes, 1, [&](uint32_t, const uint8_t* row) {
        for (uint64_t k = 0; k < rowBytes; k += 2)
            if (const uint16_t v = Le16(row + k); v != 0 && v != 0xFFFF) return false;
        return true;
    });
}

template <class I32, class I8, class I1>
bool ReadTiff(I32* img32, I8* img8, I1* img1, int* dpi, int* depth, const fs::path& path,
              TProgressCallback callback) {
    int unusedDepth;
    if (!depth) depth = &unusedDepth;
    *depth = 0;
    CFileSeek file;
    TTiffDirectory d;
    std::error_code ec;
    const uint64_t fileSize = fs::file_size(path, ec);
    if (ec || !file.OpenRead(path) || !ReadDirectory(file, fileSize, &d)) return false;
    if (d.tiled || (d.planar != 1 && d.samples > 1)) return false;
    if (d.width < 1 || d.height < 1 || d.width > INT32_MAX || d.height > INT32_MAX || d.stripOffsets.empty())
        return false;
    const int kind = DepthOf(d);
    if (!TiffCompressionRead(d.compression, kind) || !PredictorRead(d, kind)) return false;
    if (kind == 24 && d.photometric != kTiffRgb) return false;
    if ((kind == 16 || kind == 8 || kind == 1) && d.photometric != kTiffWhiteIsZero &&
        d.photometric != kTiffBlackIsZero)
        return false;
    for (int axis = 0; axis < 2; ++axis)
        if (dpi && d.resolution[axis][1] != 0) *dpi = DpiOf(d.resolution[axis], d.unit);
    *depth = kind;
    if (kind == 0) return true;

    const uint64_t rowBytes = kind == 24 ? 3 * uint64_t(d.width) : (uint64_t(d.width) * kind + 7) / 8;
    if (!StripsFit(d, rowBytes, fileSize)) return false;
    const uint8_t flip = d.photometric == kTiffBlackIsZero ? 0xFF : 0;
    const uint32_t width = d.width;
    if (kind == 16) {
        // A page of black and white only is a bilevel page; other grey is scaled to 8 bits.
        *depth = OnlyBlackAndWhite16(file, d, rowBytes) ? 1 : 8;
        if (*depth == 8)
            return ReadStrips(file, d, rowBytes, 1, img8, callback,
                              [width, flip](const uint8_t* in, TBpp8* out) {
                                  for (uint32_t x = 0; x < width; ++x)
                                      out[x] = TBpp8{uint8_t(((Le16(in + 2 * x) + 128) / 257) ^ flip)};
                              });
        return ReadStrips(file, d, rowBytes, 1, img1, callback, [width, flip](const uint8_t* in, TBpp1* out) {
            auto* bytes = reinterpret_cast<uint8_t*>(out);
            std::fill(bytes, bytes + (width + 7) / 8, uint8_t(0));
            for (uint32_t x = 0; x < width; ++x)
                if ((in[2 * x + 1] ^ flip) != 0) bytes[x >> 3] |= uint8_t(1 << (x & 7));
        });
    }
    if (kind == 24)
        return ReadStrips(file, d, rowBytes, 3, img32, callback, [width](const uint8_t* in, TBpp32* out) {
            for (uint32_t x = 0; x < width; ++x, in += 3) out[x] = TBpp32{in[2], in[1], in[0], 255};
        });
    if (kind == 8)
        return ReadStrips(file, d, rowBytes, 1, img8, callback, [width, flip](const uint8_t* in, TBpp8* out) {
            for (uint32_t x = 0; x < width; ++x) out[x] = TBpp8{uint8_t(in[x] ^ flip)};
        });
    return ReadStrips(file, d, rowBytes, 1, img1, callback,
                      [rowBytes, width, flip](const uint8_t* in, TBpp1* out) {
                          auto* bytes = reinterpret_cast<uint8_t*>(out);
                          for (uint64_t k = 0; k < rowBytes; ++k) {
                              bytes[k] = uint8_t(in[k] ^ flip);
                              BitUpsideDown8(&bytes[k]); // the file's leftmost pixel is the top bit
                          }
                          if (width % 8) bytes[rowBytes - 1] &= uint8_t((1 << (width % 8)) - 1);
                      });
}

} // namespace

bool OpenTiff(CImage32* img32, CImage8* img8, CImage1* img1, int* dpi, int* depth, const fs::path& path,
              TProgressCallback callback) {
    return ReadTiff(img32, img8, img1, dpi, depth, path, callback);
}
bool OpenTiff(CImageTile32* img32, CImageTile8* img8, CImageTile1* img1, int* dpi, int* depth,
              const fs::path& path, TProgressCallback callback) {
    return ReadTiff(img32, img8, img1, dpi, depth, path, callback);
}

} // namespace kiln
