#pragma once
// The preferences dialog's values as its controls show them (texts, item indexes, check marks),
// and the rules that keep its controls consistent: what is enabled, and whether OK may be pressed
// with the folder names typed. The main window fills and reads them (env_exchange.h).
#include <array>
#include <string>

namespace kiln {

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

struct TEnvEnabling {
    bool thumbFolder = false;
    bool thumbWidth = false;
    bool thumbFolderName = false;
    bool autoBackupFolderName = false;
    bool ok = true;
    // The thumbnail folder's name is refused: the status line says so.
    bool badThumbFolderName = false;
};

// The thumbnail options follow "Save Thumbnail Auto"; a folder name is checked whenever its
// folder is asked for, even greyed, and a refused one keeps OK off.
TEnvEnabling EnvEnabling(const TEnvControls& controls);

// The dialog as the preferences command asks it: true for OK, with the controls as left.
class CEnvDialog {
public:
    virtual ~CEnvDialog() = default;
    virtual bool Execute(TEnvControls& controls) = 0;
};

} // namespace kiln
