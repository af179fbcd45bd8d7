/*
 * Builds and parses the two forms of a layer's name, a short byte text and a counted UTF-16 block.
 * The writers return complete byte runs, lengths and padding included, ready to be appended to a
 * layer record. The readers check what they are given: bytes are tested as UTF-8 before a charset
 * is chosen, and a unit count is tested against the data before any unit is read.
 */
#include "core/fileio/psd_layer_name.h"

#include "charset/wide_text.h"
#include "core/base/byte_fields.h"
#include "core/base/text_convert.h"
#include "core/base/utf8.h"
#include "core/fileio/psd_bytes.h"

namespace kiln {
namespace {

constexpr size_t kMaxPascalBytes = 255;

bool IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = NextUtf8CodePoint(text, pos);
        if (c == kInvalidUtf8 || IsSurrogate(c)) return false;
    }
    return true;
}

} // namespace

// An empty name gives four zero bytes; one of 5 bytes takes 1 + 5 = 6, padded to 8.
std::vector<uint8_t> PSDPascalName(const std::wstring& name) {
    const std::string utf8 = unicode_to_utf8(name);
    size_t length = utf8.size();
    if (length > kMaxPascalBytes) {
        length = kMaxPascalBytes;
        // Back up over continuation bytes so that no character is cut in two.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    }
    std::vector<uint8_t> out;
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(length));
    out.resize((out.size() + 3) / 4 * 4, 0);
    return out;
}

std::vector<uint8_t> PSDUnicodeNameBlock(const std::wstring& name) {
    const std::u16string units = babel::wide_to_utf16(name);
    std::vector<uint8_t> out = {'8', 'B', 'I', 'M', 'l', 'u', 'n', 'i'};
    // The length covers the count field as well as the units: a three-unit name gives 4 + 6 = 10.
    AppendBE32(out, static_cast<uint32_t>(4 + 2 * units.size()));
    AppendBE32(out, static_cast<uint32_t>(units.size()));
    for (char16_t unit : units) {
        out.push_back(static_cast<uint8_t>(unit >> 8));
        out.push_back(static_cast<uint8_t>(unit));
    }
    return out;
}

std::wstring PSDNameFromBytes(std::string_view bytes) {
    // Without a zero byte, find gives npos and substr keeps the whole text.
    bytes = bytes.substr(0, bytes.find('\0'));
    return IsValidUtf8(bytes) ? utf8_to_unicode(bytes) : mbs_to_utf16(bytes);
}

bool PSDNameFromUnicodeBlock(const uint8_t* data, size_t size, std::wstring& name) {
    if (size < 4) return false;
    const uint64_t count = Be32(data);
    // Dividing the size avoids multiplying an unchecked count: 10 bytes hold at most (10 - 4) / 2
    // = 3 units. Bytes left over after the units are ignored.
    if (count > (size - 4) / 2) return false;
    std::u16string units;
    for (uint64_t i = 0; i < count; ++i) {
        const char16_t unit = Be16(data + 4 + 2 * i);
        if (unit == 0) break;
        units.push_back(unit);
    }
    name = babel::utf16_to_wide(units);
    return true;
}

} // namespace kiln
