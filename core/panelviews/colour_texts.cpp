/*
 * Formats a colour as panel labels and reads one back from clipboard text.
 */
#include "core/panelviews/colour_texts.h"

#include "core/base/number_text.h"
#include "core/base/opacity_percent.h"

#include <cstdio>

namespace kiln {

constexpr size_t kDigits = 6;

std::wstring RGBStr(TBpp32 colour) {
    // Three byte-sized channels at two digits each, plus the terminator, take seven places.
    wchar_t text[8];
    std::swprintf(text, 8, L"%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

std::wstring ChannelLabel(wchar_t channel, int value) {
    return std::wstring(1, channel) + L" : " + std::to_wstring(value);
}

std::wstring DensityLabel(TBpp32 colour) {
    if (colour.r != colour.g || colour.g != colour.b) return {};
    // Ink runs against brightness, so the level is inverted first: grey 128 passes 127, shown as
    // 49.
    return L"[ " + std::to_wstring(OpacityPercent(255 - colour.r)) + L" % ]";
}

std::optional<TClipboardColour> ParseClipboardColour(std::string_view text) {
    if (text.size() == kDigits + 1) text.remove_prefix(1);
    if (text.size() != kDigits) return std::nullopt;
    if (!IsHexStr(text)) return std::nullopt;
    TClipboardColour result;
    // Six digits fill only the low 24 bits, leaving the alpha byte free.
    result.colour = Bpp32(0xFF000000u | HexStrToNum(text));
    result.offer = L"#" + std::wstring(text.begin(), text.end());
    return result;
}

} // namespace kiln
