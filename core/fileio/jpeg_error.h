#pragma once
// The error handling every JPEG reader and writer of the program gives libjpeg: an error jumps
// back to the caller's setjmp (libjpeg's own handler ends the process), nothing is printed, and a
// warning that means lost pixels (data cut short, a marker inside the coded data) is noted so the
// reader can refuse the picture. A progress hook stops progressive files with absurd scan counts.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace kiln {

struct TJpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool lostPixels;
};

// Prepares err and answers what goes into the codec's err field, before its create call.
jpeg_error_mgr* JpegErrors(TJpegErrorManager* err);

// Installs on a decompressor the hook that jumps back once a file has more scans than any
// real progressive JPEG (a few dozen); each scan of a hostile file could rewrite every
// coefficient of the picture, so their number must not be free.
void LimitJpegScans(j_decompress_ptr cinfo, jpeg_progress_mgr* progress);

} // namespace kiln
