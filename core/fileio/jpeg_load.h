#pragma once
// JPEG reading through libjpeg-turbo into opaque 32-bit colour, the way djpeg decodes by
// default (the accurate integer transform, smooth chroma upsampling): colour (YCbCr or RGB) and
// grey files; CMYK files are refused. A file's pixel count is checked against its size before
// anything is allocated, the codec's own memory is capped, and a file cut short or with damaged
// coded data answers false.
#include <cstddef>
#include <filesystem>

namespace kiln {

class CImage32;

// False for a missing file or one that is no readable JPEG (the image may already have been
// resized then); false after the warning "Not enough memory" when the image cannot be sized.
bool LoadJpeg(CImage32* dst, const std::filesystem::path& path);
// The same from a block in memory, such as a PSD's embedded thumbnail.
bool LoadJpegStream(CImage32* dst, const void* block, size_t length);

} // namespace kiln
