#pragma once
// The East Asian width of a character as far as text setting needs it: wide and full-width
// characters (ideographs, kana, full-width forms) stand upright in vertical text, the others
// turn with the line.
namespace kiln {

// True for characters of East Asian Width W or F.
bool IsWideChar(char32_t c);

} // namespace kiln
