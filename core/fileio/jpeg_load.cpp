#include "core/fileio/jpeg_load.h"

#include "core/base/file_read.h"
#include "core/fileio/jpeg_error.h"
#include "core/image/image32.h"
#include "core/image/memory_warning.h"

namespace kiln {

namespace {

// Huffman-coded scans spend at least a bit on every block of 64 pixels, so a real file holds at
// most 512 pixels a byte; arithmetic coding can pack more, and this leaves it room while a
// few hostile bytes can no longer claim gigabytes of pixels.
constexpr uint64_t kPixelsPerByte = 4096;
// libjpeg's own buffers: a progressive picture keeps every coefficient, 6 bytes a pixel at most.
constexpr long kCodecMemory = 1L << 30;

enum class TDecodeResult { Done, Failed, NoMemory };

struct TJpegDecoder {
    jpeg_decompress_struct cinfo;
    TJpegErrorManager err;
    jpeg_progress_mgr progress;
};

// Between the setjmp and every libjpeg call that may jump back to it nothing has a destructor.
TDecodeResult Decode(TJpegDecoder& d, const unsigned char* data, size_t size, CImage32* dst) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    cinfo.err = JpegErrors(&d.err);
    if (setjmp(d.err.jump)) return TDecodeResult::Failed;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kCodecMemory;
    LimitJpegScans(&cinfo, &d.progress);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return TDecodeResult::Failed;
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK ||
        (cinfo.num_components != 1 && cinfo.num_components != 3))
        return TDecodeResult::Failed;
    if (uint64_t{cinfo.image_width} * cinfo.image_height > kPixelsPerByte * size)
        return TDecodeResult::Failed;
    cinfo.out_color_space = JCS_EXT_BGRA; // the byte order of TBpp32, alpha 255
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    if (!dst->Resize(int(cinfo.image_width), int(cinfo.image_height))) return TDecodeResult::NoMemory;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(dst->PixelAddressNC(0, int(cinfo.output_scanline)));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return d.err.lostPixels ? TDecodeResult::Failed : TDecodeResult::Done;
}

} // namespace

bool LoadJpegStream(CImage32* dst, const void* block, size_t length) {
    if (!dst || !block || length == 0) return false;
    TJpegDecoder d;
    const TDecodeResult result = Decode(d, static_cast<const unsigned char*>(block), length, dst);
    jpeg_destroy_decompress(&d.cinfo);
    if (result == TDecodeResult::NoMemory) ShowMemoryWarning(d.cinfo.image_width, d.cinfo.image_height);
    return result == TDecodeResult::Done;
}

bool LoadJpeg(CImage32* dst, const std::filesystem::path& path) {
    CFileRead file;
    return file.Open(path) && LoadJpegStream(dst, file.data, size_t(file.size));
}

} // namespace kiln
