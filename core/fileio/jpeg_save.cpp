#include "core/fileio/jpeg_save.h"

#include "core/base/file_seek.h"
#include "core/fileio/jpeg_error.h"
#include "core/image/image32.h"

#include <cstdlib>
#include <jerror.h>

namespace kiln {

namespace {

// The JFIF density unit of dots per inch, and the largest density its 16-bit fields hold.
constexpr UINT8 kDotsPerInch = 1;
constexpr int kMaxDensity = 65535;

// libjpeg's output into a file stream; a failed write is an error that jumps back.
struct TFileDestination {
    jpeg_destination_mgr pub;
    CFileSeek* file;
    JOCTET buffer[1 << 16];
};

void StartBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TFileDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
}

boolean EmptyBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TFileDestination*>(cinfo->dest);
    if (!dest->file->Write(dest->buffer, sizeof dest->buffer)) ERREXIT(cinfo, JERR_FILE_WRITE);
    StartBuffer(cinfo);
    return TRUE;
}

void FlushBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TFileDestination*>(cinfo->dest);
    const int64_t n = int64_t(sizeof dest->buffer - dest->pub.free_in_buffer);
    if (n > 0 && !dest->file->Write(dest->buffer, n)) ERREXIT(cinfo, JERR_FILE_WRITE);
}

struct TJpegEncoder {
    jpeg_compress_struct cinfo;
    TJpegErrorManager err;
    TFileDestination file; // used when file.file is set
    unsigned char* block;  // else the memory destination's block
    unsigned long length;
};

// Between the setjmp and every libjpeg call that may jump back to it nothing has a destructor.
bool Encode(TJpegEncoder& e, const CImage32& src, int quality, int dpi) {
    jpeg_compress_struct& cinfo = e.cinfo;
    cinfo.err = JpegErrors(&e.err);
    if (setjmp(e.err.jump)) return false;
    jpeg_create_compress(&cinfo);
    if (e.file.file) {
        e.file.pub.init_destination = StartBuffer;
        e.file.pub.empty_output_buffer = EmptyBuffer;
        e.file.pub.term_destination = FlushBuffer;
        cinfo.dest = &e.file.pub;
    } else {
        jpeg_mem_dest(&cinfo, &e.block, &e.length);
    }
    cinfo.image_width = JDIMENSION(src.width);
    cinfo.image_height = JDIMENSION(src.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX; // the byte order of TBpp32, alpha passed over
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (dpi > 0 && dpi <= kMaxDensity) {
        cinfo.density_unit = kDotsPerInch;
        cinfo.X_density = cinfo.Y_density = UINT16(dpi);
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(const_cast<TBpp32*>(src.PixelAddressNC(0, int(cinfo.next_scanline))));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

bool SaveJpeg(const CImage32* src, const std::filesystem::path& path, int quality, int dpi) {
    if (!src) return false;
    CFileSeek file;
    if (!file.OpenWriteReplace(path)) return false;
    auto* e = static_cast<TJpegEncoder*>(std::calloc(1, sizeof(TJpegEncoder)));
    if (!e) return false;
    e->file.file = &file;
    const bool ok = Encode(*e, *src, quality, dpi);
    jpeg_destroy_compress(&e->cinfo);
    std::free(e);
    if (!ok) return false; // the stream's destructor drops the temporary file
    file.Close();
    return !file.WriteError();
}

bool SaveJpegStream(const CImage32* src, int quality, uint8_t** block, size_t* length) {
    if (!src || !block || !length) return false;
    *block = nullptr;
    *length = 0;
    auto* e = static_cast<TJpegEncoder*>(std::calloc(1, sizeof(TJpegEncoder)));
    if (!e) return false;
    const bool ok = Encode(*e, *src, quality, 0);
    jpeg_destroy_compress(&e->cinfo);
    if (ok) {
        *block = e->block;
        *length = e->length;
    } else {
        std::free(e->block); // libjpeg grows the block with malloc and leaves it to the caller
    }
    std::free(e);
    return ok;
}

} // namespace kiln
