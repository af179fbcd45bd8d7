#include "app/document/untitled_number.h"

#include "app/document/doc_paths.h"

#include <set>

namespace kiln {
namespace {

// The numbers the open windows hold; windows live on the interface thread only.
std::set<int>& Taken() {
    static std::set<int> taken;
    return taken;
}

} // namespace

CUntitledNumber::~CUntitledNumber() {
    if (m_number > 0) Taken().erase(m_number);
}

std::wstring CUntitledNumber::Name() {
    if (m_number == 0) {
        m_number = 1;
        while (Taken().count(m_number)) ++m_number;
        Taken().insert(m_number);
    }
    return m_number == 1 ? std::wstring(kUntitled)
                         : std::wstring(kUntitled) + L" " + std::to_wstring(m_number);
}

} // namespace kiln
