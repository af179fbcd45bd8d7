#include "charset/utf8_engines.h"

#include "charset/byte_class_tables.h"

namespace babel {
namespace {

// Output is gathered in a local chunk and appended a chunk at a time, so a long text grows the
// output string once per chunk rather than once per character.
constexpr size_t kChunkBytes = 1000;
constexpr size_t kChunkUnits = 1000;
constexpr size_t kMaxUtf8Bytes = 4;
constexpr size_t kMaxUtf16Units = 2;
static_assert(bbl_term::broken_wchar.size() == 1, "a broken character takes one unit of the chunk");

bool is_high_surrogate(uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool is_low_surrogate(uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Writes cp (at most 0x10FFFF) in UTF-8; answers the number of bytes written.
size_t put_utf8(uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 + (cp >> 6));
        out[1] = static_cast<char>(0x80 + (cp & 0x3F));
        return 2;
    }
    if (cp <= 0xFFFF) {
        out[0] = static_cast<char>(0xE0 + (cp >> 12));
        out[1] = static_cast<char>(0x80 + ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 + (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 + (cp >> 18));
    out[1] = static_cast<char>(0x80 + ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 + ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 + (cp & 0x3F));
    return 4;
}

size_t sequence_length(char lead) {
    return static_cast<size_t>(utf8_length_table[static_cast<uint8_t>(lead)]);
}

} // namespace

void unicode_to_utf8_engine::translate() {
    const wide_string& in = untranslated_buffer;
    const size_t count = in.size();
    char chunk[kChunkBytes + kMaxUtf8Bytes];
    size_t used = 0;
    size_t i = 0;
    while (i < count) {
        if (used >= kChunkBytes) {
            translated_buffer.append(chunk, used);
            used = 0;
        }
        const uint32_t c = in[i];
        uint32_t cp = c;
        if (is_high_surrogate(c)) {
            if (i + 1 == count) break; // waits for its partner, or for flush()
            const uint32_t next = in[i + 1];
            if (is_low_surrogate(next)) {
                cp = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
        }
        ++i;
        used += put_utf8(cp, chunk + used);
    }
    // Every byte of the chunk, a 00 from U+0000 included.
    translated_buffer.append(chunk, used);
    untranslated_buffer.erase(0, i);
}

void utf8_to_unicode_engine::translate() {
    const byte_string& in = untranslated_buffer;
    const size_t count = in.size();
    char16_t chunk[kChunkUnits + kMaxUtf16Units];
    size_t i = 0;
    // Stops at the end, or before a sequence whose remaining bytes have not arrived yet.
    while (i < count && count - i >= sequence_length(in[i])) {
        size_t used = 0;
        while (i < count && used < kChunkUnits) {
            const size_t len = sequence_length(in[i]);
            if (len == 0) {
                chunk[used++] = bbl_term::broken_wchar[0];
                ++i;
                continue;
            }
            if (i + len > count) break;
            uint32_t cp = static_cast<uint8_t>(in[i]) & static_cast<uint32_t>(utf8_mask_table[len]);
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) + (static_cast<uint8_t>(in[i + k]) & 0x3F);
            if (cp <= 0xFFFF) {
                chunk[used++] = static_cast<char16_t>(cp);
            } else if (cp <= 0x10FFFF) {
                chunk[used++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                chunk[used++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                chunk[used++] = bbl_term::broken_wchar[0];
            }
            i += len;
        }
        translated_buffer.append(chunk, used);
    }
    untranslated_buffer.erase(0, i);
}

} // namespace babel
