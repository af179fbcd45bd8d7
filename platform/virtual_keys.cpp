/*
 * Translates a Qt key and its modifiers to the program's key code. Ranges that run in step in both
 * numberings (letters, digits, function keys) are computed, and the rest is looked up in two
 * tables. The number pad is tried first, because the same Qt key has another code there. What the
 * pad does not claim falls through to the common rules.
 */
#include "platform/virtual_keys.h"

#include <algorithm>
#include <iterator>

namespace kiln {

namespace {

// One row of either table. No row has the code 0, which leaves 0 free to mean "not found".
struct TKeyPair {
    int qt;
    uint16_t vk;
};

// Shifted symbols fold onto the key that carries them on a US layout (Shift+1 is the 1 key),
// so that a press and its release name the same key whatever Shift did in between.
constexpr TKeyPair kKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_AltGr, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Hiragana_Katakana, 0xF2},
    {Qt::Key_Zenkaku_Hankaku, 0xF3},
    {Qt::Key_Henkan, 0x1C},
    {Qt::Key_Muhenkan, 0x1D},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_yen, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// The number pad's own codes, for keys Qt marks with the keypad modifier.
constexpr TKeyPair kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// A linear search in which the first matching row wins, so a second row for the same Qt key would
// have no effect.
uint16_t Find(const TKeyPair* begin, const TKeyPair* end, int qtKey) {
    const TKeyPair* found = std::find_if(begin, end, [qtKey](const TKeyPair& p) { return p.qt == qtKey; });
    return found == end ? 0 : found->vk;
}

} // namespace

uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Must come before the general rules: Key_5 would otherwise give 0x35 instead of the pad's
    // 0x65, and Key_Asterisk would fold onto the 8 key instead of giving 0x6A.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<uint16_t>(0x60 + (qtKey - Qt::Key_0));
        // Only a hit returns here. A pad key without a code of its own, such as Enter or Home,
        // goes on to the main table and gets the code of its ordinary twin.
        if (uint16_t vk = Find(std::begin(kKeypad), std::end(kKeypad), qtKey)) return vk;
    }
    // Letters and digits are absent from kKeys, so this test is what gives them a code.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<uint16_t>(qtKey); // the same numbers in both
    // F1 to F24 are consecutive in both numberings: F1 is 0x70, F5 is 0x74 and F24 is 0x87.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<uint16_t>(0x70 + (qtKey - Qt::Key_F1));
    return Find(std::begin(kKeys), std::end(kKeys), qtKey);
}

} // namespace kiln
