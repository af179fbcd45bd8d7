/*
 * Writes and reads a file of named records, each a fixed header followed by its payload. The
 * writer appends records whole through AddData, or reserves a header with BeginAddData, lets the
 * caller stream the payload and fills the header in with EndAddData; Save then closes the file and
 * reports earlier write errors. The reader scans the headers once, at the first lookup, and
 * afterwards goes straight to a record by name. Its lookups share one file position and one index,
 * so they run under the lock, while inflating happens after it is released.
 */
#include "core/base/packer.h"

#include "core/base/byte_fields.h"
#include "core/base/file_system.h"
#include "core/base/zlib_codec.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace kiln {

namespace {

constexpr int32_t kRecordMax = INT32_MAX - kPackerHeaderSize; // largest payload a header can count
constexpr int64_t kCopyBlock = 0x10000;
// Deflate never shrinks data by more than about 1032:1, so a header that claims more is lying.
constexpr int64_t kMaxInflateRatio = 1032;

// The limit of 63 leaves room for a closing NUL in the 64-byte field. SetName copies without a
// check of its own, so names must pass here first.
bool IsGoodName(std::string_view name) {
    return name.size() <= kPackerNameMax && name.find('\0') == std::string_view::npos;
}

void StoreLe32(unsigned char* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

void SetName(TPackerHeader& h, std::string_view name) {
    std::memset(h.name, 0, sizeof h.name);
    std::memcpy(h.name, name.data(), name.size());
}

std::string_view NameOf(const TPackerHeader& h) {
    // The bounded length matters for names read from a file, which may fill all 64 bytes without a
    // NUL.
    return {h.name, strnlen(h.name, sizeof h.name)};
}

} // namespace

// Fields are placed one by one so that neither struct padding nor the host's byte order reaches
// the file: five 4-byte fields, 48 reserved bytes from 20, and the name from 68 to 132.
void EncodePackerHeader(const TPackerHeader& h, unsigned char out[kPackerHeaderSize]) {
    std::memcpy(out, h.magic, 4);
    StoreLe32(out + 4, h.recordSize);
    StoreLe32(out + 8, h.type);
    StoreLe32(out + 12, h.storedSize);
    StoreLe32(out + 16, h.uncompressedSize);
    std::memcpy(out + 20, h.reserved, sizeof h.reserved);
    std::memcpy(out + 68, h.name, sizeof h.name);
}

// Checks only the magic, and does so before touching h. Sizes and type come out as the file has
// them, so the callers must check their ranges.
bool DecodePackerHeader(const unsigned char in[kPackerHeaderSize], TPackerHeader* h) {
    if (std::memcmp(in, "PAC ", 4) != 0) return false;
    std::memcpy(h->magic, in, 4);
    h->recordSize = int32_t(Le32(in + 4));
    h->type = int32_t(Le32(in + 8));
    h->storedSize = int32_t(Le32(in + 12));
    h->uncompressedSize = int32_t(Le32(in + 16));
    std::memcpy(h->reserved, in + 20, sizeof h->reserved);
    std::memcpy(h->name, in + 68, sizeof h->name);
    return true;
}

// ---- writer ----

bool CPackerEncode::Open(const std::filesystem::path& path) {
    return OpenWriteReplace(path);
}

bool CPackerEncode::InitHeader(TPackerHeader& h, std::string_view name, int32_t type) {
    std::memcpy(h.magic, "PAC ", 4);
    h.type = type;
    std::memset(h.reserved, 0, sizeof h.reserved);
    if (!IsGoodName(name)) return false;
    SetName(h, name);
    return true;
}

bool CPackerEncode::AddData(const void* data, int64_t size, std::string_view name, int32_t type) {
    TPackerHeader h;
    if (size < 0 || !InitHeader(h, name, type)) return false;
    const void* payload = data;
    void* packed = nullptr;
    if (type == kPackerStored) {
        if (size > kRecordMax) return false;
        h.storedSize = static_cast<int32_t>(size);
    } else if (type == kPackerZlib) {
        if (size > INT32_MAX) return false;
        // compressBound gives the worst case, since data that does not compress comes out slightly
        // larger than it went in.
        const size_t cap = compressBound(static_cast<uLong>(size));
        size_t packedSize = 0;
        packed = std::malloc(cap);
        if (!packed || !ZlibEncode(data, static_cast<size_t>(size), packed, &packedSize, cap) ||
            packedSize > static_cast<size_t>(kRecordMax)) {
            std::free(packed);
            return false;
        }
        payload = packed;
        h.storedSize = static_cast<int32_t>(packedSize);
    } else {
        return true; // an unknown type is quietly not written
    }
    h.uncompressedSize = static_cast<int32_t>(size);
    h.recordSize = kPackerHeaderSize + h.storedSize;
    unsigned char bytes[kPackerHeaderSize];
    EncodePackerHeader(h, bytes);
    Write(bytes, kPackerHeaderSize);
    if (h.storedSize > 0) Write(payload, h.storedSize);
    // For a stored record packed is still null, and the caller's data is not freed.
    std::free(packed);
    return true; // short writes show in Save
}

// The caller writes its payload through the returned stream directly behind the placeholder, then
// passes the same pos and the exact byte count to EndAddData. A wrong count would make a reader's
// scan miss the next header.
CFileSeek* CPackerEncode::BeginAddData(int64_t* pos) {
    *pos = static_cast<int64_t>(Position());
    const unsigned char zeros[kPackerHeaderSize] = {};
    Write(zeros, kPackerHeaderSize);
    return this;
}

bool CPackerEncode::EndAddData(int64_t pos, int64_t size, std::string_view name) {
    TPackerHeader h;
    if (size < 0 || size > kRecordMax || !InitHeader(h, name, kPackerStored)) return false;
    h.storedSize = h.uncompressedSize = static_cast<int32_t>(size);
    h.recordSize = kPackerHeaderSize + h.storedSize;
    unsigned char bytes[kPackerHeaderSize];
    EncodePackerHeader(h, bytes);
    // The end is remembered so that the stream returns there and the next record is appended
    // instead of overwriting this payload. Seek moves from the current position, hence SeekSet
    // before each one.
    const auto end = static_cast<int64_t>(Position());
    if (!SeekSet() || !Seek(pos)) return false;
    Write(bytes, kPackerHeaderSize);
    return SeekSet() && Seek(end);
}

bool CPackerEncode::Save() {
    Close();
    return !WriteError();
}

// ---- reader ----

bool CPackerDecode::Open(const std::filesystem::path& path) {
    length_ = 0;
    // The old index holds positions in the previous file. The start offset is kept, so it applies
    // to the new file as well.
    indexed_ = false;
    if (!file_.OpenRead(path)) return false;
    length_ = static_cast<int64_t>(GetFileSize(path));
    return true;
}

void CPackerDecode::BuildIndex() {
    index_.clear();
    // Set before the scan, so a scan that stops early is not repeated; the records found up to
    // there stay usable.
    indexed_ = true;
    if (offset_ < 0 || offset_ > length_ || !file_.SeekSet() || (offset_ != 0 && !file_.Seek(offset_)))
        return;
    int64_t pos = offset_;
    unsigned char bytes[kPackerHeaderSize];
    TPackerHeader h;
    // Every step moves forward by at least a header and stays inside the file, so the scan ends.
    while (length_ - pos >= kPackerHeaderSize) {
        if (!file_.Read(bytes, kPackerHeaderSize) || !DecodePackerHeader(bytes, &h)) return;
        // Subtracting from the length, rather than adding to pos, keeps a large size from the file
        // out of the sum. A payload may end exactly at the end of the file.
        if (h.storedSize < 0 || h.storedSize > length_ - pos - kPackerHeaderSize) return;
        // emplace leaves an existing entry alone, so the first of several records with one name
        // wins. Records of other types are stepped over but cannot be found.
        if (h.type == kPackerStored || h.type == kPackerZlib) index_.emplace(NameOf(h), pos);
        pos += kPackerHeaderSize;
        if (h.storedSize > 0 && !file_.Seek(h.storedSize)) return;
        pos += h.storedSize;
    }
}

bool CPackerDecode::Find(std::string_view name, TPackerHeader* h) {
    if (!indexed_) BuildIndex();
    const auto it = index_.find(std::string(name));
    if (it == index_.end()) return false;
    unsigned char bytes[kPackerHeaderSize];
    return file_.SeekSet() && (it->second == 0 || file_.Seek(it->second)) &&
           file_.Read(bytes, kPackerHeaderSize) && DecodePackerHeader(bytes, h);
}

bool CPackerBuffer::TStorage::Reserve(size_t n) {
    if (n <= capacity) return true;
    void* grown = std::malloc(n);
    if (!grown) return false;
    // Freed only after the new block exists, so a failed allocation leaves the old one in place.
    std::free(data);
    data = grown;
    capacity = n;
    return true;
}

// Stored bytes go straight into m_payload; for zlib, m_payload is only sized and the bytes go into
// m_packed for FindAndRead to inflate. With 10 compressed bytes a claim of 10000 passes (10000 /
// 1032 = 9), but 20000 gives 19 and is refused before any memory is reserved.
bool CPackerDecode::ReadStored(const TPackerHeader& h, CPackerBuffer& out) {
    const int32_t size = h.uncompressedSize;
    if (size == 0) return true;
    // A stored payload is its own size; a compressed one cannot inflate beyond deflate's ratio.
    if (size < 0 || (h.type == kPackerStored && size != h.storedSize) ||
        (h.type == kPackerZlib && size / kMaxInflateRatio > h.storedSize))
        return false;
    if (!out.m_payload.Reserve(static_cast<size_t>(size))) return false;
    if (h.type == kPackerStored) return file_.Read(out.m_payload.data, size);
    // The extra byte keeps the request above zero, so the packed pointer is not null even when
    // storedSize is 0.
    return out.m_packed.Reserve(static_cast<size_t>(h.storedSize) + 1) &&
           file_.Read(out.m_packed.data, h.storedSize);
}

bool CPackerDecode::FindAndRead(std::string_view name, TPackerHeader* h, CPackerBuffer& out) {
    out.m_size = 0;
    bool ok = false;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ok = Find(name, h) && ReadStored(*h, out);
    }
    const auto size = static_cast<size_t>(std::max(0, h->uncompressedSize));
    if (ok && size > 0 && h->type == kPackerZlib) {
        size_t made = 0;
        ok = ZlibDecode(out.m_packed.data, static_cast<size_t>(h->storedSize), out.m_payload.data, &made,
                        size) &&
             made == size;
    }
    // A damaged record is reported missing, never handed out half decoded.
    if (ok) out.m_size = size;
    return ok;
}

bool CPackerDecode::Get(std::string_view name, TPackerHeader* h, CPackerBuffer* out) {
    return FindAndRead(name, h, *out);
}

bool CPackerDecode::Get(std::string_view name, TPackerHeader* h, void** out) {
    *out = nullptr;
    CPackerBuffer buffer;
    if (!FindAndRead(name, h, buffer)) return false;
    // The swap hands the block to the caller and leaves null behind, so the buffer's destructor
    // does not free it.
    if (buffer.m_size > 0) std::swap(*out, buffer.m_payload.data);
    return true;
}

bool CPackerDecode::GetHeader(std::string_view name, TPackerHeader* h) {
    const std::lock_guard<std::mutex> hold(lock_);
    return Find(name, h);
}

bool CPackerDecode::Get(std::string_view name, std::string_view newName, CFileSeek* dst) {
    TPackerHeader h;
    // Held through the whole copy, because the payload is read from the position where Find left
    // the shared file.
    const std::lock_guard<std::mutex> hold(lock_);
    if (!IsGoodName(newName) || !Find(name, &h)) return false;
    SetName(h, newName);
    unsigned char bytes[kPackerHeaderSize];
    EncodePackerHeader(h, bytes);
    void* block = std::malloc(kCopyBlock);
    if (!block) return false;
    bool ok = dst->Write(bytes, kPackerHeaderSize);
    ok = CFileSeek::ReadAndWrite(dst, &file_, block, kCopyBlock, h.storedSize) && ok;
    std::free(block);
    return ok;
}

bool CPackerDecode::GetDirect(const std::filesystem::path& path, int64_t offset, std::string_view name,
                              TPackerHeader* h, void** out) {
    // A decoder of its own keeps this call apart from other readers. On failure payload is still
    // null, so there is nothing to free.
    CPackerDecode packer;
    if (!packer.Open(path)) return false;
    packer.SetOffset(offset);
    void* payload = nullptr;
    if (!packer.Get(name, h, &payload)) return false;
    *out = payload;
    return true;
}

} // namespace kiln
