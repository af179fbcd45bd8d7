#pragma once
// Importing the layers of a ".wqm" into an open page: they join above the page's own layers, the
// topmost of them active, with one "Import Layers" record of the whole page. The page is packed
// before the read and the record pushed only after it, so a file the reader refuses leaves the
// page and its history exactly as they were, redo steps included.
#include "core/engine/font_list.h"
#include "core/fileio/wqd_open_info.h"

#include <filesystem>

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// False when nothing was imported: the reader refused the file or memory ran out.
bool ImportWQMLayers(CMangaEngine& page, CMangaUndo& undo, const std::filesystem::path& path,
                     const CFontList* fonts, CWQDOpenInfo& info);

} // namespace kiln
