#pragma once
// The preferences dialog's values both ways: filled from the settings as its controls show them
// (texts, item indexes, check marks), and read back into the settings after OK. The settings live
// in the main window's settings object, its document lock and the shared view settings; nothing
// is written to disk here. The dialog binds its controls to these values.
#include <array>
#include <string>

namespace kiln {

class CLockInfo;
class CMainConfig;
class CMangaSystem;

struct TEnvControls {
    bool thumbSave = false;
    bool thumbFolder = false;
    std::wstring thumbFolderName;
    // The thumbnail size box's text: any text may be typed.
    std::wstring thumbWidth;
    bool textSave = false;
    bool autoBackup = false;
    std::wstring autoBackupFolderName;
    bool autoSave = false;
    bool fontCaution = false;
    int tailMode = 0;
    int frameMarginX = 0;
    int frameMarginY = 0;
    int frameMarginUnit = 0;
    bool skipGrid = false;
    // The lock cannot change while a document is open: its controls are then disabled.
    bool lockEditable = true;
    bool lock = false;
    std::wstring lockUser;
    bool naviHQ = false;
    bool displayFullPath = false;
    std::array<std::wstring, 6> groupNames;
    std::array<std::wstring, 14> layerNames;
    // 0 90 degrees, 1 45, 2 30, 3 15.
    int rotationIndex = 0;
    int dragZoomType = 0;
    int dragZoomDir = 0;
    bool rightSpoit = false;
};

TEnvControls FillEnvControls(const CMainConfig& config, const CLockInfo& lock, const CMangaSystem& system,
                             bool documentOpen);
// After OK. A thumbnail size that is not a number keeps the old one, others are kept within
// 1..2048; a rotation index outside the list keeps the old step; a lock that could not be
// edited stays as it was.
void ReadEnvControls(const TEnvControls& controls, CMainConfig& config, CLockInfo& lock,
                     CMangaSystem& system);

} // namespace kiln
