#pragma once
// System services for dialog tests: message boxes are noted and answered as the test says, the
// colour chooser answers the colour the test sets.
#include "core/base/system_services.h"

#include <string>
#include <vector>

namespace kiln {

class CRecordingServices : public CSystemServices {
public:
    CRecordingServices() { NSetSystemServices(this); }
    ~CRecordingServices() override { NSetSystemServices(nullptr); }

    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& text, TDialogType,
                             TDialogButton) override {
        messages.push_back(text);
        return answer;
    }
    bool ChooseColor(uint32_t* colour) override {
        if (!chooseColor) return false;
        *colour = chosenColour;
        return true;
    }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }

    TDialogAnswer answer = DA_OK;
    bool chooseColor = false;
    uint32_t chosenColour = 0;
    std::vector<std::wstring> messages;
};

} // namespace kiln
