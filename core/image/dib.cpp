/*
 * Reads a DIB block into a description of its rows and palette, then copies those rows into 1-, 8-
 * or 32-bit images. The CDIB constructor parses the header, loads the palette, finds the rows and
 * checks their extent. It sets pixels last, either into the caller's block or, for run-length
 * forms, into a decoded buffer. The Blt methods then take both kinds alike through pixels, stride
 * and Row.
 */
#include "core/image/dib.h"

#include "core/base/bit_ops.h"
#include "core/base/byte_fields.h"
#include "core/image/color_helpers.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kiln {

namespace {

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace

bool ReadBitmapInfoHeader(const uint8_t* block, size_t size, TBitmapInfoHeader* header) {
    if (size < size_t(kBitmapInfoHeaderSize)) return false;
    TBitmapInfoHeader h;
    h.size = Le32(block);
    // Parsing goes into a local copy, so the caller's header is unchanged when the block is
    // refused.
    if (h.size < uint32_t(kBitmapInfoHeaderSize) || h.size > size) return false;
    h.width = int32_t(Le32(block + 4));
    h.height = int32_t(Le32(block + 8));
    h.planes = Le16(block + 12);
    h.bitCount = Le16(block + 14);
    h.compression = Le32(block + 16);
    h.sizeImage = Le32(block + 20);
    h.xPelsPerMeter = int32_t(Le32(block + 24));
    h.yPelsPerMeter = int32_t(Le32(block + 28));
    h.clrUsed = Le32(block + 32);
    h.clrImportant = Le32(block + 36);
    *header = h;
    return true;
}

void WriteBitmapInfoHeader(const TBitmapInfoHeader& h, uint8_t* out) {
    Put32(out, h.size);
    Put32(out + 4, uint32_t(h.width));
    Put32(out + 8, uint32_t(h.height));
    Put16(out + 12, h.planes);
    Put16(out + 14, h.bitCount);
    Put32(out + 16, h.compression);
    Put32(out + 20, h.sizeImage);
    Put32(out + 24, uint32_t(h.xPelsPerMeter));
    Put32(out + 28, uint32_t(h.yPelsPerMeter));
    Put32(out + 32, h.clrUsed);
    Put32(out + 36, h.clrImportant);
}

int64_t DibStoredPals(const TBitmapInfoHeader& h) {
    // The count is 64 bits wide because clrUsed can reach 2^32 - 1 and DibBits multiplies it by 4.
    return h.clrUsed != 0 ? int64_t(h.clrUsed) : h.bitCount > 8 ? 0 : int64_t(1) << h.bitCount;
}

int DibNumPals(const TBitmapInfoHeader& h) {
    return int(std::min<int64_t>(DibStoredPals(h), 256));
}

int64_t DibBits(const TBitmapInfoHeader& h, const uint8_t* block, size_t size, bool* is565) {
    int64_t offset = int64_t(h.size) + 4 * DibStoredPals(h);
    const bool bitFields = h.compression == kBiBitfields && (h.bitCount == 16 || h.bitCount == 32);
    // Other depths leave the caller's value alone, so it must be initialised before the call.
    if (h.bitCount == 16) *is565 = false;
    if (!bitFields) return offset;
    // The masks red, green, blue: behind a 40-byte header, inside the larger ones.
    const int64_t masks = h.size == uint32_t(kBitmapInfoHeaderSize) ? offset : kBitmapInfoHeaderSize;
    if (masks + 12 > int64_t(size)) return -1;
    // A 5-6-5 green mask is 0x07E0 and a 5-5-5 one is 0x03E0, so only the first passes. With a
    // 40-byte header and no palette the masks start at 40 and the rows at 52.
    if (h.bitCount == 16) *is565 = (Le32(block + masks + 4) & 0x07E0) == 0x07E0;
    return h.size == uint32_t(kBitmapInfoHeaderSize) ? offset + 12 : offset;
}

int RGBQUADValue(const TBpp32& entry) {
    return ARGB2Y(entry);
}

CMemoryImage::CMemoryImage() {
    for (int i = 0; i < 256; ++i) palette[i] = TBpp32{uint8_t(i), uint8_t(i), uint8_t(i), 0};
}

void CMemoryImage::Blt(CImage1* image) const {
    if (!pixels || bitCount != 1) return;
    const int w = std::min(width, image->width), h = std::min(height, image->height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = Row(y);
        for (int x = 0; x < w; x += 8) {
            uint8_t byte = row[x / 8];
            BitUpsideDown8(&byte);
            // The palette is not consulted here: the complement makes index 0 a set bit whatever
            // colour it has.
            image->PixelSet8(x, y, uint8_t(~byte));
        }
    }
}

void CMemoryImage::Blt(CImage8* image) const {
    if (!pixels || bitCount != 8) return;
    const int w = std::min(width, image->width), h = std::min(height, image->height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = Row(y);
        TBpp8* out = image->PixelAddressNC(0, y);
        // Any byte is a valid index into the 256 entries; one at or beyond paletteCount finds the
        // grey ramp from the constructor.
        for (int x = 0; x < w; ++x) out[x] = TBpp8{uint8_t(255 - RGBQUADValue(palette[row[x]]))};
    }
}

void CMemoryImage::Blt(CImage32* image) const {
    if (!pixels) return;
    const int w = std::min(width, image->width), h = std::min(height, image->height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = Row(y);
        TBpp32* out = image->PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) {
            switch (bitCount) {
            case 1:
            case 4:
            case 8: {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 reads byte 1 with
                // shift 8 - 4 * 2 = 0, its low half.
                const int perByte = 8 / bitCount, shift = 8 - bitCount * (1 + x % perByte);
                const int index = (row[x / perByte] >> shift) & ((1 << bitCount) - 1);
                out[x] = palette[index];
                out[x].a = 255;
                break;
            }
            case 16: {
                const uint16_t v = Le16(row + 2 * x);
                // Channels are shifted up without filling the low bits, so a full 5-bit value of
                // 31 becomes 248 and a full 6-bit green of 63 becomes 252.
                const uint8_t red =
                    is565 ? uint8_t(((v >> 11) & 0x1F) << 3) : uint8_t(((v >> 10) & 0x1F) << 3);
                const uint8_t green =
                    is565 ? uint8_t(((v >> 5) & 0x3F) << 2) : uint8_t(((v >> 5) & 0x1F) << 3);
                out[x] = TBpp32{uint8_t((v & 0x1F) << 3), green, red, 255};
                break;
            }
            case 24:
                out[x] = TBpp32{row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
                break;
            case 32:
                std::memcpy(&out[x], row + 4 * x, 4);
                break;
            }
        }
    }
}

namespace {

// The 12-byte core header in the fields of the information header; palette entries are then
// blue, green, red without the fourth byte.
bool ReadCoreHeader(const uint8_t* block, size_t size, TBitmapInfoHeader* header) {
    if (size < size_t(kBitmapCoreHeaderSize) || Le32(block) != uint32_t(kBitmapCoreHeaderSize)) return false;
    header->size = kBitmapCoreHeaderSize;
    header->width = Le16(block + 4);
    // Core sizes are unsigned 16-bit values, so these bitmaps are never top-down. Fields not set
    // here keep their defaults, which means BI_RGB and a palette sized by the bit count.
    header->height = Le16(block + 6);
    header->planes = Le16(block + 8);
    header->bitCount = Le16(block + 10);
    return true;
}

// Passing this check limits the bit count before it serves as a shift in the palette count or as a
// divisor in Blt.
bool FormRead(int bits, uint32_t compression) {
    switch (compression) {
    case kBiRgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kBiBitfields:
        return bits == 16 || bits == 32;
    case kBiRle8:
        return bits == 8;
    case kBiRle4:
        return bits == 4;
    default:
        return false;
    }
}

// Run-length coding packs at most 255 pixels into two bytes; twice that leaves room for the
// line ends and jumps that skip pixels, and keeps a few hostile bytes from claiming gigabytes.
constexpr uint64_t kRunLengthPixelsPerByte = 255;

} // namespace

// Needs width and height set beforehand. Decoded rows are not padded to 4 bytes: a width of 5
// takes 3 bytes in RLE4 and 5 in RLE8.
bool CDIB::DecodeRunLength(const uint8_t* code, size_t size, uint32_t compression) {
    const bool four = compression == kBiRle4;
    const int64_t rowBytes = four ? (int64_t(width) + 1) / 2 : width;
    try {
        m_decoded.assign(size_t(rowBytes * height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    auto put = [&](int64_t x, int64_t y, int index) {
        // Both coordinates start at 0 and only grow, so testing the upper bounds keeps the index
        // inside the buffer.
        if (x >= width || y >= height) return;
        uint8_t& b = m_decoded[size_t(y * rowBytes + (four ? x / 2 : x))];
        if (!four)
            b = uint8_t(index);
        else
            b = uint8_t(x % 2 ? (b & 0xF0) | (index & 0x0F) : (b & 0x0F) | index << 4);
    };
    // Stored rows from the bottom; x and y may run past the image, whose pixels are then dropped.
    int64_t x = 0, y = 0;
    size_t p = 0;
    // Only an end of line or a jump changes y; a run too long for its row does not wrap into the
    // next. Once y reaches the height, no end-of-bitmap code is needed.
    while (y < height) {
        if (p + 2 > size) return false; // cut before the last row
        const int n = code[p], c = code[p + 1];
        p += 2;
        if (n > 0) { // a run of n pixels: one index, or two alternating in RLE4
            // The two halves alternate from the start of the run, not by the parity of x: n = 3
            // with c = 0x12 gives 1, 2, 1 even at an odd x.
            for (int i = 0; i < n; ++i) put(x + i, y, four ? (i % 2 ? c & 0x0F : c >> 4) : c);
            x += n;
        } else if (c == 0) { // end of line
            x = 0;
            ++y;
        } else if (c == 1) { // end of bitmap: the rest stays index 0
            break;
        } else if (c == 2) { // jump right and up
            if (p + 2 > size) return false;
            x += code[p];
            y += code[p + 1];
            p += 2;
        } else { // c literal pixels, padded to a whole 16-bit word
            // Five RLE4 literals fill 3 bytes and advance p by 4. If the pad byte is missing at
            // the end, the length test of the next turn refuses the coding.
            const size_t bytes = four ? size_t(c + 1) / 2 : size_t(c);
            if (p + bytes > size) return false;
            for (int i = 0; i < c; ++i)
                put(x + i, y, four ? (i % 2 ? code[p + i / 2] & 0x0F : code[p + i / 2] >> 4) : code[p + i]);
            x += c;
            p += (bytes + 1) & ~size_t{1};
        }
    }
    stride = rowBytes;
    // This points into m_decoded, so the vector must not change size afterwards. Every refusal
    // above returns before this, leaving pixels null.
    pixels = m_decoded.data();
    return true;
}

CDIB::CDIB(const uint8_t* block, size_t size, int64_t rowsAt) {
    TBitmapInfoHeader h;
    if (!block || (!ReadCoreHeader(block, size, &h) && !ReadBitmapInfoHeader(block, size, &h))) return;
    const int bits = h.bitCount;
    if (!FormRead(bits, h.compression)) return;
    const bool runLength = h.compression == kBiRle8 || h.compression == kBiRle4;
    // INT32_MIN is excluded because its positive row count would not fit the int height.
    if (h.width < 1 || h.height == 0 || h.height == INT32_MIN || (runLength && h.height < 0)) return;

    const bool core = h.size == uint32_t(kBitmapCoreHeaderSize);
    const int entryBytes = core ? 3 : 4;
    const int n = DibNumPals(h);
    // This covers only the entries copied below. A longer colour table still moves the rows: 300
    // entries after a 40-byte header put them at 1240, though 256 are read.
    if (int64_t(h.size) + entryBytes * int64_t(n) > int64_t(size)) return;
    // Three-byte core entries leave the fourth byte at the 0 set by the base constructor.
    for (int i = 0; i < n; ++i) std::memcpy(&palette[i], block + h.size + entryBytes * i, size_t(entryBytes));
    bool layout565 = true;
    const int64_t packed =
        core ? kBitmapCoreHeaderSize + 3 * int64_t(n) : DibBits(h, block, size, &layout565);
    // Rows may start after a gap, never inside the header, the masks or the palette.
    const int64_t offset = rowsAt >= 0 ? rowsAt : packed;
    if (packed < 0 || offset < packed || offset > int64_t(size)) return;

    const int64_t rows = h.height < 0 ? -int64_t(h.height) : h.height;
    width = h.width;
    height = int(rows);
    bitCount = bits;
    is565 = layout565;
    paletteCount = n;
    topDown = h.height < 0;
    if (runLength) {
        const uint64_t coded = uint64_t(size) - uint64_t(offset);
        // The size limit is tested before the decoder allocates: 100 coded bytes allow at most
        // 25500 pixels.
        if (uint64_t(width) * uint64_t(rows) > kRunLengthPixelsPerByte * coded ||
            !DecodeRunLength(block + offset, size_t(coded), h.compression))
            width = height = bitCount = 0;
        return;
    }
    // Rows round up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, hence 16 bytes.
    const int64_t rowBytes = (int64_t(h.width) * bits + 31) / 32 * 4;
    // Dividing the space left avoids the product of row bytes and rows, which could overflow 64
    // bits.
    if (rowBytes > (int64_t(size) - offset) / rows) { // the rows would run past the block
        width = height = bitCount = 0;
        return;
    }
    stride = rowBytes;
    // The rows are not copied, so the caller must keep the block alive for as long as this DIB is
    // read.
    pixels = block + offset;
}

} // namespace kiln
