#pragma once
// Device-independent bitmaps as the clipboard carries them (packed: a BITMAPINFOHEADER, the
// palette, then the rows bottom-up, each padded to 4 bytes) and as BMP files hold them after
// their 14-byte file header, read into plain images. The reader trusts nothing in the block:
// clipboard data and files come from other programs.
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
// The "BM" file header in front of the information header in a .bmp file.
constexpr int kBitmapFileHeaderSize = 14;
constexpr int kBitmapInfoHeaderSize = 40;
// The header of old OS/2 bitmaps: 16-bit sizes and 3-byte palette entries.
constexpr int kBitmapCoreHeaderSize = 12;

struct TBitmapInfoHeader {
    uint32_t size = kBitmapInfoHeaderSize;
    int32_t width = 0;
    int32_t height = 0; // positive: rows bottom-up
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

// Little-endian, 40 bytes. Reading fails when the block is shorter than the header or than the
// size the header claims; the 12-byte core header of old OS/2 bitmaps is not read.
bool ReadBitmapInfoHeader(const uint8_t* block, size_t size, TBitmapInfoHeader* header);
void WriteBitmapInfoHeader(const TBitmapInfoHeader& header, uint8_t* out);

// Palette entries stored: the colours-used count, else 2^bitCount up to 8 bits and none above.
// A colour table may be longer than 256 entries (above 8 bits it is only a hint for displays);
// the rows start after all of it.
int64_t DibStoredPals(const TBitmapInfoHeader& header);
// The entries read as colours: the first 256 at most.
int DibNumPals(const TBitmapInfoHeader& header);
// Where the rows start, counted from the header: after the palette, and after the three colour
// masks that follow a 40-byte header of a bit-field DIB (larger headers hold them). For 16
// bits, *is565 tells the layout: from the green mask with bit fields, else 5-5-5 as BI_RGB
// defines. -1 when the masks lie beyond the block.
int64_t DibBits(const TBitmapInfoHeader& header, const uint8_t* block, size_t size, bool* is565);
// The luma of a palette entry (bytes blue, green, red, reserved).
int RGBQUADValue(const TBpp32& entry);

// Pixels of a DIB held in memory, described for copying into plain images.
class CMemoryImage {
public:
    CMemoryImage();

    int width = 0;
    int height = 0; // rows, whatever their order
    int bitCount = 0;
    bool is565 = true;
    int paletteCount = 256;
    std::array<TBpp32, 256> palette; // the grey ramp where the DIB gives none
    const uint8_t* pixels = nullptr; // the first stored row; null when nothing may be read
    int64_t stride = 0;
    bool topDown = false;

    // Copy into an image the caller has sized; only the area both share is written, and a form
    // for another bit count writes nothing. 1 bit: palette index 0 becomes ink. 8 bits: the ink
    // density 255 - luma of the palette colour. 32-bit images: 1, 4 and 8 bits as the opaque
    // palette colour, 16 and 24 bits opaque, 32 bits as stored.
    void Blt(CImage1* image) const;
    void Blt(CImage8* image) const;
    void Blt(CImage32* image) const;

private:
    // The stored row that holds image row y (0 at the top).
    const uint8_t* Row(int y) const { return pixels + stride * (topDown ? y : height - 1 - y); }
};

// A packed DIB block. Describes nothing (IsValid false) unless the header, palette, masks and
// every row lie inside the block and the form is one the program reads: 1, 4, 8, 16, 24 or 32
// bits, uncompressed, with bit fields, or run-length coded (8 bits RLE8, 4 bits RLE4), after a
// 40-byte or longer information header or a 12-byte core header. Top-down DIBs (negative
// height) are read top-down. Run-length rows are decoded into a buffer of the DIB's own, in the
// uncompressed layout; pixels they skip or leave out are index 0, and a coding that ends before
// its rows do is refused.
class CDIB : public CMemoryImage {
public:
    // rowsAt: where the rows start in the block when the container says so (a file's data
    // offset); -1 takes them right after the header, the masks and the palette.
    CDIB(const uint8_t* block, size_t size, int64_t rowsAt = -1);
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;
    bool IsValid() const { return pixels != nullptr; }

private:
    bool DecodeRunLength(const uint8_t* code, size_t size, uint32_t compression);
    std::vector<uint8_t> m_decoded;
};

} // namespace kiln
