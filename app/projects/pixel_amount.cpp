/*
 * Couples a typed text with a spinner position: typing keeps the text mostly as written, while
 * moving the spinner rewrites it.
 */
#include "app/projects/pixel_amount.h"

#include "app/widgets/number_field.h"
#include "core/base/units.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr int kLeast = 1, kMost = 100;

} // namespace

void CPixelAmount::EditKeyUp(const std::wstring& text) {
    m_text = text;
    int value = 0;
    if (!ReadInteger(text, &value)) return;
    // Only the upper end rewrites the text: a typed 0 stays in the box while the position becomes
    // 1.
    if (m_capTyping && value > kMost) m_text = std::to_wstring(kMost);
    m_position = std::clamp(value, kLeast, kMost);
}

void CPixelAmount::SetPosition(int position) {
    m_position = std::clamp(position, kLeast, kMost);
    m_text = std::to_wstring(m_position);
}

std::wstring CPixelAmount::MmLabel(int dpi) const {
    return L"( " + FixedDecimals(Pixel2Cm(m_position, dpi) * 10, 2) + L" mm )";
}

} // namespace kiln
