/*
 * Translates between key texts and Qt keys in both directions: letters and digits by character
 * code, function keys by their offset from F1, the rest through kNamedKeys. A stored binding goes
 * through QtKeyFromKeyText into a key sequence, while a key press goes through KeyTextFromQtKey,
 * with the scan code as fallback for shifted digits. A failed lookup gives 0 in one direction and
 * an empty text in the other, and the two callers test for these.
 */
#include "app/settings/shortcut_keys.h"

#include <algorithm>
#include <array>

namespace kiln {

namespace {

struct TNamedKey {
    const wchar_t* text;
    int key;
};

// The keys beyond letters, digits and F1 to F12. The characters are those of a Japanese
// keyboard's keys without Shift, and the minus of the default zoom-out binding.
constexpr TNamedKey kNamedKeys[] = {
    {L"BkSp", Qt::Key_Backspace}, {L"Ins", Qt::Key_Insert},    {L"Del", Qt::Key_Delete},
    {L"Home", Qt::Key_Home},      {L"End", Qt::Key_End},       {L"PgUp", Qt::Key_PageUp},
    {L"PgDn", Qt::Key_PageDown},  {L"Up", Qt::Key_Up},         {L"Down", Qt::Key_Down},
    {L"Left", Qt::Key_Left},      {L"Right", Qt::Key_Right},   {L":", Qt::Key_Colon},
    {L";", Qt::Key_Semicolon},    {L",", Qt::Key_Comma},       {L".", Qt::Key_Period},
    {L"@", Qt::Key_At},           {L"[", Qt::Key_BracketLeft}, {L"\\", Qt::Key_Backslash},
    {L"]", Qt::Key_BracketRight}, {L"-", Qt::Key_Minus},
};

constexpr int kFunctionKeys = 12;

// X11 and Wayland number the keys of the digit row 10 ("1") to 19 ("0") on every layout.
constexpr quint32 kDigitRowFirst = 10;
constexpr quint32 kDigitRowLast = 19;

} // namespace

int QtKeyFromKeyText(const std::wstring& text) {
    // Case matters: a lower-case "n" passes all three lookups unmatched and gives 0.
    if (text.size() == 1 && ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'0' && text[0] <= L'9')))
        return text[0]; // Qt's letter and digit keys are their upper-case characters
    for (int number = 1; number <= kFunctionKeys; ++number)
        if (text == L"F" + std::to_wstring(number)) return Qt::Key_F1 + number - 1;
    const auto named =
        std::ranges::find_if(kNamedKeys, [&text](const TNamedKey& k) { return text == k.text; });
    return named == std::end(kNamedKeys) ? 0 : named->key;
}

std::wstring KeyTextFromQtKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::wstring(1, static_cast<wchar_t>(key));
    // Qt numbers the function keys in sequence, so Key_F1 + 4 reads as "F5"; F13 and beyond fall
    // through to the table.
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys)
        return L"F" + std::to_wstring(key - Qt::Key_F1 + 1);
    const auto named = std::ranges::find(kNamedKeys, key, &TNamedKey::key);
    return named == std::end(kNamedKeys) ? std::wstring() : named->text;
}

QKeySequence ShortcutKeySequence(const CShortcutPattern& pattern) {
    const int key = QtKeyFromKeyText(pattern.key);
    // Without this, modifiers with no key would still make a sequence.
    if (!key) return {};
    Qt::KeyboardModifiers modifiers;
    if (pattern.ctrl) modifiers |= Qt::ControlModifier;
    if (pattern.shift) modifiers |= Qt::ShiftModifier;
    if (pattern.alt) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

std::wstring CapturedKeyText(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    // Qt gives the pad's 5 the same key code as the digit row's 5, so this flag alone tells them
    // apart.
    if (modifiers & Qt::KeypadModifier) return {};
    std::wstring text = KeyTextFromQtKey(key);
    // Runs when the key has no text of its own. Shift with scan code 12 gives L'1' + 2, "3"; code
    // 19 needs its own case because "0" comes after "9" on the keyboard.
    if (text.empty() && (modifiers & Qt::ShiftModifier) && scanCode >= kDigitRowFirst &&
        scanCode <= kDigitRowLast)
        text = scanCode == kDigitRowLast
                   ? L"0"
                   : std::wstring(1, static_cast<wchar_t>(L'1' + (scanCode - kDigitRowFirst)));
    return text;
}

} // namespace kiln
