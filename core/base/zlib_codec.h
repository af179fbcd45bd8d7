#pragma once
// One-shot zlib (RFC 1950) compression and decompression between caller buffers.
#include <cstddef>

namespace kiln {

class CStringMerge;

// The most a streamed inflation appends unless its caller allows more: embedded profiles and
// other streamed blocks are far smaller, and a hostile stream must not fill the memory.
constexpr size_t kZlibStreamLimit = size_t(256) << 20;

// Compresses srcLen bytes into dst (capacity dstCap) at the default level; *dstLen is the
// compressed length, 0 on failure. True only when the whole stream fitted.
bool ZlibEncode(const void* src, size_t srcLen, void* dst, size_t* dstLen, size_t dstCap);
// Inflates one zlib stream into dst (capacity dstCap); *dstLen is the number of bytes made,
// 0 on failure. True only when the stream ended within the input and the capacity.
bool ZlibDecode(const void* src, size_t srcLen, void* dst, size_t* dstLen, size_t dstCap);
// Inflates one zlib stream of unknown output size, appending the output to out. True when the
// stream ended; false on damaged or cut input, on failed growth, or once the output would pass
// limit. What was inflated before a failure stays appended.
bool ZlibDecode(const void* src, size_t srcLen, CStringMerge& out, size_t limit = kZlibStreamLimit);

} // namespace kiln
