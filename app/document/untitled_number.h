#pragma once
// The number that tells apart pages never saved: "Untitled", "Untitled 2", "Untitled 3"... in the
// window captions, the Window menu, the close questions and the name Save As proposes. A window
// takes the lowest number no other open window holds when its untitled name is first shown, and
// keeps it until it closes.
#include <string>

namespace kiln {

class CUntitledNumber {
public:
    CUntitledNumber() = default;
    ~CUntitledNumber();
    CUntitledNumber(const CUntitledNumber&) = delete;
    CUntitledNumber& operator=(const CUntitledNumber&) = delete;

    // "Untitled" for the first number, "Untitled N" for the others; takes a number at the first
    // call.
    std::wstring Name();

private:
    int m_number = 0;
};

} // namespace kiln
