#pragma once
// The colour panel's texts: the hexadecimal text of a colour, the value and density labels, and
// the colour a clipboard text offers.
#include "core/image/pixel_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiln {

// Six upper-case hexadecimal digits of red, green and blue, without a prefix.
std::wstring RGBStr(TBpp32 colour);
// "R : 255" and the like; channel is 'R', 'G' or 'B'.
std::wstring ChannelLabel(wchar_t channel, int value);
// "[ 49 % ]" for grey 128: the ink density of a grey; empty for a colour that is not grey.
std::wstring DensityLabel(TBpp32 colour);

struct TClipboardColour {
    // Opaque.
    TBpp32 colour;
    // "#" and the six digits as the clipboard held them, for the menu's "Set (...)".
    std::wstring offer;
};
// Six hexadecimal digits, or seven characters whose first (whatever it is) is dropped; anything
// else offers nothing.
std::optional<TClipboardColour> ParseClipboardColour(std::string_view text);

} // namespace kiln
