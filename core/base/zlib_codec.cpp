#include "core/base/zlib_codec.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace kiln {

namespace {

// zlib counts in 32-bit chunks; these top up its windows from 64-bit totals.
void Feed(z_stream& z, const unsigned char* srcEnd, unsigned char* dstEnd) {
    if (z.avail_in == 0) z.avail_in = static_cast<uInt>(std::min<size_t>(srcEnd - z.next_in, UINT_MAX));
    if (z.avail_out == 0) z.avail_out = static_cast<uInt>(std::min<size_t>(dstEnd - z.next_out, UINT_MAX));
}

// Runs an initialised stream over the whole source into dst until step(lastInput) answers other
// than Z_OK; a stream that reached its end gives the output length.
template <class Step>
bool Pump(z_stream& z, const void* src, size_t srcLen, void* dst, size_t* dstLen, size_t dstCap, Step step) {
    auto* in = static_cast<const unsigned char*>(src);
    auto* out = static_cast<unsigned char*>(dst);
    z.next_in = const_cast<unsigned char*>(in);
    z.next_out = out;
    int rc = Z_OK;
    while (rc == Z_OK) {
        Feed(z, in + srcLen, out + dstCap);
        rc = step(static_cast<size_t>(z.next_in + z.avail_in - in) == srcLen);
    }
    if (rc != Z_STREAM_END) return false;
    *dstLen = static_cast<size_t>(z.next_out - out);
    return true;
}

} // namespace

bool ZlibEncode(const void* src, size_t srcLen, void* dst, size_t* dstLen, size_t dstCap) {
    *dstLen = 0;
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    // With no room left, deflate answers Z_BUF_ERROR, which ends the loop.
    const bool ok = Pump(z, src, srcLen, dst, dstLen, dstCap,
                         [&z](bool lastInput) { return deflate(&z, lastInput ? Z_FINISH : Z_NO_FLUSH); });
    deflateEnd(&z);
    return ok;
}

bool ZlibDecode(const void* src, size_t srcLen, void* dst, size_t* dstLen, size_t dstCap) {
    *dstLen = 0;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // Out of input or of room before the end, inflate answers Z_BUF_ERROR: no fit.
    const bool ok = Pump(z, src, srcLen, dst, dstLen, dstCap, [&z](bool) { return inflate(&z, Z_NO_FLUSH); });
    inflateEnd(&z);
    return ok;
}

} // namespace kiln
