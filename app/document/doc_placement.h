#pragma once
// Where a new document window goes and what names its auto-save folder. The remembered
// rectangle lives in the program settings; until the settings file names a width, every new
// window first resets it from the main window's size, so the canvas fills the space the tool
// windows leave. Each further window is moved 25 pixels right and down from the one before, back
// to the first place when it would leave the document area.
#include "app/document/auto_save_folders.h"
#include "app/document/window_services.h"
#include "core/base/nrect.h"

#include <cstdint>
#include <string>

namespace kiln {

// Sides below this are raised to it.
constexpr int kMinDocWindowSide = 200;
// Each new window's offset right and down from the one before.
constexpr int kCascadeStep = 25;

// Resets the remembered rectangle: at (0, 0), as wide as the main window less the tool bar and
// 492 pixels, as high as it less 125 pixels.
void InitWindowPos(CMainConfig& config, const TDocPlacementArea& area);

// The rectangle of a new document window when windowCount windows exist, the new one included.
// A window larger than the document area takes the first place.
NRECT NewDocWindowRect(CMainConfig& config, const TDocPlacementArea& area, int windowCount);

// The auto-save id of a window created at nowSeconds (since 1970): that number as text, or the
// next one that no open window holds and that names no folder in the auto-save folder, so two
// windows made within a second, or a window and a left-over folder awaiting recovery, never
// share a folder.
std::string MakeAutoSaveId(int64_t nowSeconds, const CAutoSaveFolders& folders);

} // namespace kiln
