#include "core/engine/icc_profile_scan.h"

#include "core/base/string_merge.h"
#include "core/base/zlib_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace kiln {

namespace {

bool ReadBE(CByteSource& src, uint32_t& v, int bytes) {
    uint8_t b[4];
    if (!src.Read(b, uint64_t(bytes))) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[i];
    return true;
}

// Chunk name, 1 to 79 bytes of Latin-1 and its NUL, then the compression method and the
// stream.
bool InflateIccpChunk(const std::vector<uint8_t>& chunk, std::vector<uint8_t>& profile) {
    const size_t nameEnd = size_t(
        std::find(chunk.begin(), chunk.begin() + std::min<size_t>(chunk.size(), 80), 0) - chunk.begin());
    if (nameEnd == 0 || nameEnd >= 80 || nameEnd + 2 > chunk.size()) return false;
    if (chunk[nameEnd + 1] != 0) return false; // only deflate is defined
    CStringMerge inflated;
    if (!ZlibDecode(chunk.data() + nameEnd + 2, chunk.size() - nameEnd - 2, inflated, kIccProfileLimit))
        return false;
    profile.assign(inflated.Buffer(), inflated.Buffer() + inflated.Length());
    return !profile.empty();
}

// One APP2 part of a profile: its sequence number and count as written, and its bytes.
struct TIccPart {
    int sequence;
    int count;
    std::vector<uint8_t> bytes;
};

// The parts in the order of their sequence numbers when they number 1..count exactly once
// each; otherwise in file order, as older readers took them.
void JoinIccParts(std::vector<TIccPart>& parts, std::vector<uint8_t>& profile) {
    const int count = int(parts.size());
    bool numbered = true;
    std::vector<bool> seen(size_t(count) + 1, false);
    for (const TIccPart& p : parts) {
        numbered =
            numbered && p.count == count && p.sequence >= 1 && p.sequence <= count && !seen[p.sequence];
        if (numbered) seen[p.sequence] = true;
    }
    if (numbered)
        std::stable_sort(parts.begin(), parts.end(),
                         [](const TIccPart& a, const TIccPart& b) { return a.sequence < b.sequence; });
    profile.clear();
    for (const TIccPart& p : parts) profile.insert(profile.end(), p.bytes.begin(), p.bytes.end());
}

} // namespace

bool ScanPngIccProfile(CByteSource& src, std::vector<uint8_t>& profile) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    profile.clear();
    try {
        uint8_t signature[8];
        if (!src.Read(signature, 8) || std::memcmp(signature, kSignature, 8) != 0) return false;
        for (;;) {
            uint32_t length;
            char type[4];
            if (!ReadBE(src, length, 4) || !src.Read(type, 4)) return false;
            // PNG lengths stop at 2^31 - 1; the data and its CRC must be in the file.
            if (length > 0x7fffffffu || uint64_t(length) + 4 > src.Remaining()) return false;
            if (std::memcmp(type, "iCCP", 4) == 0) {
                // Compressed data longer than the inflation limit cannot be a profile we take.
                if (length > kIccProfileLimit) return false;
                std::vector<uint8_t> chunk(length);
                return src.Read(chunk.data(), length) && InflateIccpChunk(chunk, profile);
            }
            if (!src.Skip(uint64_t(length) + 4)) return false;
        }
    } catch (const std::bad_alloc&) {
        profile.clear();
        return false;
    }
}

bool ScanJpegIccProfile(CByteSource& src, std::vector<uint8_t>& profile) {
    static constexpr uint8_t kIccId[12] = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0};
    profile.clear();
    try {
        uint32_t soi;
        if (!ReadBE(src, soi, 2) || soi != 0xFFD8) return false;
        std::vector<TIccPart> parts;
        for (;;) {
            uint8_t byte;
            if (!src.Read(&byte, 1) || byte != 0xFF) break;
            // Any number of 0xFF fill bytes may stand before a marker.
            while (byte == 0xFF)
                if (!src.Read(&byte, 1)) return false;
            if (byte == 0xD9 || byte == 0xDA) break;                      // end of image, start of scan
            if (byte == 0x01 || (byte >= 0xD0 && byte <= 0xD8)) continue; // markers without a length
            uint32_t length;
            if (!ReadBE(src, length, 2) || length < 2 || length - 2 > src.Remaining()) return false;
            const uint32_t payload = length - 2;
            if (byte != 0xE2) {
                if (!src.Skip(payload)) return false;
                continue;
            }
            // APP2: 12 identifier bytes, sequence number, count, then a part of the profile.
            if (payload < 14) return false;
            uint8_t head[14];
            if (!src.Read(head, 14)) return false;
            if (std::memcmp(head, kIccId, 12) != 0) {
                if (!src.Skip(payload - 14)) return false;
                continue;
            }
            TIccPart part{head[12], head[13], std::vector<uint8_t>(payload - 14)};
            if (!src.Read(part.bytes.data(), part.bytes.size())) return false;
            parts.push_back(std::move(part));
        }
        JoinIccParts(parts, profile);
        return !profile.empty();
    } catch (const std::bad_alloc&) {
        profile.clear();
        return false;
    }
}

} // namespace kiln
