#pragma once
// The number fields of the size dialogs as their rules hold them: a text field that shows
// decimals with the user's decimal separator and reads back either that separator or ".", and a
// choice list's selected index. The Qt dialog copies these to and from its widgets.
#include "core/base/edit_fields.h"

#include <string>

namespace kiln {

class CNumberText : public CTextField {
public:
    explicit CNumberText(wchar_t separator = L'.') : m_separator(separator) {}

    // The text with "." as decimal point, as the number parsers read it.
    std::wstring Text() const override;
    // Takes a text with "." as decimal point and shows it with the user's separator.
    void SetText(const std::wstring& text) override;

    // What the field shows, as typed.
    std::wstring shown;

private:
    wchar_t m_separator;
};

class CChoiceValue : public CChoiceField {
public:
    int ItemIndex() const override { return index; }
    void SetItemIndex(int value) override { index = value; }

    int index = -1;
};

// The text between blanks as a number, "." or separator as decimal point; false for anything
// else, infinities included.
bool ReadNumber(const std::wstring& text, wchar_t separator, double* value);
// The text between blanks as a whole number.
bool ReadInteger(const std::wstring& text, int* value);
// value with exactly `decimals` decimals and the given separator: (21.0, 2) -> "21.00".
std::wstring FixedDecimals(double value, int decimals, wchar_t separator = L'.');

} // namespace kiln
