#include "core/fileio/jpeg_load.h"

#include "core/base/file_seek.h"
#include "core/fileio/jpeg_error.h"
#include "core/image/image32.h"
#include "core/image/memory_warning.h"

#include <algorithm>
#include <cstdlib>
#include <jerror.h>
#include <memory>

namespace kiln {

namespace {

// Huffman-coded scans spend at least a bit on every block of 64 pixels, so a real file holds at
// most 512 pixels a byte; arithmetic coding can pack more, and this leaves it room while a
// few hostile bytes can no longer claim gigabytes of pixels.
constexpr uint64_t kPixelsPerByte = 4096;
// libjpeg's own buffers: a progressive picture keeps every coefficient, 6 bytes a pixel at most.
constexpr long kCodecMemory = 1L << 30;

enum class TDecodeResult { Done, Failed, NoMemory };

// libjpeg's input from a file stream of known size, a block at a time, so a large file needs no
// buffer of its own size.
struct TFileSource {
    jpeg_source_mgr pub;
    CFileSeek* file;
    uint64_t left;
    JOCTET buffer[1 << 16];
};

void StartSource(j_decompress_ptr) {}

boolean FillSource(j_decompress_ptr cinfo) {
    static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
    auto* src = reinterpret_cast<TFileSource*>(cinfo->src);
    const uint64_t n = src->left < sizeof src->buffer ? src->left : sizeof src->buffer;
    if (n == 0 || !src->file->Read(src->buffer, int64_t(n))) {
        // As libjpeg's own sources do: a warning that pixels are lost, then an end marker.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->pub.next_input_byte = kEnd;
        src->pub.bytes_in_buffer = 2;
        src->left = 0;
        return TRUE;
    }
    src->left -= n;
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = size_t(n);
    return TRUE;
}

void SkipSource(j_decompress_ptr cinfo, long n) {
    auto* src = reinterpret_cast<TFileSource*>(cinfo->src);
    while (n > long(src->pub.bytes_in_buffer)) {
        n -= long(src->pub.bytes_in_buffer);
        FillSource(cinfo);
    }
    if (n > 0) {
        src->pub.next_input_byte += n;
        src->pub.bytes_in_buffer -= size_t(n);
    }
}

void EndSource(j_decompress_ptr) {}

struct TJpegDecoder {
    jpeg_decompress_struct cinfo;
    TJpegErrorManager err;
    jpeg_progress_mgr progress;
    TFileSource file; // used when file.file is set, else the memory block below
    const unsigned char* data;
    uint64_t size; // of the file or the block
};

// Between the setjmp and every libjpeg call that may jump back to it nothing has a destructor.
TDecodeResult DecodeJpeg(TJpegDecoder& d, CImage32* dst) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    cinfo.err = JpegErrors(&d.err);
    if (setjmp(d.err.jump)) return TDecodeResult::Failed;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kCodecMemory;
    LimitJpegScans(&cinfo, &d.progress);
    if (d.file.file) {
        d.file.pub.init_source = StartSource;
        d.file.pub.fill_input_buffer = FillSource;
        d.file.pub.skip_input_data = SkipSource;
        d.file.pub.resync_to_restart = jpeg_resync_to_restart;
        d.file.pub.term_source = EndSource;
        d.file.left = d.size;
        cinfo.src = &d.file.pub;
    } else {
        jpeg_mem_src(&cinfo, d.data, static_cast<unsigned long>(d.size));
    }
    const uint64_t size = d.size;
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
        // Several rows a call, as many as the upsampling makes at once.
        JSAMPROW rows[16];
        const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(dst->PixelAddressNC(0, int(cinfo.output_scanline + i)));
        jpeg_read_scanlines(&cinfo, rows, n);
    }
    jpeg_finish_decompress(&cinfo);
    return d.err.lostPixels ? TDecodeResult::Failed : TDecodeResult::Done;
}

bool Load(TJpegDecoder* d, CImage32* dst) {
    const TDecodeResult result = DecodeJpeg(*d, dst);
    jpeg_destroy_decompress(&d->cinfo);
    if (result == TDecodeResult::NoMemory) ShowMemoryWarning(d->cinfo.image_width, d->cinfo.image_height);
    return result == TDecodeResult::Done;
}

// The decoder state holds a 64 KB input buffer: it lives on the heap, zeroed.
using TDecoderPointer = std::unique_ptr<TJpegDecoder, decltype(&std::free)>;

TDecoderPointer NewDecoder() {
    return TDecoderPointer(static_cast<TJpegDecoder*>(std::calloc(1, sizeof(TJpegDecoder))), &std::free);
}

} // namespace

bool LoadJpegStream(CImage32* dst, const void* block, size_t length) {
    TDecoderPointer d = NewDecoder();
    if (!dst || !block || length == 0 || !d) return false;
    d->data = static_cast<const unsigned char*>(block);
    d->size = length;
    return Load(d.get(), dst);
}

bool LoadJpeg(CImage32* dst, const std::filesystem::path& path) {
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    CFileSeek file;
    TDecoderPointer d = NewDecoder();
    if (!dst || ec || size == 0 || !d || !file.OpenRead(path)) return false;
    d->file.file = &file;
    d->size = size;
    return Load(d.get(), dst);
}

} // namespace kiln
