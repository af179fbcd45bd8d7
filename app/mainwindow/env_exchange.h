#pragma once
// The preferences dialog's values both ways: filled from the settings as its controls show them
// (texts, item indexes, check marks), and read back into the settings after OK. The settings live
// in the main window's settings object, its document lock and the shared view settings; nothing
// is written to disk here. The dialog binds its controls to these values (env_controls.h).
#include "app/projects/env_controls.h"

namespace kiln {

class CLockInfo;
class CMainConfig;
class CMangaSystem;

TEnvControls FillEnvControls(const CMainConfig& config, const CLockInfo& lock, const CMangaSystem& system,
                             bool documentOpen);
// After OK. A thumbnail size that is not a number keeps the old one, others are kept within
// 1..2048; a rotation index outside the list keeps the old step; a lock that could not be
// edited stays as it was.
void ReadEnvControls(const TEnvControls& controls, CMainConfig& config, CLockInfo& lock,
                     CMangaSystem& system);

} // namespace kiln
