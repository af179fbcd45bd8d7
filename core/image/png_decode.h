#pragma once
// PNG reading through libpng. CPngDecoder opens a file and reads its header; DecodePng32 and
// DecodePng8 then fill a 32-bit or an 8-bit image, plain or tiled, one row at a time. libpng
// brings every depth to 8 bits: 16-bit samples keep their high byte, grey of 1, 2 and 4 bits is
// scaled up, palette files stay indexed and are resolved here. Transparency (tRNS) counts in
// the 32-bit reading: each palette entry's alpha, and alpha 0 for the grey or RGB colour key;
// every other ancillary chunk is ignored, as is transparency in the ink density reading.
// A hostile file costs memory in proportion to its size: pictures past the largest page are
// refused from their header, and libpng never allocates more than a few MiB at once.
#include "core/base/file_seek.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <filesystem>
#include <functional>
#include <png.h>

namespace kiln {

// Why the last OpenFile or decoding answered false.
enum TPngFailure : int32_t {
    PngOk = 0,
    // The file cannot be opened or has no PNG signature.
    PngNotPng = 1,
    // A chunk or the image data is damaged or cut short.
    PngDamaged = 2,
    // The header claims a side past the largest page (headerWidth x headerHeight).
    PngTooLarge = 3,
};

class CPngDecoder {
public:
    CPngDecoder() = default;
    ~CPngDecoder();
    CPngDecoder(const CPngDecoder&) = delete;
    CPngDecoder& operator=(const CPngDecoder&) = delete;

    // True when the file has a PNG signature and a header libpng accepts, and its image data
    // can hold the rows the header claims (deflate packs at most 1032 bytes into one); the
    // decoder then holds the open file. False leaves the decoder holding nothing and failure
    // saying why.
    bool OpenFile(const std::filesystem::path& path);
    // Reads the header fields and sets the read transformations; OpenFile ends with it.
    bool Open();

    CFileSeek file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // After the transformations: 8 (grey or palette index), 24 (RGB) or 32 (RGB + alpha; grey
    // + alpha is widened to it).
    int bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    int colorType = 0; // as in the header: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int interlace = 0;
    // The file has a tRNS chunk: its 32-bit reading has transparent pixels, so a grey file that
    // should keep them opens in 32 bits rather than as ink density.
    bool transparency = false;
    // Set by the first decoding: a decoder reads its image once.
    bool decoded = false;
    // Why OpenFile or a decoding failed: PngDamaged when libpng stopped on the rows too.
    TPngFailure failure = PngOk;
    // The size the header claims, kept when the picture is refused as too large.
    uint32_t headerWidth = 0;
    uint32_t headerHeight = 0;

private:
    void Release();
    bool Refuse(TPngFailure why);
};

// Resize the image and read every row into it. False, the image untouched, when the decoder is
// not open or was decoded before, or (8-bit) when the file is not grey or palette; false after
// resizing when the data are damaged or cut short, or when the progress callback, told after
// each row, answers false.
//   32 bits: colour from grey, palette and RGB files, opaque but where tRNS makes them
//            transparent; straight alpha from grey + alpha and RGBA ones.
//   8 bits:  ink density, 255 minus the grey or minus the plain mean of the palette colour.
bool DecodePng32(CPngDecoder* decoder, CImage32* img, TProgressCallback callback);
bool DecodePng32(CPngDecoder* decoder, CImageTile32* img, TProgressCallback callback);
bool DecodePng8(CPngDecoder* decoder, CImage8* img, TProgressCallback callback);
bool DecodePng8(CPngDecoder* decoder, CImageTile8* img, TProgressCallback callback);
// The 32-bit reading one row at a time, for a reader that keeps less than the whole picture:
// row(y, pixels) gets each row of width pixels, valid during the call, and answers false to
// stop. False as DecodePng32, or when row stopped the reading.
using TPngRowReader = std::function<bool(int y, const TBpp32* pixels)>;
bool DecodePng32Rows(CPngDecoder* decoder, const TPngRowReader& row);

// Whether an open file is read as ink density: grey without a palette. Grey with transparent
// pixels keeps them in colour.
inline bool PngReadsAsDensity(const CPngDecoder& decoder) {
    return decoder.bitsPerPixel == 8 && decoder.colorType != 3 && !decoder.transparency;
}

} // namespace kiln
