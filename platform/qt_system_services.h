#pragma once
// The system services of the core over Qt: message boxes, the colour chooser, the folder picker,
// the screens and the menu bar's colour. Dialogs are modal over the active window.
#include "core/base/system_services.h"

namespace kiln {

class CQtSystemServices : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring& caption, const std::wstring& text, TDialogType type,
                             TDialogButton buttons) override;
    bool ChooseColor(uint32_t* colour) override;
    std::filesystem::path ChooseFolder(const std::wstring& prompt) override;
    // In device-independent pixels, the unit Qt places windows in.
    std::vector<NRECT> Monitors() override;
    // The window colour of the menu bar's palette.
    uint32_t MenuBarColor() override;
};

} // namespace kiln
