#pragma once
// The texts a caption translator puts on one form: rows of {object name, property, ja, en, zh} in
// the order they are set, read by the one caption builder (caption_builder.h). Plain data, no Qt,
// so a table can be listed and checked without a window.
#include <span>

namespace kiln {

enum class TCaptionProperty {
    Title,   // the window title of the form, or of the named widget
    Caption, // the text of an action, menu, label, button, check box, radio button, group box or tab
    Hint,    // a tool tip
    Status,  // a status bar's message
    Items,   // a combo box's whole item list, items separated by '\n'; the first is then selected
    Columns, // a list view's column headings, separated by '\n'; the view keeps exactly these
};

struct TCaptionRow {
    // The target's object name inside the form; null for the form itself.
    const char* object;
    TCaptionProperty property;
    // The text in each interface language; null leaves the target as laid out in that language.
    const wchar_t* ja;
    const wchar_t* en;
    const wchar_t* zh;
};

struct TCaptionTable {
    // The form's instance name, which is its object name among the top-level widgets
    // ("FormLayer" for TFormLayer).
    const char* form;
    std::span<const TCaptionRow> rows;
};

// The row's text in an interface language (0 ja, 1 en, 2 zh); null for any other language or
// where the row leaves that language alone.
inline const wchar_t* CaptionText(const TCaptionRow& row, int language) {
    switch (language) {
    case 0:
        return row.ja;
    case 1:
        return row.en;
    case 2:
        return row.zh;
    default:
        return nullptr;
    }
}

} // namespace kiln
