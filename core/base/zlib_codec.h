#pragma once
// One-shot zlib (RFC 1950) compression and decompression between caller buffers.
#include <cstddef>

namespace kiln {

// Compresses srcLen bytes into dst (capacity dstCap) at the default level; *dstLen is the
// compressed length, 0 on failure. True only when the whole stream fitted.
bool ZlibEncode(const void* src, size_t srcLen, void* dst, size_t* dstLen, size_t dstCap);
// Inflates one zlib stream into dst (capacity dstCap); *dstLen is the number of bytes made,
// 0 on failure. True only when the stream ended within the input and the capacity.
bool ZlibDecode(const void* src, size_t srcLen, void* dst, size_t* dstLen, size_t dstCap);

} // namespace kiln
