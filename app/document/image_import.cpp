/*
 * Reads a picture file into one of three images and hands that image on as a new layer. OpenImage
 * picks a reader by extension and falls back to the automatic loader when that reader gives
 * nothing. The depth it leaves in TImportedImage is what AddOpenedImage later uses to choose the
 * image and the undo label, so the two must agree.
 */
#include "app/document/image_import.h"

#include "app/document/doc_paths.h"
#include "core/base/path_text.h"
#include "core/commands/clipboard_commands.h"
#include "core/fileio/image_auto.h"
#include "core/fileio/tiff_open.h"
#include "core/image/bitmap_open.h"
#include "core/image/png_decode.h"

namespace kiln {

namespace {

bool OpenPng(const std::filesystem::path& file, TImportedImage* image, TProgressCallback progress) {
    CPngDecoder decoder;
    if (!decoder.OpenFile(file)) return false;
    // The decoder decides the target before any pixels are decoded: density goes to image8,
    // everything else to image32, and depth is set only after the decode succeeded.
    if (PngReadsAsDensity(decoder)) {
        if (!DecodePng8(&decoder, &image->image8, progress)) return false;
        image->depth = 8;
    } else {
        if (!DecodePng32(&decoder, &image->image32, progress)) return false;
        image->depth = 32;
    }
    return true;
}

bool OpenBitmap(const std::filesystem::path& file, TImportedImage* image, TProgressCallback progress) {
    int depth = 0;
    bool compressed = false;
    bool color = false;
    if (!CheckBitmapHeader(file, &depth, &compressed, &color)) return false;
    bool read = false;
    // Other depths, such as 4 or 16, match no branch and leave read false, which sends the file on
    // to the automatic loader in OpenImage.
    if (depth == 24)
        read = OpenBitmap24(image->image32, file, &image->dpi, progress);
    else if (depth == 8 && color)
        read = OpenBitmap8Color(image->image32, file, &image->dpi, progress);
    else if (depth == 8)
        read = OpenBitmap8(image->image8, file, &image->dpi, progress);
    else if (depth == 1)
        read = OpenBitmap1(image->image1, file, &image->dpi, progress);
    // A colour palette gives colour pixels.
    if (read) image->depth = depth == 8 && color ? 32 : depth;
    return read;
}

} // namespace

bool OpenImage(const std::wstring& path, TImportedImage* image, TProgressCallback progress) {
    const std::filesystem::path file = WidePath(path);
    const std::wstring extension = LowerExt(path);
    image->depth = 0;
    // The resolution that stands when a reader reports none.
    image->dpi = 600;
    bool read = false;
    if (extension == L".tif" || extension == L".tiff") {
        int depth = 0;
        // A TIFF of another kind opens with depth 0 and nothing read.
        read =
            OpenTiff(&image->image32, &image->image8, &image->image1, &image->dpi, &depth, file, progress) &&
            depth != 0;
        if (read) image->depth = depth;
    } else if (extension == L".png") {
        read = OpenPng(file, image, progress);
    } else if (extension == L".bmp") {
        read = OpenBitmap(file, image, progress);
    }
    // Reached both by extensions without a reader above and by files their reader refused: a .bmp
    // of depth 4 ends up here and becomes a 32-bit colour layer.
    if (!read && extension != L".psd") {
        read = LoadImageAuto(&image->image32, file, extension, &image->dpi);
        if (read) image->depth = 32;
    }
    if (!read) image->depth = 0;
    return read;
}

std::string AddImageLabel(int depth) {
    if (depth == 1) return "Add 1bpp Image";
    if (depth == 8) return "Add 8bpp Image";
    return "Add 32bpp Image";
}

// Needs an image OpenImage returned true for. Depths 24 and 32 share the last branch because both
// fill image32; a depth of 0 would land there too.
void AddOpenedImage(CMangaEvent* event, TImportedImage& image) {
    const std::string label = AddImageLabel(image.depth);
    if (image.depth == 1)
        EventAddImage(event, &image.image1, label);
    else if (image.depth == 8)
        EventAddImage(event, &image.image8, label);
    else
        EventAddImage(event, &image.image32, label);
}

} // namespace kiln
