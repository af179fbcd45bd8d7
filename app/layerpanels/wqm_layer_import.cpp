/*
 * Appends a project file's layers to an open page as one undoable step.
 */
#include "app/layerpanels/wqm_layer_import.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/wqm_open.h"

#include <memory>
#include <new>

namespace kiln {

bool ImportWQMLayers(CMangaEngine& page, CMangaUndo& undo, const std::filesystem::path& path,
                     const CFontList* fonts, CWQDOpenInfo& info) {
    // The copy must exist before the reader changes the page; failing to allocate or fill it
    // returns with the page untouched.
    std::unique_ptr<CMangaEnginePacked> before(new (std::nothrow) CMangaEnginePacked());
    if (!before || !before->Inflate(&page)) return false;
    // Set on the caller's info, where it stays after the return.
    info.append = true;
    // The reader takes its added layers back out when it refuses the file.
    if (!OpenWQMProject(&page, path, fonts, &info, nullptr)) return false;
    undo.PushUndoCore(std::move(before), "Import Layers");
    return true;
}

} // namespace kiln
