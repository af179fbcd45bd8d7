/*
 * Builds the status bar and trace texts from plain numbers; the functions keep no state, so the
 * same arguments give the same text. The pointer lines take their type name from PointerTypeName,
 * where an unlisted value yields empty text, not an error.
 */
#include "app/mainwindow/main_hook_rules.h"

#include <charconv>

namespace kiln {

std::wstring PenInfoText(const std::wstring& title, int rawPressure, int pressureMax, double x, double y,
                         double altitude) {
    char digits[32];
    // to_chars writes no terminator, so the string is built from the range up to the returned end;
    // 45.5 becomes 45.500 whatever the locale.
    const auto end = std::to_chars(digits, digits + sizeof digits, altitude, std::chars_format::fixed, 3).ptr;
    const std::wstring altitudeText(digits, end);
    // The casts cut toward zero: 12.9 shows as 12.
    return title + L" : " + L" p " + std::to_wstring(rawPressure) + L"/" + std::to_wstring(pressureMax) +
           L" x " + std::to_wstring(static_cast<long long>(x)) + L" y " +
           std::to_wstring(static_cast<long long>(y)) + L" alt " + altitudeText;
}

std::wstring PointerTypeName(int type) {
    switch (type) {
    case PT_POINTER:
        return L"PT_POINTER";
    case PT_TOUCH:
        return L"PT_TOUCH";
    case PT_PEN:
        return L"PT_PEN";
    case PT_MOUSE:
        return L"PT_MOUSE";
    case PT_TOUCHPAD:
        return L"PT_TOUCHPAD";
    default:
        return L"";
    }
}

std::wstring PointerTraceLine(uint32_t message, int type, int x, int y, int hx, int hy, int rawPressure,
                              int id) {
    const std::wstring name = message == WM_POINTERDOWN ? L"WM_POINTERDOWN" : L"WM_POINTERUPDATE";
    // The whole comma list belongs to the if. A mouse update therefore reads WM_POINTERUPDATE
    // (PT_MOUSE): (0,0) - (0,0) - 0/1024 - [id:-1].
    if (type != PT_PEN && type != PT_TOUCH) x = y = hx = hy = rawPressure = 0, id = -1;
    const auto n = [](int value) { return std::to_wstring(value); };
    return name + L" (" + PointerTypeName(type) + L"): (" + n(x) + L"," + n(y) + L") - (" + n(hx) + L"," +
           n(hy) + L") - " + n(rawPressure) + L"/1024 - [id:" + n(id) + L"]";
}

std::wstring PointerLeaveLine(int type) {
    return L"WM_POINTERLEAVE (" + PointerTypeName(type) + L")";
}

std::wstring ButtonTraceLine(uint32_t message) {
    switch (message) {
    case WM_LBUTTONDOWN:
        return L"WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
        return L"WM_LBUTTONUP";
    case WM_RBUTTONDOWN:
        return L"WM_RBUTTONDOWN";
    case WM_RBUTTONUP:
        return L"WM_RBUTTONUP";
    default:
        return L"";
    }
}

} // namespace kiln
