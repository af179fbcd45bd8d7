/*
 * Packs a path into a byte message and unpacks it again: a little-endian data word, a byte count,
 * then the path as little-endian UTF-16. DecodeHandOver checks the header and the length before it
 * reads any text, and CheckHandOverPath is a separate test of a path against the disk. Both answer
 * with an enumerator, which the two text functions turn into words.
 */
#include "core/base/hand_over_message.h"

#include "core/base/path_text.h"
#include "core/base/utf8.h"

#include <sys/stat.h>

namespace kiln {

namespace {

// Units in this range may stand alone in a message although they are low surrogates; a lone
// surrogate outside it is replaced when encoding and refused when decoding.
constexpr char32_t kEscapeFirst = 0xDC80;
constexpr char32_t kEscapeLast = 0xDCFF;

uint32_t ReadLittle32(const char* bytes) {
    uint32_t value = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes. The bytes 01 02 00 00 give 0x201.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void AppendLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string EncodeHandOver(std::wstring_view path) {
    std::string text;
    text.reserve(path.size() * 2);
    for (const wchar_t wide : path) {
        auto c = static_cast<char32_t>(wide);
        const bool escape = c >= kEscapeFirst && c <= kEscapeLast;
        // A high surrogate is replaced too, so it cannot pair up with an escape that follows it.
        if (c > 0x10FFFF || (IsSurrogate(c) && !escape)) c = kReplacementCharacter;
        // 0x1F600 minus 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
        if (c > 0xFFFF) {
            AppendLittle(text, 0xD800 + ((c - 0x10000) >> 10), 2);
            AppendLittle(text, 0xDC00 + ((c - 0x10000) & 0x3FF), 2);
        } else {
            AppendLittle(text, c, 2);
        }
    }
    std::string message;
    message.reserve(kHandOverHeaderBytes + text.size());
    AppendLittle(message, kHandOverWord, 4);
    AppendLittle(message, static_cast<uint32_t>(text.size()), 4);
    return message + text;
}

uint32_t HandOverCount(std::string_view message) {
    return message.size() < kHandOverHeaderBytes ? 0 : ReadLittle32(message.data() + 4);
}

THandOverFault DecodeHandOver(std::string_view message, std::wstring* path) {
    if (message.size() < kHandOverHeaderBytes) return THandOverFault::Short;
    if (ReadLittle32(message.data()) != kHandOverWord) return THandOverFault::OtherWord;
    const uint32_t count = HandOverCount(message);
    if (count > kMaxHandOverBytes) return THandOverFault::CountTooLarge;
    if (count % 2 != 0) return THandOverFault::OddCount;
    // The first check keeps this subtraction from wrapping, and the even count makes sure that
    // text[i + 1] exists in the loop.
    if (message.size() - kHandOverHeaderBytes != count) return THandOverFault::WrongLength;
    const std::string_view text = message.substr(kHandOverHeaderBytes);
    // Collected apart from *path, which stays unchanged on any fault.
    std::wstring decoded;
    decoded.reserve(count / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const auto unit = static_cast<char32_t>(static_cast<unsigned char>(text[i]) |
                                                static_cast<unsigned char>(text[i + 1]) << 8);
        // A zero unit ends the path, and what follows it is not examined.
        if (unit == 0) break;
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate at the very end gets low = 0 and so fails the range test; 0xD83D
            // with 0xDE00 gives 0x1F600.
            const char32_t low = i + 3 < text.size() ? static_cast<unsigned char>(text[i + 2]) |
                                                           static_cast<unsigned char>(text[i + 3]) << 8
                                                     : 0;
            if (low < 0xDC00 || low > 0xDFFF) return THandOverFault::NotUtf16;
            c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (IsSurrogate(unit) && (unit < kEscapeFirst || unit > kEscapeLast)) {
            return THandOverFault::NotUtf16;
        }
        decoded += static_cast<wchar_t>(c);
    }
    *path = std::move(decoded);
    return THandOverFault::None;
}

THandOverPathFault CheckHandOverPath(const std::wstring& path) {
    if (path.empty()) return THandOverPathFault::None;
    if (path.front() != L'/') return THandOverPathFault::Relative;
    struct stat status {};
    // A path that stat cannot reach is no fault here, so a missing file passes. stat follows
    // links, so a link is judged by what it points to.
    if (::stat(PathTextBytes(path).c_str(), &status) != 0) return THandOverPathFault::None;
    if (!S_ISREG(status.st_mode)) return THandOverPathFault::NotAFile;
    if (status.st_size == 0) return THandOverPathFault::Empty;
    return THandOverPathFault::None;
}

std::wstring HandOverFaultText(THandOverFault fault) {
    switch (fault) {
    case THandOverFault::None:
        return L"";
    case THandOverFault::Short:
        return L"hand-over dropped: shorter than its header";
    case THandOverFault::OtherWord:
        return L"hand-over dropped: not the program's data word";
    case THandOverFault::OddCount:
        return L"hand-over dropped: an odd byte count";
    case THandOverFault::CountTooLarge:
        return L"hand-over dropped: a byte count past the limit";
    case THandOverFault::WrongLength:
        return L"hand-over dropped: the text is not as long as its count";
    case THandOverFault::NotUtf16:
        return L"hand-over dropped: the text is not UTF-16";
    }
    // Reached only by a value outside the enumerators.
    return L"";
}

std::wstring HandOverPathFaultText(THandOverPathFault fault) {
    switch (fault) {
    case THandOverPathFault::None:
        return L"";
    case THandOverPathFault::Relative:
        return L"hand-over dropped: a relative path";
    case THandOverPathFault::NotAFile:
        return L"hand-over dropped: not a regular file";
    case THandOverPathFault::Empty:
        return L"hand-over dropped: an empty file";
    }
    return L"";
}

} // namespace kiln
