#pragma once
// The packer container: the program's file of named byte records (document pixel blocks,
// thumbnails, ICC profiles, auto-save data, single-brush files). Each record is a 132-byte
// little-endian header followed by its payload, stored as is (type 0) or as one zlib stream
// (type 1); records follow one another from a start offset up to the first header without
// the magic, so the file may hold other data before that offset.
#include "core/base/file_seek.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kiln {

constexpr int kPackerHeaderSize = 132;
constexpr int kPackerNameMax = 63;
constexpr int32_t kPackerStored = 0;
constexpr int32_t kPackerZlib = 1;

struct TPackerHeader {
    char magic[4] = {'P', 'A', 'C', ' '};
    int32_t recordSize = 0; // header + stored size; written, never trusted on reading
    int32_t type = kPackerStored;
    int32_t storedSize = 0;       // payload bytes after the header
    int32_t uncompressedSize = 0; // payload size after inflating
    unsigned char reserved[48] = {};
    char name[64] = {}; // NUL-terminated and NUL-padded
};

// The 132 bytes of h as they stand in the file, and back (false when bytes lack the magic).
void EncodePackerHeader(const TPackerHeader& h, unsigned char out[kPackerHeaderSize]);
bool DecodePackerHeader(const unsigned char in[kPackerHeaderSize], TPackerHeader* h);

class CPackerEncode : public CFileSeek {
public:
    // Starts a new container; the file at path is replaced only by a successful Save.
    bool Open(const std::filesystem::path& path);
    // Fills magic, type, reserved bytes and name; false, name untouched, for a name of 64 or
    // more characters (or holding a NUL, which could never be found again).
    static bool InitHeader(TPackerHeader& h, std::string_view name, int32_t type);
    // Appends one record of size bytes; false, writing nothing, for a bad name, a record that
    // would reach 2 GiB, or a failed compression. Unknown types write nothing.
    bool AddData(const void* data, int64_t size, std::string_view name, int32_t type);
    // Writes a zeroed header at *pos and hands out the stream for the caller's payload.
    CFileSeek* BeginAddData(int64_t* pos);
    // Turns the placeholder at pos into the header of a stored record of size bytes; on a bad
    // name or size the placeholder stays zero, which ends a reader's scan there.
    bool EndAddData(int64_t pos, int64_t size, std::string_view name);
    // Closes the file; true when no write failed and the new file took the old one's place.
    bool Save();
};

// Where Get puts a record's bytes when a reader fetches many large records in turn (a
// document's layer blocks): the memory is kept from one record to the next, so each page of it
// is touched fresh only once. (On a thread other than the main one the C allocator hands every
// large block pages of its own, whose first touches cost more than reading the file.)
class CPackerBuffer {
public:
    const void* Data() const { return m_payload.data; }
    size_t Size() const { return m_size; }

private:
    friend class CPackerDecode;
    struct TStorage {
        void* data = nullptr;
        size_t capacity = 0;
        ~TStorage() { std::free(data); }
        // At least n bytes, the old contents not kept; false, nothing lost, when memory runs out.
        bool Reserve(size_t n);
    };
    // The payload, and the compressed bytes of a zlib record before they are inflated.
    TStorage m_payload, m_packed;
    size_t m_size = 0;
};

// Get, GetHeader and the copying Get may be called from several threads at once (the readers
// of a vector layer's objects on the worker pool): the file is read under a lock, and a
// compressed payload is inflated outside it. Open and SetOffset are not for concurrent use.
class CPackerDecode {
public:
    bool Open(const std::filesystem::path& path);
    void SetOffset(int64_t offset) {
        offset_ = offset;
        indexed_ = false;
    }
    int64_t Length() const { return length_; }

    // Finds the first record named name; *out gets its payload in a new buffer of the C
    // allocator (null for an empty record), which the caller frees, also after false.
    bool Get(std::string_view name, TPackerHeader* h, void** out);
    // The same into a buffer kept by the caller (Size 0 for an empty record); after false the
    // buffer holds nothing.
    bool Get(std::string_view name, TPackerHeader* h, CPackerBuffer* out);
    // Copies the record, under newName and still compressed, into dst at its position.
    bool Get(std::string_view name, std::string_view newName, CFileSeek* dst);
    bool GetHeader(std::string_view name, TPackerHeader* h);
    // Get on a file of its own, scanning from offset; does not clear *out first.
    static bool GetDirect(const std::filesystem::path& path, int64_t offset, std::string_view name,
                          TPackerHeader* h, void** out);

private:
    // Leaves the stream right after the header of the wanted record; the caller holds lock_.
    bool Find(std::string_view name, TPackerHeader* h);
    // One scan from the start offset records where each name's first record starts, so that a
    // document of many records (a vector layer's pictures) finds each without a scan of its own.
    // The scan ends where a reader's scan would: at the first header without the magic or whose
    // payload leaves the file.
    void BuildIndex();
    // Find and read the record's stored bytes under the lock, then inflate them.
    bool FindAndRead(std::string_view name, TPackerHeader* h, CPackerBuffer& out);
    // The stored bytes of the record whose header was just read (the caller holds lock_): the
    // payload itself for a stored record, else the compressed bytes in out's packed storage.
    bool ReadStored(const TPackerHeader& h, CPackerBuffer& out);

    std::mutex lock_;
    CFileSeek file_;
    int64_t offset_ = 0;
    int64_t length_ = 0;
    std::unordered_map<std::string, int64_t> index_;
    bool indexed_ = false;
};

} // namespace kiln
