/*
 * Decoding takes the sequence length from the lead byte, gathers six bits from each continuation
 * byte and then checks the range of the value. Each failure moves on by exactly one byte, so a
 * caller's loop always advances and tries the next byte as a lead. Encoding does the reverse, from
 * the highest bits down.
 */
#include "core/base/utf8.h"

namespace kiln {

char32_t NextUtf8CodePoint(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // Leads C0 and C1 pass here, but their values stay below 0x80 and fail the check against
    // smallest.
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        ++pos;
        return kInvalidUtf8;
    }
    if (text.size() - pos < length) {
        ++pos;
        return kInvalidUtf8;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kInvalidUtf8;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF) {
        ++pos;
        return kInvalidUtf8;
    }
    pos += length;
    return value;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
        return;
    }
    // U+20AC takes two continuation bytes and becomes E2 82 AC.
    const int continuation = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out += char(kLead[continuation] | (c >> (6 * continuation)));
    for (int i = continuation - 1; i >= 0; --i) out += char(0x80 | ((c >> (6 * i)) & 0x3F));
}

} // namespace kiln
