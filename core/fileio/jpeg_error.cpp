/*
 * Supplies libjpeg with error, warning and progress hooks; errors and the scan limit leave by
 * longjmp, so the caller's setjmp must be in place before a codec call can fail.
 */
#include "core/fileio/jpeg_error.h"

#include <jerror.h>

namespace kiln {

namespace {

constexpr int kMaxScans = 500;

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
    // The cast holds because pub is the manager's first member.
    std::longjmp(reinterpret_cast<TJpegErrorManager*>(cinfo->err)->jump, 1);
}

void NoteWarning(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    if (level >= 0) return; // trace messages
    ++err->pub.num_warnings;
    if (err->pub.msg_code == JWRN_JPEG_EOF || err->pub.msg_code == JWRN_HIT_MARKER) err->lostPixels = true;
}

void PrintNothing(j_common_ptr) {}

void CountScans(j_common_ptr cinfo) {
    // Scan 500 still passes; 501 leaves through error_exit.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        cinfo->err->error_exit(cinfo);
}

} // namespace

jpeg_error_mgr* JpegErrors(TJpegErrorManager* err) {
    // Fills in the default handlers, so the replacements must come after it.
    jpeg_std_error(&err->pub);
    err->pub.error_exit = JumpBack;
    err->pub.emit_message = NoteWarning;
    err->pub.output_message = PrintNothing;
    err->lostPixels = false;
    return &err->pub;
}

void LimitJpegScans(j_decompress_ptr cinfo, jpeg_progress_mgr* progress) {
    progress->progress_monitor = CountScans;
    cinfo->progress = progress;
}

} // namespace kiln
