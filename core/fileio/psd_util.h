#pragma once
// Helpers for PSD files, shared by the merged-image readers and the layered PSD reader and
// writer: the header check, the sections before the image data, PackBits coding of channel
// rows in both directions, moving a decoded channel plane into a layer's tiled image and
// writing one channel of a layer as a raw or PackBits-coded channel. Every number in a PSD is
// big-endian.
#include "core/base/file_seek.h"
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kiln {

// The 26-byte file header, byte-swapped. Colour modes: 0 bitmap, 1 grey, 2 indexed, 3 RGB,
// 4 CMYK and others.
struct TPSDHeader {
    uint16_t version = 0;
    uint16_t channels = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint16_t depth = 0; // bits per channel
    uint16_t mode = 0;
};

enum TPSDMode : uint16_t { PSDBitmap = 0, PSDGrey = 1, PSDIndexed = 2, PSDRgb = 3, PSDCmyk = 4 };

// Files the format can hold: sides up to 30000 pixels.
constexpr int kPSDMaxSide = 30000;

// An indexed file's colour table: 256 reds, then 256 greens, then 256 blues.
constexpr uint32_t kPSDPaletteBytes = 768;
inline TBpp32 PSDPaletteColour(const uint8_t* palette, uint8_t index) {
    return TBpp32{palette[512 + index], palette[256 + index], palette[index], 255};
}

// A layered file's merged image holds its colours laid over white by their alpha, as Photoshop
// writes it and other readers take it back: the matte, and its inverse rounded to the nearest
// colour (clear and opaque pixels pass unchanged either way).
TBpp32 PSDMatteOnWhite(TBpp32 c);
TBpp32 PSDUnmatteFromWhite(TBpp32 c);

class CPSDUtil {
public:
    // The swap flag for ESWAP: a PSD's values are all big-endian.
    static bool SwapEndian() { return true; }

    // Reads the header at the file's position: "8BPS", version 1 (the large-document version 2
    // has wider section lengths and is not read), 1 to 56 channels, sizes 1 to 30000.
    static bool ReadHeader(CFileSeek& file, TPSDHeader* header);
    // Moves past a section that starts with its 32-bit length; false when it runs past fileSize.
    static bool SkipSection(CFileSeek& file, uint64_t fileSize);
    // Whether left bytes after the merged image's compression word can hold planes planes of
    // the header's size: raw (0) byte for byte; PackBits (1) with their row counts, each row at
    // least 2 bytes for every 128 of its bytes; ZIP (2, 3) at deflate's best, 1032 bytes from
    // one. Checked before any image is sized from the header.
    static bool PlanesFit(const TPSDHeader& header, int compression, int planes, uint64_t left);
    // Moves from the end of the header past the colour data, resources and layer section to
    // the merged image and checks that its first plane fits the bytes left (PlanesFit); the
    // file's position is then undefined.
    static bool MergedImageFits(CFileSeek& file, const TPSDHeader& header, uint64_t fileSize);

    // Clears counts and appends n big-endian 16-bit row byte counts; false on a short read.
    static bool ReadRLECounts(CFileSeek& file, std::vector<uint16_t>& counts, int n);
    // Decodes one channel of plane->height rows, row y from counts[channel x height + y] bytes.
    // True when every row took exactly its bytes and filled exactly its width; a row that
    // would run past its end stops there, and the answer is false.
    static bool UnPackRLE(CFileSeek& file, CImage8* plane, int unused, const std::vector<uint16_t>& counts,
                          int channel);
    // Decodes one PackBits stream into the plane's first total bytes, row ends ignored; true when
    // it produced exactly total bytes (false for a total larger than the plane).
    static bool UnPackRLE_Old(CFileSeek& file, CImage8* plane, int64_t total);
    // Appends the PackBits coding of n bytes, in chunks of at most 125 bytes. Always true.
    static bool PackRLE(const uint8_t* src, size_t n, std::vector<uint8_t>& dst);
    // Appends the coding of count copies of value, in repeats of 120. Always true.
    static bool PackRLERun(int count, uint8_t value, std::vector<uint8_t>& dst);
    static bool Check8BIM(const char* four);

    // Store a decoded plane (no larger than the image; rows from x = 0) into a layer image:
    //   1T  grey: red = green = blue = value, alpha 255;
    //   2T  grey channel 0 sets red = green = blue, 0xFFFF (transparency) sets alpha;
    //   4T  RGB channels 0, 1, 2 set red, green, blue, 0xFFFF alpha; the mask 0xFFFE nothing;
    //   5T  CMYK channels 0..3 into alpha, green, blue and red, transparency into mask8.
    // Other channel numbers change nothing.
    static void GetChannel1T(CImageTile32* img, const CImage8* plane);
    static void GetChannel2T(CImageTile32* img, const CImage8* plane, int channel);
    static void GetChannel4T(CImageTile32* img, const CImage8* plane, int channel);
    static void GetChannel5T(CImageTile32* img, CImageTile8* mask8, const CImage8* plane, int channel);

    // Writes one channel of the rectangle (columns inside the image; rows above or below it
    // read as 0): raw, width x height bytes, or PackBits, height 16-bit counts then the rows.
    // Answers the bytes written. 32 bits: channels 0..3 red, green, blue, alpha. 8 and 1 bits
    // are written as a layer of one colour whose transparency is the ink: channels 0..2 the
    // colour's red, green, blue, 3 the density (255 for a set bit).
    static int SetChannel(CFileSeek& file, CImageTile32* img, int channel, bool rle, const NRECT& rect);
    static int SetChannel(CFileSeek& file, CImageTile8* img, TBpp32 colour, int channel, bool rle,
                          const NRECT& rect);
    static int SetChannel(CFileSeek& file, CImageTile1* img, TBpp32 colour, int channel, bool rle,
                          const NRECT& rect);

    // Probes: *depth is 1 for a one-channel bitmap, 8 for a one-channel grey file, else 32;
    // CheckPSDGray answers whether the file is greyscale.
    static bool CheckPSDHeader(const std::filesystem::path& path, int* depth);
    static bool CheckPSDGray(const std::filesystem::path& path);
};

} // namespace kiln
