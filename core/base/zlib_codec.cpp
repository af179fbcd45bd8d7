#include "core/base/zlib_codec.h"

#include "core/base/string_merge.h"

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

// Makes room for n more bytes and the terminator, doubling but never beyond bound.
bool Room(CStringMerge& out, size_t n, size_t bound) {
    const size_t needed = out.Length() + n + 1;
    if (needed <= out.Capacity()) return true;
    const size_t doubled = out.Capacity() < bound / 2 ? out.Capacity() * 2 : bound;
    return out.Reserve(std::max(doubled, needed));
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

bool ZlibDecode(const void* src, size_t srcLen, CStringMerge& out, size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    unsigned char window[2048];
    auto* in = static_cast<const unsigned char*>(src);
    z.next_in = const_cast<unsigned char*>(in);
    size_t appended = 0;
    // The content may reach start + limit bytes plus the buffer's terminating zero; growth by
    // doubling is capped there, so the limit bounds the memory as well as the output.
    const size_t start = out.Length();
    const size_t bound = limit < SIZE_MAX - start - 1 ? start + limit + 1 : SIZE_MAX;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (z.avail_in == 0)
            z.avail_in = static_cast<uInt>(std::min<size_t>(in + srcLen - z.next_in, UINT_MAX));
        z.next_out = window;
        z.avail_out = sizeof window;
        const uInt inBefore = z.avail_in;
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t made = sizeof window - z.avail_out;
        if (made > limit - appended || !Room(out, made, bound) || (made > 0 && !out.Add(window, made))) {
            rc = Z_MEM_ERROR;
            break;
        }
        appended += made;
        // Damaged or cut input: inflate neither consumes nor produces.
        if (rc == Z_OK && made == 0 && z.avail_in == inBefore) rc = Z_BUF_ERROR;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

} // namespace kiln
