/*
 * Supplies the model readers with lines, checked numbers and capped appends. Next hands out views
 * straight into one buffer and calls Fill when no complete line is left; Fill moves the unread
 * rest to the front, grows the buffer if that rest fills it, and reads on. ReadModelFile wraps a
 * whole parse so that a refused file or a lack of memory leaves both lists empty.
 */
#include "core/scene3d/model_text.h"

#include "core/base/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace kiln {
namespace {

// The first piece read; a longer line makes the buffer grow to hold it whole.
constexpr size_t kPiece = size_t(1) << 20;

} // namespace

ModelLineReader::~ModelLineReader() {
    if (file_) std::fclose(file_);
    std::free(buffer_);
}

bool ModelLineReader::Open(const std::filesystem::path& path) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    // The open handle is examined, not the path, so the checks apply to the very file that will be
    // read. After a refusal the destructor closes the handle, and Next finds nothing to read.
    struct stat st {};
    if (::fstat(::fileno(file_), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        uint64_t(st.st_size) > kModelFileLimit)
        return false;
    unread_ = uint64_t(st.st_size);
    return true;
}

bool ModelLineReader::Fill() {
    if (atEnd_ || !file_ || unread_ == 0) {
        atEnd_ = true;
        return false;
    }
    // Keep the unread rest of the buffer at its start; a line that fills it makes it grow.
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        // A file smaller than a piece is read whole into a buffer of its size.
        const size_t grown = capacity_ ? capacity_ * 2 : size_t(std::clamp<uint64_t>(unread_, 1, kPiece));
        // The result is kept apart from buffer_ because a failed realloc leaves the old block
        // allocated, and the destructor must still free it.
        char* bigger = static_cast<char*>(std::realloc(buffer_, grown));
        if (!bigger) {
            failed_ = true;
            return false;
        }
        buffer_ = bigger;
        capacity_ = grown;
    }
    const size_t got =
        std::fread(buffer_ + end_, 1, size_t(std::min<uint64_t>(unread_, capacity_ - end_)), file_);
    unread_ -= got;
    // Bytes were still expected here, so the file either became shorter since it was opened, which
    // counts as a plain end, or gave a read error.
    if (got == 0) {
        failed_ = std::ferror(file_) != 0;
        atEnd_ = true;
        return false;
    }
    // The text ends at the first zero byte.
    if (const void* zero = std::memchr(buffer_ + end_, 0, got)) {
        end_ = size_t(static_cast<const char*>(zero) - buffer_);
        atEnd_ = true;
        return true;
    }
    end_ += got;
    return true;
}

// Lines are split at the line feed alone, so a carriage return before it stays in the line, and a
// blank line holding one is not skipped.
bool ModelLineReader::Next(std::string_view& line) {
    for (;;) {
        const char* start = buffer_ + begin_;
        const char* lineEnd =
            begin_ < end_ ? static_cast<const char*>(std::memchr(start, '\n', end_ - begin_)) : nullptr;
        if (lineEnd) {
            begin_ = size_t(lineEnd - buffer_) + 1;
            if (lineEnd > start) {
                line = std::string_view(start, size_t(lineEnd - start));
                return true;
            }
            continue;
        }
        // Fill may move or reallocate the buffer, so the loop starts over and derives its pointers
        // again.
        if (Fill()) continue;
        // After a failure the unfinished rest is dropped, so a cut-off line is not passed on as a
        // whole one.
        if (failed_ || begin_ == end_) return false;
        // The last line, without a line end.
        line = std::string_view(buffer_ + begin_, end_ - begin_);
        begin_ = end_;
        return true;
    }
}

bool ReadModelFile(const std::filesystem::path& path, CVertices3D& vertices, CMesh3D& faces,
                   ModelParser parse) {
    bool ok = false;
    try {
        ok = parse(path, vertices, faces);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        // Swapping with a temporary releases the memory; clearing a vector would keep its
        // capacity.
        CVertices3D().Swap(vertices);
        CMesh3D().Swap(faces);
    }
    return ok;
}

// On failure value keeps what it held before.
bool ParseModelNumber(std::string_view word, double& value) {
    double number = 0.0;
    if (!ParseDouble(word, number) || !std::isfinite(number)) return false;
    value = number;
    return true;
}

bool AddModelVertex(CVertices3D& vertices, double x, double y, double z) {
    return vertices.Count() < kModelItemLimit && vertices.Add(x, y, z);
}

// An n other than 4 is taken as a triangle, so corners must hold at least three indexes; their
// range is not checked here.
bool AddModelFace(CMesh3D& faces, const int* corners, int n) {
    if (faces.Count() >= kModelItemLimit) return false;
    return n == 4 ? faces.Add(corners[0], corners[1], corners[2], corners[3])
                  : faces.Add(corners[0], corners[1], corners[2]);
}

} // namespace kiln
