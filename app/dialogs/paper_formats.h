#pragma once
// The paper formats the page-size dialogs offer: four comic formats (a comic page guide is
// added for them), the Japanese postcard, and the A and Japanese B series, in centimetres.
#include <string>

namespace kiln {

struct TPaperFormat {
    double width;
    double height;
};

constexpr int kPaperFormatCount = 23;
// Indexes 0 to 3 are the comic formats.
constexpr int kComicFormatCount = 4;

// The size of a format; any other index gives 10 x 10 cm.
TPaperFormat PaperFormat(int index);
// Its name in the current language.
std::wstring PaperFormatName(int index);
// The size as the dialogs enter it: one decimal, "21.0".
std::wstring PaperFormatText(double centimetres);

} // namespace kiln
