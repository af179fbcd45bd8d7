/*
 * Lets a test play the main window through public fields: it sets them before acting and reads the
 * recorded ones afterwards. Updates pile up in call order, while info and hint hold just the
 * latest text, and the two floating layer calls leave no trace.
 */
#pragma once
// A main window for document-window tests: it records what the document window tells it and
// answers from fields the test sets.
#include "app/docwindow/doc_host.h"
#include "app/settings/main_config.h"

#include <set>
#include <string>
#include <vector>

namespace kiln {

class CFakeDocHost : public CDocHost {
public:
    void FormUpdate(int bits) override { updates.push_back(bits); }
    void SetInfoStatus(const std::wstring& text) override { info = text; }
    void SetHintStatus(const std::wstring& text) override { hint = text; }
    void EndFloatingLayerMove() override {}
    void CancelFloatingLayerMove() override {}
    CMainConfig& Config() override { return config; }
    TDocPlacementArea PlacementArea() const override { return area; }
    int DocumentWindowCount() const override { return windows; }
    CTablet* Tablet() override { return tablet; }
    std::filesystem::path AutoSaveFolder() const override { return autoSaveFolder; }
    bool AutoSaveIdInUse(const std::string& id) const override { return heldIds.count(id) != 0; }

    CMainConfig config;
    // Not owned. It is null until a test lends its tablet, and that test takes it back before the
    // tablet is destroyed.
    CTablet* tablet = nullptr;
    TDocPlacementArea area;
    int windows = 0;
    std::filesystem::path autoSaveFolder;
    std::set<std::string> heldIds;
    std::vector<int> updates;
    std::wstring info;
    std::wstring hint;
};

} // namespace kiln
