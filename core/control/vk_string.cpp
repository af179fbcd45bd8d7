/*
 * Turns a key code into display text: codes in consecutive runs are computed, and the rest are
 * found by a linear scan of a table. The runs and the table do not overlap, so the order of the
 * tests does not change the result; a new table entry must lie outside the runs to be reached.
 */
#include "core/control/vk_string.h"

#include <utility>

namespace kiln {

namespace {

// The named codes outside the runs of digits, letters, number-pad digits and function keys.
constexpr std::pair<unsigned short, const wchar_t*> kKeyNames[] = {
    {3, L"Break"},
    {8, L"BackSpace"},
    {9, L"Tab"},
    {13, L"Enter"},
    {16, L"Shift"},
    {17, L"Ctrl"},
    {18, L"Alt"},
    {19, L"Pause"},
    {27, L"Esc"},
    {28, L"変換"},
    {29, L"無変換"},
    {32, L"Space"},
    {33, L"PageUp"},
    {34, L"PageDown"},
    {35, L"End"},
    {36, L"Gine"},
    {37, L"Left"},
    {38, L"Up"},
    {39, L"Right"},
    {40, L"Down"},
    {42, L"Print"},
    {43, L"Execute"},
    {44, L"Snapshot"},
    {45, L"Insert"},
    {46, L"Delete"},
    {47, L"Help"},
    {91, L"Windows(Left)"},
    {92, L"Windows(Right)"},
    {93, L"Application"},
    {95, L"Sleep"},
    {106, L"*"},
    {107, L"+"},
    {108, L","},
    {109, L"-"},
    {110, L"."},
    {111, L"/"},
    {144, L"NumLock"},
    {145, L"ScrollLock"},
    {160, L"Shift(L)"},
    {161, L"Shift(R)"},
    {162, L"Ctrl(L)"},
    {163, L"Ctrl(R)"},
    {164, L"Alt(L)"},
    {165, L"Alt(R)"},
    {166, L"Browser Back"},
    {167, L"Browser Forward"},
    {168, L"Browser Refresh"},
    {169, L"Browser Stop"},
    {170, L"Browser Search"},
    {171, L"Browser Favorite"},
    {172, L"Browser Home"},
    {173, L"Volume Mute"},
    {174, L"Volume Down"},
    {175, L"Volume Up"},
    {176, L"Media Next"},
    {177, L"Media Prev"},
    {178, L"Media Stop"},
    {179, L"Media Play/Stop"},
    {180, L"Launch Mail"},
    {181, L"Launch Select"},
    {182, L"App1"},
    {183, L"App2"},
};

} // namespace

std::wstring VKString(unsigned short key) {
    // Digit and upper-case letter codes equal their character codes, so 65 gives "A". A lower-case
    // character is not a letter here: 'a' is 97 and gives "Num1".
    if (key >= '0' && key <= '9') return std::wstring(1, wchar_t(key));
    if (key >= 'A' && key <= 'Z') return std::wstring(1, wchar_t(key));
    // 96 gives "Num0" and 105 gives "Num9".
    if (key >= 96 && key <= 105) return L"Num" + std::to_wstring(key - 96);
    // 112 gives "F1" and 135 gives "F24".
    if (key >= 112 && key <= 135) return L"F" + std::to_wstring(key - 111);
    for (const auto& [code, name] : kKeyNames)
        if (code == key) return name;
    return {};
}

} // namespace kiln
