/*
 * Checks the file header, lets CDIB interpret the rest, then sizes the image, draws into it and
 * makes it opaque.
 */
#include "core/image/bitmap_dib.h"

#include "core/base/file_read.h"
#include "core/image/dib.h"
#include "core/image/memory_warning.h"

namespace kiln {

bool OpenBitmapDIB(CImage32* img, const std::filesystem::path& path) {
    constexpr size_t kFileHeaderBytes = 14;
    CFileRead file;
    if (!img || !file.Open(path) || file.size < kFileHeaderBytes || file.data[0] != 'B' ||
        file.data[1] != 'M')
        return false;
    const uint8_t* p = file.data;
    // The file counts the row offset from its own start, CDIB from the end of the file header: 54
    // becomes 40. An offset below 14 is passed as -1.
    const int64_t rowsAt = int64_t(p[10] | p[11] << 8 | p[12] << 16 | uint32_t(p[13]) << 24);
    const CDIB dib(p + kFileHeaderBytes, size_t(file.size - kFileHeaderBytes),
                   rowsAt >= int64_t(kFileHeaderBytes) ? rowsAt - int64_t(kFileHeaderBytes) : -1);
    if (!dib.IsValid()) return false;
    if (!img->Resize(dib.width, dib.height)) {
        ShowMemoryWarning(dib.width, dib.height);
        return false;
    }
    dib.Blt(img);
    img->Filter(FilterOr, Bpp32(0xFF000000));
    return true;
}

} // namespace kiln
