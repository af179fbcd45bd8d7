#pragma once
// A thin binary stream over a buffered C file: it counts its own position, writes
// little-endian integers and alignment fill, and collects read and write failures in two
// sticky flags, so a writer asks once at the end whether the whole file went out.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "core/base/temp_beside.h"

namespace kiln {

class CFileSeek {
public:
    CFileSeek() = default;
    ~CFileSeek();
    CFileSeek(const CFileSeek&) = delete;
    CFileSeek& operator=(const CFileSeek&) = delete;

    // Open for reading; clears the read-error flag on success.
    bool OpenRead(const std::filesystem::path& path);
    // Create or truncate for writing; clears the write-error flag on success.
    bool OpenWrite(const std::filesystem::path& path);
    // Append to an existing file (OpenWrite when there is none); the position starts at 0.
    bool OpenWriteAdd(const std::filesystem::path& path);
    // Save a whole file safely: the bytes go to a temporary file beside path (CTempBeside),
    // and Close puts it in place of path only when every write, the flush and the close
    // succeeded; otherwise, and when the stream is destroyed without Close, the old file stays
    // as it was. False, the file untouched, for a target no save may replace (CTempBeside's
    // rules: read-only files, devices, pipes and folders; links are saved through).
    bool OpenWriteReplace(const std::filesystem::path& path);
    // Closes the file; a failed flush or close of a written file sets the write-error flag.
    void Close();

    // Ends a replacing stream as Close does but stops before the new file takes the target's
    // place: true when every write, the flush and the close succeeded, and StagedPath() then
    // names the complete new file, which may be read back and checked. CommitStaged or
    // CommitTogether puts it in place; without either, the old file stays as it was.
    bool CloseStaged();
    const std::filesystem::path& StagedPath() const { return temp_.StagedPath(); }
    bool CommitStaged();
    // Two staged files as one save: both are on the disk before either rename, the renames run
    // back to back, then each folder is synced once.
    static bool CommitTogether(CFileSeek& first, CFileSeek& second);

    bool IsOpen() const { return file_ != nullptr; }
    uint64_t Position() const { return position_; }
    bool ReadError() const { return readError_; }
    bool WriteError() const { return writeError_; }

    // n bytes as one item; the position grows by n even when the read or write falls short.
    // Reading 0 bytes from an open stream answers true and changes nothing.
    bool Read(void* buf, int64_t n);
    bool Write(const void* buf, int64_t n);
    bool WriteBufferByte(const void* buf, int64_t n) { return Write(buf, n); }
    // The low n (1..4) bytes of v, least significant first.
    bool WriteNum(uint32_t v, int n);
    bool WriteDWORD(uint32_t v) { return WriteNum(v, 4); }
    // Pads a caller's byte count to a multiple of 4 with 0xFF (fill) or 0x00 bytes.
    bool WriteAlignDWORD(int64_t count, bool fill);

    // Moves n bytes from the current place (n may be negative).
    bool Seek(int64_t n);
    bool SeekSet();
    // Moves or writes zeros up to the next multiple of n of the position.
    bool AlignSeek(int n);
    bool AlignWrite(int n);

    // Copies n bytes from src to dst through buf of blockSize bytes, going on after a failure;
    // true when every read and write succeeded.
    static bool ReadAndWrite(CFileSeek* dst, CFileSeek* src, void* buf, int64_t blockSize, int64_t n);

private:
    bool OpenForWriting(const std::filesystem::path& path, const char* mode);
    void Discard();

    FILE* file_ = nullptr;
    uint64_t position_ = 0;
    // A stream that was never opened answers that its reads and writes failed.
    bool readError_ = true;
    bool writeError_ = true;
    bool writing_ = false;
    // Open while writing through a temporary file that Close commits.
    CTempBeside temp_;
};

} // namespace kiln
