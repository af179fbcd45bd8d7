#include "app/document/doc_placement.h"

#include "core/base/file_system.h"
#include "core/control/main_config.h"

#include <algorithm>

namespace kiln {

void InitWindowPos(CMainConfig& config, const TDocPlacementArea& area) {
    config.ChildLeft = 0;
    config.ChildTop = 0;
    config.ChildWidth = std::max(kMinDocWindowSide, area.mainWidth - area.toolbarWidth - 492);
    config.ChildHeight = std::max(kMinDocWindowSide, area.mainHeight - 125);
}

NRECT NewDocWindowRect(CMainConfig& config, const TDocPlacementArea& area, int windowCount) {
    if (config.placementDefault) InitWindowPos(config, area);
    int steps = std::max(0, windowCount - 1);
    // A window stepped past the document area's right or bottom edge would hide its scroll bars
    // and status bar there: the cascade starts again from the first place instead.
    if (area.areaWidth > 0 && area.areaHeight > 0) {
        const int room = std::min(area.areaWidth - config.ChildLeft - config.ChildWidth,
                                  area.areaHeight - config.ChildTop - config.ChildHeight);
        steps %= std::max(0, room / kCascadeStep) + 1;
    }
    const int step = kCascadeStep * steps;
    return NRECT{config.ChildLeft + step, config.ChildTop + step, config.ChildWidth, config.ChildHeight};
}

std::string MakeAutoSaveId(int64_t nowSeconds, const CAutoSaveFolders& folders) {
    const std::filesystem::path folder = folders.AutoSaveFolder();
    for (int64_t n = nowSeconds;; ++n) {
        std::string id = std::to_string(n);
        if (!folders.AutoSaveIdInUse(id) && !IsFileExists(folder / id)) return id;
    }
}

} // namespace kiln
