#pragma once
// The two kinds of dialog control that core logic reads and writes: a one-line text field and a
// choice list whose selected item is an index. The window side adapts its own widgets to them.
#include <string>

namespace kiln {

class CTextField {
public:
    virtual ~CTextField() = default;
    virtual std::wstring Text() const = 0;
    virtual void SetText(const std::wstring& text) = 0;
};

class CChoiceField {
public:
    virtual ~CChoiceField() = default;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
};

} // namespace kiln
