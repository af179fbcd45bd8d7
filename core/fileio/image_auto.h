#pragma once
// The automatic picture loader: any picture the program reads flat, as 32-bit colour, the
// reader chosen by the file's extension (compared exactly, with its dot: callers pass it
// lower-cased):
//   ".bmp" every bitmap form; ".jpg", ".jpeg"; ".png"; ".psd" the merged image;
//   ".tif", ".tiff" with the file's resolution, grey and bilevel pictures as grey and black and
//   white colour.
#include <filesystem>
#include <string>

namespace kiln {

class CImage32;

// *dpi is 600 unless a TIFF says otherwise. False for another extension (no file is opened) and
// whenever the reader fails; the image then holds whatever that reader left. True only with a
// whole picture in img.
bool LoadImageAuto(CImage32* img, const std::filesystem::path& path, const std::wstring& extension, int* dpi);

// Why LoadImageAuto failed on a file, for the artist: an extension no reader takes, a file that
// cannot be opened for reading, or else a file its reader refused as damaged or of a form it
// does not read.
enum class TPictureFailure { UnknownKind, Unreadable, Damaged };
TPictureFailure PictureFailure(const std::filesystem::path& path, const std::wstring& extension);

} // namespace kiln
