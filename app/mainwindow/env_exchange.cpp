/*
 * Copies the preferences between the settings objects and one plain struct of control values, in
 * two functions that mirror each other. A setting added to one belongs in the other as well, or it
 * will be shown but not kept. Most values pass unchanged; the rotation step, the thumbnail width
 * and the lock need conversion or a condition.
 */
#include "app/mainwindow/env_exchange.h"

#include "core/fileio/lock_info.h"
#include "core/control/main_config.h"
#include "core/base/number_text.h"
#include "core/base/text_convert.h"
#include "core/control/manga_system.h"

#include <algorithm>

namespace kiln {

namespace {

// The order is that of the dialog's list: an entry's index is its place here.
constexpr int kRotationSteps[] = {90, 45, 30, 15};
constexpr int kMaxThumbWidth = 2048;

// 45 gives index 1. A step missing from the list, such as 60, shows as entry 0, and OK then stores
// 90.
int RotationIndex(int degrees) {
    const auto found = std::ranges::find(kRotationSteps, degrees);
    return found == std::end(kRotationSteps) ? 0 : int(found - std::begin(kRotationSteps));
}

} // namespace

TEnvControls FillEnvControls(const CMainConfig& config, const CLockInfo& lock, const CMangaSystem& system,
                             bool documentOpen) {
    TEnvControls c;
    c.thumbSave = config.ThumbSave;
    c.thumbFolder = config.ThumbFolder;
    c.thumbFolderName = config.ThumbFolderName;
    c.thumbWidth = std::to_wstring(config.ThumbWidth);
    c.textSave = config.TextSave;
    c.autoBackup = config.AutoBackup;
    c.autoBackupFolderName = config.AutoBackupFolderName;
    c.autoSave = config.AutoSave;
    c.fontCaution = config.FontCaution;
    c.tailMode = config.TailMode;
    c.frameMarginX = system.frameMarginX;
    c.frameMarginY = system.frameMarginY;
    c.frameMarginUnit = system.frameMarginUnit;
    c.skipGrid = system.skipGrid;
    // The lock can be edited just while no document is open; ReadEnvControls looks at this same
    // flag again.
    c.lockEditable = !documentOpen;
    c.lock = lock.enabled;
    c.lockUser = lock.user;
    c.naviHQ = config.NaviHQ;
    c.displayFullPath = config.DisplayFullPath;
    c.groupNames = config.PaletteLabel;
    c.layerNames = config.LayerName;
    c.rotationIndex = RotationIndex(system.viewRotDeg);
    c.dragZoomType = system.dragZoomType;
    c.dragZoomDir = system.dragZoomDir;
    c.rightSpoit = system.rightSpoit;
    return c;
}

void ReadEnvControls(const TEnvControls& c, CMainConfig& config, CLockInfo& lock, CMangaSystem& system) {
    config.ThumbSave = c.thumbSave;
    config.ThumbFolder = c.thumbFolder;
    config.ThumbFolderName = c.thumbFolderName;
    config.TextSave = c.textSave;
    config.AutoBackup = c.autoBackup;
    config.AutoBackupFolderName = c.autoBackupFolderName;
    config.AutoSave = c.autoSave;
    config.FontCaution = c.fontCaution;
    config.TailMode = c.tailMode;
    // The flag is the one set at filling, so a lock shown as fixed is not written back.
    if (c.lockEditable) {
        lock.enabled = c.lock;
        lock.user = c.lockUser;
    }
    config.NaviHQ = c.naviHQ;
    config.DisplayFullPath = c.displayFullPath;
    system.frameMarginX = c.frameMarginX;
    system.frameMarginY = c.frameMarginY;
    system.frameMarginUnit = c.frameMarginUnit;
    system.skipGrid = c.skipGrid;
    // An index of -1, as a list without a choice gives, leaves the step alone.
    if (c.rotationIndex >= 0 && c.rotationIndex < int(std::size(kRotationSteps)))
        system.viewRotDeg = kRotationSteps[c.rotationIndex];
    system.dragZoomType = c.dragZoomType;
    system.dragZoomDir = c.dragZoomDir;
    system.rightSpoit = c.rightSpoit;
    // Text that does not parse skips the assignment. Numbers are clamped: 0 becomes 1 and 5000
    // becomes 2048.
    if (int width = 0; ParseInt(unicode_to_utf8(c.thumbWidth), width))
        config.ThumbWidth = std::clamp(width, 1, kMaxThumbWidth);
    config.PaletteLabel = c.groupNames;
    config.LayerName = c.layerNames;
}

} // namespace kiln
