/*
 * Builds a binding's label: ctrl and shift with "N" give "Ctrl+Shift+N".
 */
#include "core/control/shortcut_pattern.h"

namespace kiln {

std::wstring CShortcutPattern::Text() const {
    std::wstring text;
    if (ctrl) text += L"Ctrl+";
    if (shift) text += L"Shift+";
    if (alt) text += L"Alt+";
    return text + key;
}

} // namespace kiln
