#pragma once
// A picture file read to become a new layer of the page: the reader is chosen by the file's
// extension, the layer's depth by what the file holds (grey pictures become ink density, colour
// ones 32-bit colour, bilevel ones ink bits).
#include "core/base/progress.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <string>

namespace kiln {

class CMangaEvent;

struct TImportedImage {
    CImage32 image32;
    CImage8 image8;
    CImage1 image1;
    // 1, 8, 24 or 32 (24 and 32 both fill image32); 0 while nothing is read.
    int depth = 0;
    int dpi = 600;
};

// Reads the file at path (the program's path text) into the image of its depth. TIFF, PNG and
// uncompressed BMP files at their own depth; any other picture, or one of those the readers
// refused, through the automatic loader as colour. PSD files are never read here: they are whole
// documents. False when no picture was read.
bool OpenImage(const std::wstring& path, TImportedImage* image, TProgressCallback progress);

// The undo label of a layer added from a picture of that depth.
std::string AddImageLabel(int depth);

// The picture becomes a new layer above the active one, at the page's copy position, with one
// undo record.
void AddOpenedImage(CMangaEvent* event, TImportedImage& image);

} // namespace kiln
