#pragma once
// The message box with the program-wide default caption, the colour chooser and the folder
// picker, shown through the installed system services.
#include "core/base/system_services.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kiln {

// The caption of message boxes shown without one; the main window sets it once.
void SetDialogTitle(const std::wstring& title);

// Answers a TDialogAnswer. A type outside 1..3 shows no icon; buttons outside 0..4 show OK.
int ShowDialog(const std::wstring& caption, const std::wstring& text, int type, int buttons);
int ShowDialog(const std::wstring& text, int type, int buttons);

// colour is a COLORREF, 0x00BBGGRR; only its low three bytes are preselected. The flags of the
// Windows chooser (every caller asks for the full, any-colour form) have nothing to select here.
bool ColorDialog(uint32_t flags, uint32_t* colour);

class CFolderDialog {
public:
    // The chosen folder with a trailing "/", or empty when the user cancelled; the chooser's
    // title in the artist's language.
    std::filesystem::path GetPath(const std::wstring& title);
};

} // namespace kiln
