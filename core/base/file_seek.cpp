/*
 * Moves bytes through one C stream at a time, counting the position and collecting errors on the
 * way. A replacing save adds a second layer: temp_ holds the temporary file, file_ writes to it
 * through a duplicate descriptor, and the stream must be closed before temp_ can stage or commit.
 * Close does both steps at once, while CloseStaged stops halfway and leaves the rename to
 * CommitStaged or CommitTogether.
 */
#include "core/base/file_seek.h"

#include <cstdio>
#include <unistd.h>

namespace kiln {
namespace fs = std::filesystem;

CFileSeek::~CFileSeek() {
    // Discarding comes first, since Close would commit an unfinished temporary.
    if (temp_.IsOpen()) Discard();
    Close();
}

bool CFileSeek::OpenRead(const fs::path& path) {
    // Opening again first closes the earlier stream, which commits a replacing save still in
    // progress.
    Close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    writing_ = false;
    readError_ = false;
    return SeekSet();
}

bool CFileSeek::OpenForWriting(const fs::path& path, const char* mode) {
    Close();
    file_ = std::fopen(path.c_str(), mode);
    if (!file_) return false;
    writing_ = true;
    writeError_ = false;
    return true;
}

bool CFileSeek::OpenWrite(const fs::path& path) {
    return OpenForWriting(path, "wb");
}

bool CFileSeek::OpenWriteAdd(const fs::path& path) {
    return OpenForWriting(path, "ab");
}

bool CFileSeek::OpenWriteReplace(const fs::path& path) {
    Close();
    if (!temp_.Open(path)) return false;
    // The stream writes through a descriptor of its own, so that closing it reports every
    // write error before the temporary is committed.
    const int fd = ::dup(temp_.Descriptor());
    file_ = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!file_) {
        if (fd >= 0) ::close(fd);
        temp_.Discard();
        return false;
    }
    writing_ = true;
    writeError_ = false;
    return true;
}

bool CFileSeek::CloseStaged() {
    position_ = 0;
    // Only an open replacing stream can be staged; a stream of another kind is simply closed and
    // answered with false.
    if (!file_ || !writing_ || !temp_.IsOpen()) {
        Close();
        return false;
    }
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed || writeError_ || !temp_.Stage()) {
        writeError_ = true;
        temp_.Discard();
        return false;
    }
    return true;
}

bool CFileSeek::CommitStaged() {
    if (temp_.Commit()) return true;
    writeError_ = true;
    return false;
}

bool CFileSeek::CommitTogether(CFileSeek& first, CFileSeek& second) {
    if (CTempBeside::CommitTogether(first.temp_, second.temp_)) return true;
    first.writeError_ = second.writeError_ = true;
    return false;
}

void CFileSeek::Close() {
    position_ = 0;
    if (!file_) return;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!writing_) return;
    if (!closed) writeError_ = true;
    if (!temp_.IsOpen()) return;
    // An earlier failed write is enough to refuse the commit, even when the stream itself closed
    // without error.
    if (writeError_ || !temp_.Commit()) {
        writeError_ = true;
        temp_.Discard();
    }
}

void CFileSeek::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    position_ = 0;
    temp_.Discard();
}

bool CFileSeek::Read(void* buf, int64_t n) {
    // Reading nothing from an open stream succeeds, as an empty record or section needs.
    if (n == 0) return file_ != nullptr;
    if (n < 0) return false;
    position_ += static_cast<uint64_t>(n);
    if (file_ && std::fread(buf, static_cast<size_t>(n), 1, file_) == 1) return true;
    readError_ = true;
    return false;
}

bool CFileSeek::Write(const void* buf, int64_t n) {
    if (n <= 0) return false;
    position_ += static_cast<uint64_t>(n);
    if (file_ && std::fwrite(buf, static_cast<size_t>(n), 1, file_) == 1) return true;
    writeError_ = true;
    return false;
}

bool CFileSeek::WriteNum(uint32_t v, int n) {
    if (n < 1 || n > 4) return false;
    unsigned char bytes[4];
    // For v = 0x1234 and n = 2 the bytes are 0x34, then 0x12.
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    return Write(bytes, n);
}

bool CFileSeek::WriteAlignDWORD(int64_t count, bool fill) {
    // Adding 4 keeps the remainder in 0..3 for a negative count too: 5 gives r = 1 and three fill
    // bytes, and -3 also gives r = 1.
    const int r = static_cast<int>(((count % 4) + 4) % 4);
    if (r == 0) return true;
    const unsigned char b = fill ? 0xFF : 0x00;
    const unsigned char pad[3] = {b, b, b};
    return Write(pad, 4 - r);
}

// Unlike reads and writes, a refused move leaves the position as it was, so the counter
// never drifts from the file.
bool CFileSeek::Seek(int64_t n) {
    if (!file_ || ::fseeko(file_, static_cast<off_t>(n), SEEK_CUR) != 0) return false;
    // A negative n converts to a huge unsigned value, and the wrap-around addition then subtracts:
    // position 10 with n = -4 gives 6.
    position_ += static_cast<uint64_t>(n);
    return true;
}

bool CFileSeek::SeekSet() {
    position_ = 0;
    return file_ && ::fseeko(file_, 0, SEEK_SET) == 0;
}

bool CFileSeek::AlignSeek(int n) {
    if (n <= 0) return false;
    const uint64_t r = position_ % static_cast<uint64_t>(n);
    return r == 0 || Seek(static_cast<int64_t>(n - r));
}

bool CFileSeek::AlignWrite(int n) {
    if (n <= 0) return false;
    const uint64_t r = position_ % static_cast<uint64_t>(n);
    if (r == 0) return true;
    bool ok = true;
    const unsigned char zero = 0;
    // Write stands before && so that each zero is still tried, and counted, after a failure. At
    // position 10 with n = 4, r is 2 and two zeros follow.
    for (uint64_t i = r; i < static_cast<uint64_t>(n); ++i) ok = Write(&zero, 1) && ok;
    return ok;
}

bool CFileSeek::ReadAndWrite(CFileSeek* dst, CFileSeek* src, void* buf, int64_t blockSize, int64_t n) {
    if (blockSize <= 0) return false;
    bool ok = true;
    while (n > 0) {
        // Ten bytes with a blockSize of 4 go as 4, 4 and 2; a count of zero or less copies nothing
        // and answers true.
        const int64_t block = n > blockSize ? blockSize : n;
        ok = src->Read(buf, block) && ok;
        ok = dst->Write(buf, block) && ok;
        n -= block;
    }
    return ok;
}

} // namespace kiln
