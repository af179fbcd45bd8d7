#pragma once
// The plain half of the homogenise dialog: the one opacity value 0..255 that every visible pixel
// of an 8-bit layer takes. The edit's text is the authority; the bar (1..255) follows it and
// writes its own position into the edit only when the two disagree, so a typed "300" stays as
// typed while the bar stands at 255.
#include "core/image/pixel_types.h"

#include <string>

namespace kiln {

class CHomoForm {
public:
    static constexpr int kBarMin = 1;
    static constexpr int kBarMax = 255;

    // Starts at the ink density of the foreground colour.
    void Init(TBpp32 foreground);
    // The artist typed: the bar takes the value.
    void EditValueKeyUp(const std::wstring& typed);
    // The bar moved (dragged, or moved by the edit): the edit takes its position unless the
    // value already agrees.
    void SetBar(int position);

    // The integer of the text within 0..255; 255 for a text that is not an integer.
    int Value() const;
    // The value in whole percent, as every opacity reads.
    int Per() const;
    // What the percentage label shows.
    std::wstring Caption() const { return std::to_wstring(Per()) + L"%"; }

    const std::wstring& Text() const { return m_text; }
    int Bar() const { return m_bar; }

private:
    void TrackBarChange();

    std::wstring m_text = L"255";
    int m_bar = kBarMax;
};

} // namespace kiln
