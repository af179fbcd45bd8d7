#pragma once
// Message boxes that answer what the test says, each noted, and the monitors and the folder the
// test names.
#include "core/base/system_services.h"

#include <functional>
#include <string>
#include <vector>

namespace kiln {

// Message boxes answer what the test says and are noted.
class CAnsweringServices : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& text, TDialogType,
                             TDialogButton) override {
        messages.push_back(text);
        if (onMessage) onMessage();
        return answer;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring& title) override {
        folderTitle = title;
        return folder;
    }
    std::vector<NRECT> Monitors() override { return monitors; }

    TDialogAnswer answer = DA_Cancel;
    std::vector<NRECT> monitors;
    // What the folder picker answers; empty: cancelled. And the title it was asked with.
    std::filesystem::path folder;
    std::wstring folderTitle;
    std::vector<std::wstring> messages;
    std::function<void()> onMessage;
};

} // namespace kiln
