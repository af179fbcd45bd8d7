/*
 * Works out the position of a new document window and an unused autosave id.
 */
#include "app/docwindow/doc_placement.h"

#include "app/settings/main_config.h"
#include "core/base/file_system.h"

#include <algorithm>

namespace kiln {

void InitWindowPos(CMainConfig& config, const TDocPlacementArea& area) {
    config.ChildLeft = 0;
    config.ChildTop = 0;
    // A main width of 1600 with a toolbar of 60 gives 1048, unless kMinDocWindowSide is larger.
    config.ChildWidth = std::max(kMinDocWindowSide, area.mainWidth - area.toolbarWidth - 492);
    config.ChildHeight = std::max(kMinDocWindowSide, area.mainHeight - 125);
}

NRECT NewDocWindowRect(CMainConfig& config, const TDocPlacementArea& area, int windowCount) {
    if (config.placementDefault) InitWindowPos(config, area);
    // Windows cascade by 25: a count of 0 or 1 gives no offset, 3 gives 50.
    const int step = 25 * std::max(0, windowCount - 1);
    return NRECT{config.ChildLeft + step, config.ChildTop + step, config.ChildWidth, config.ChildHeight};
}

std::string MakeAutoSaveId(int64_t nowSeconds, const CDocHost& host) {
    const std::filesystem::path folder = host.AutoSaveFolder();
    // Counting up from the current second gives documents created within the same second different
    // ids.
    for (int64_t n = nowSeconds;; ++n) {
        std::string id = std::to_string(n);
        if (!host.AutoSaveIdInUse(id) && !IsFileExists(folder / id)) return id;
    }
}

} // namespace kiln
