#pragma once
// The system's own dialogs and the list of monitors, as the core asks for them. The window side
// installs its implementation at start-up; without one (tests, tools) no dialog is shown, every
// dialog answers as if cancelled and no monitor is known.
#include "core/base/nrect.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

// Icon of a message box.
enum TDialogType { DT_None = 0, DT_Information = 1, DT_Warning = 2, DT_Question = 3 };
// Buttons of a message box.
enum TDialogButton { DB_OK = 0, DB_OKCancel = 1, DB_YesNo = 2, DB_YesNoCancel = 3, DB_RetryCancel = 4 };
// The button that closed a message box; DA_None for anything else.
enum TDialogAnswer { DA_None = 0, DA_OK = 1, DA_Cancel = 2, DA_Yes = 3, DA_No = 4, DA_Retry = 5 };

class CSystemServices {
public:
    virtual ~CSystemServices() = default;
    // A modal message box over the active window; type and buttons are valid values.
    virtual TDialogAnswer MessageBox(const std::wstring& caption, const std::wstring& text, TDialogType type,
                                     TDialogButton buttons) = 0;
    // The colour chooser, starting from *colour (0x00BBGGRR). On OK stores the choice and
    // answers true; on cancel leaves *colour. Custom colours live as long as the program.
    virtual bool ChooseColor(uint32_t* colour) = 0;
    // An existing folder picked by the user, empty on cancel.
    virtual std::filesystem::path ChooseFolder(const std::wstring& prompt) = 0;
    // Every monitor's rectangle in virtual-desktop pixels.
    virtual std::vector<NRECT> Monitors() = 0;
    // The menu bar's colour as 0xAARRGGBB, opaque: the background of engine-drawn panels. The
    // default is the usual light grey of a desktop without a window side.
    virtual uint32_t MenuBarColor() { return kDefaultMenuBarColor; }

    static constexpr uint32_t kDefaultMenuBarColor = 0xFFF0F0F0;
};

// Installs the window side's services (not owned); nullptr removes them.
void NSetSystemServices(CSystemServices* services);
CSystemServices* SystemServices();

} // namespace kiln
