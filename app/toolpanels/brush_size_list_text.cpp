#include "app/toolpanels/brush_size_list_text.h"

#include "core/base/number_text.h"
#include "core/brush/brush_info.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>

namespace kiln {

namespace {

// The shortest text that reads back as the same size: 0.1 reads "0.1", and OK changes no size
// the artist did not touch.
std::wstring SizeLine(double size) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, size).ptr;
    return std::wstring(text, end);
}

// Blanks around the number are forgiven; anything but ASCII makes the line no number.
bool LineNumber(const std::wstring& line, double& value) {
    const auto blank = [](wchar_t c) { return std::iswspace(wint_t(c)) != 0; };
    const auto first = std::find_if_not(line.begin(), line.end(), blank);
    const auto last = std::find_if_not(line.rbegin(), line.rend(), blank).base();
    if (first >= last) return false;
    std::string text;
    for (auto c = first; c != last; ++c) {
        if (*c > 0x7F) return false;
        text.push_back(char(*c));
    }
    return ParseDouble(text, value) && std::isfinite(value);
}

} // namespace

std::vector<std::wstring> BrushSizeLines(const std::vector<double>& sizes) {
    std::vector<std::wstring> lines;
    lines.reserve(sizes.size());
    for (double size : sizes) lines.push_back(SizeLine(size));
    return lines;
}

std::vector<double> BrushSizesFromLines(const std::vector<std::wstring>& lines) {
    std::vector<double> sizes;
    for (const std::wstring& line : lines) {
        double value = 0;
        if (LineNumber(line, value)) sizes.push_back(std::clamp(value, kBrushMinSize, kBrushMaxSize));
    }
    return sizes;
}

} // namespace kiln
