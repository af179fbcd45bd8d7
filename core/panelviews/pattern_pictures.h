#pragma once
// The pictures kept beside every pattern: a 50 x 50 thumbnail (the pattern fitted, centred and
// framed) and a 256 x 128 loop picture (the pattern repeated from the top-left corner), both
// written as 32-bit PNG files; and the reader of pattern files.
#include "core/image/image32.h"

#include <filesystem>

namespace kiln {

constexpr int kThumbSide = 50;
constexpr int kLoopWidth = 256;
constexpr int kLoopHeight = 128;

// Reads a picture file, the reader chosen by its lower-cased extension; true only with the
// whole picture in `picture`, which keeps what it held otherwise.
bool OpenImage(CImage32* picture, const std::filesystem::path& path);

// The thumbnail of the source, without writing it.
void MakeThumb(const CImage32& source, CImage32* thumbnail);
// The loop picture of the source, without writing it.
void MakeLoop(const CImage32& source, CImage32* loop);
// Make the picture and write it to path; false when the file could not be written (the picture
// is made all the same).
bool CreateThumb(const CImage32& source, CImage32* thumbnail, const std::filesystem::path& path);
bool CreateLoop(const CImage32& source, CImage32* loop, const std::filesystem::path& path);

} // namespace kiln
