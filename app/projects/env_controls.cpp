/*
 * Works out from the dialog's values which controls are enabled and whether the typed folder names
 * allow OK.
 */
#include "app/projects/env_controls.h"

#include "core/base/file_path.h"

namespace kiln {

TEnvEnabling EnvEnabling(const TEnvControls& c) {
    TEnvEnabling e;
    e.thumbFolder = e.thumbWidth = c.thumbSave;
    e.thumbFolderName = c.thumbSave && c.thumbFolder;
    if (c.thumbFolder) {
        e.ok = IsGoodFilename(c.thumbFolderName);
        e.badThumbFolderName = !e.ok;
    }
    e.autoBackupFolderName = c.autoBackup;
    // Skipped once OK is off, so a good backup name cannot undo a refused thumbnail name.
    if (c.autoBackup && e.ok) e.ok = IsGoodFilename(c.autoBackupFolderName);
    return e;
}

} // namespace kiln
