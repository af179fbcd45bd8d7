#pragma once
// The pixel amount of the selection dialogs: a text box coupled with a spinner of 1..100, and
// the amount shown in millimetres at the page's resolution.
#include <string>

namespace kiln {

class CPixelAmount {
public:
    CPixelAmount(int position, bool capTyping)
        : m_position(position), m_text(std::to_wstring(position)), m_capTyping(capTyping) {}

    // A key released in the box: a whole number becomes the spinner's position within 1..100
    // (the expand dialog also rewrites a number above 100 as "100"); anything else is ignored.
    void EditKeyUp(const std::wstring& text);
    // The spinner moved.
    void SetPosition(int position);

    int Position() const { return m_position; }
    const std::wstring& Text() const { return m_text; }
    // "( 0.51 mm )" for 12 px at 600 dpi.
    std::wstring MmLabel(int dpi) const;

private:
    int m_position;
    std::wstring m_text;
    bool m_capTyping;
};

} // namespace kiln
