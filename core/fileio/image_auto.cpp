/*
 * Picks a picture reader by file extension and, after a failure, sorts out the reason.
 * LoadImageAuto hands the image straight to the reader for the extension; only TIFF goes through
 * LoadTiff, which turns grey and bilevel results into 32-bit colour. PictureFailure decodes
 * nothing: it looks only at the extension and at whether the file opens, so its answer means
 * something only after a failed load.
 */
#include "core/fileio/image_auto.h"

#include "core/fileio/jpeg_load.h"
#include "core/fileio/psd_merged.h"
#include "core/fileio/tiff_open.h"
#include "core/image/bitmap_dib.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/png_decode.h"

#include <algorithm>
#include <fstream>

namespace kiln {

namespace {

bool LoadTiff(CImage32* img, const std::filesystem::path& path, int* dpi) {
    CImage8 grey;
    CImage1 bits;
    int depth = 0;
    if (!OpenTiff(img, &grey, &bits, dpi, &depth, path, nullptr)) return false;
    // At depth 24 the picture is already in img; depths 8 and 1 are converted from grey or bits
    // below.
    if (depth == 24) return true;
    if (depth != 8 && depth != 1) return false;
    const int w = depth == 8 ? grey.width : bits.width, h = depth == 8 ? grey.height : bits.height;
    if (!img->Resize(w, h)) return false;
    for (int y = 0; y < h; ++y) {
        TBpp32* out = img->PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) {
            // Ink density and ink bits, back to the grey of paper.
            const uint8_t v = depth == 8              ? uint8_t(255 - grey.PixelGet(x, y).v)
                              : bits.PixelGet(x, y).v ? 0
                                                      : 255;
            // A density of 200 becomes grey 55 and a set bit becomes 0, both opaque.
            out[x] = TBpp32{v, v, v, 255};
        }
    }
    return true;
}

} // namespace

TPictureFailure PictureFailure(const std::filesystem::path& path, const std::wstring& extension) {
    // Keep this list in step with the extensions LoadImageAuto tests, or a kind it reads is
    // reported as unknown.
    static const std::wstring_view known[] = {L".bmp", L".jpg", L".jpeg", L".png",
                                              L".psd", L".tif", L".tiff"};
    if (std::find(std::begin(known), std::end(known), extension) == std::end(known))
        return TPictureFailure::UnknownKind;
    return std::ifstream(path, std::ios::binary).is_open() ? TPictureFailure::Damaged
                                                           : TPictureFailure::Unreadable;
}

bool LoadImageAuto(CImage32* img, const std::filesystem::path& path, const std::wstring& extension,
                   int* dpi) {
    int unused;
    // Pointing at a local lets the code below write the resolution without testing for null again.
    if (!dpi) dpi = &unused;
    *dpi = 600;
    if (!img) return false;
    if (extension == L".bmp") return OpenBitmapDIB(img, path);
    if (extension == L".jpg" || extension == L".jpeg") return LoadJpeg(img, path);
    if (extension == L".png") {
        CPngDecoder decoder;
        return decoder.OpenFile(path) && DecodePng32(&decoder, img, nullptr);
    }
    if (extension == L".psd") return OpenPSD(path, img);
    if (extension == L".tif" || extension == L".tiff") return LoadTiff(img, path, dpi);
    return false;
}

} // namespace kiln
