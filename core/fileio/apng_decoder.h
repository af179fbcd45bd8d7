#pragma once
// The program's own PNG chunk reader, written for animated PNG files: it gathers the default
// image's data (IDAT), inflates it and undoes the row filters itself, giving the first image of
// a PNG or APNG file. It reads 8-bit RGB and RGBA pictures without interlacing; the animation
// chunks and the frames after the first are passed over. The developer tools' benchmark opens
// pictures with it; ordinary PNG reading goes through libpng (png_decode.h).
#include <cstdint>
#include <filesystem>

namespace kiln {

class CImage32;

// The IHDR chunk, its sizes turned to the machine's byte order.
struct TPngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    uint8_t compression = 0;
    uint8_t filter = 0;
    uint8_t interlace = 0;
};

class CApngDecoder {
public:
    // False for a file that is no PNG, whose chunks run past its end or claim 2^31 bytes or
    // more, that is not 8-bit RGB or RGBA, that is interlaced, or whose data do not inflate to
    // exactly its filtered rows; the image is sized only once all of that is known.
    static bool Decode(const std::filesystem::path& path, CImage32* dst);
    // True when the four bytes are equal.
    static bool CheckChunkType(const char* a, const char* b);
    // The PNG Paeth predictor of left a, up b and upper-left c.
    static int PaethPredictor(int a, int b, int c);
    // Undo the filters of every row of the inflated data (a filter byte, then 3 or 4 bytes a
    // pixel) into dst, already sized; a row whose filter type is above 4 becomes opaque black.
    static void ExpansionRGB_8(const uint8_t* data, const TPngHeader& header, CImage32* dst);
    static void ExpansionARGB_8(const uint8_t* data, const TPngHeader& header, CImage32* dst);
};

} // namespace kiln
