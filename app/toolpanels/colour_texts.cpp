/*
 * Formats a colour as hex, channel and grey-density texts, and reads six hex digits from the
 * clipboard back into a colour. Both directions use the order red, green, blue.
 */
#include "app/toolpanels/colour_texts.h"

#include <cstdio>

namespace kiln {

namespace {

constexpr size_t kDigits = 6;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::wstring RGBStr(TBpp32 colour) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

std::wstring ChannelLabel(wchar_t channel, int value) {
    return std::wstring(1, channel) + L" : " + std::to_wstring(value);
}

// Only greys have a density; other colours give an empty text. The division rounds down: grey 128
// gives 127 * 100 / 255 = 49, black gives 100 and white 0.
std::wstring DensityLabel(TBpp32 colour) {
    if (colour.r != colour.g || colour.g != colour.b) return {};
    return L"[ " + std::to_wstring((255 - colour.r) * 100 / 255) + L" % ]";
}

std::optional<TClipboardColour> ParseClipboardColour(std::string_view text) {
    if (text.size() == kDigits + 1) text.remove_prefix(1);
    if (text.size() != kDigits) return std::nullopt;
    int channels[3];
    for (size_t i = 0; i < kDigits; i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one channel: "1A" is 1 * 16 + 10 = 26, and i / 2 maps digit positions 0,
        // 2 and 4 to channels 0, 1 and 2.
        channels[i / 2] = high * 16 + low;
    }
    TClipboardColour result;
    // The text carries no alpha, so the top byte is set to FF for an opaque colour.
    result.colour =
        Bpp32(0xFF000000u | uint32_t(channels[0]) << 16 | uint32_t(channels[1]) << 8 | uint32_t(channels[2]));
    result.offer = L"#" + std::wstring(text.begin(), text.end());
    return result;
}

} // namespace kiln
