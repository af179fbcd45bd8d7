#pragma once
// What every window's message table shares: rows of an id and its text in the three interface
// languages, looked up in the language chosen at start-up. No language stands in for another:
// an id the table lacks, or a language index other than 0, 1 and 2, gives the empty text.
#include <span>
#include <string>

namespace kiln {

struct MessageText {
    const wchar_t* ja;
    const wchar_t* en;
    const wchar_t* zh;
};

struct MessageRow {
    int id;
    MessageText text;
};

std::wstring LookupMessage(std::span<const MessageRow> rows, int id);
// A text of the three interface languages in the one chosen at start-up.
std::wstring InterfaceText(const MessageText& text);

} // namespace kiln
