#pragma once
// The benchmark window's runs on native documents: the strict check of a chosen file, the timed
// full and edited-only export of a page, the import of an edited-only file back into a page by
// layer id, and the timed fast save with its step and layer timings. Each works on the page it
// is given; what a run writes or imports is the only change it makes, and the page's save stamps
// and edited marks stay as they were, since the file written is not the document's own.
#include "core/base/progress.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CFontList;
class CMangaEngine;
class CMangaUndo;

// "", the path, "Valid WQM" or "Invalid WQM".
std::vector<std::string> ValidWqmLines(const std::filesystem::path& path);

// Saves the page to target, whole or with the pixels of its edited layers only, and answers
// "Export: N ms", followed by "Save Failed" when the file was not written. An edited-only file
// lacks the other layers' pixels, so it is refused over the file of an open document (listed
// in openFiles), which would lose them: "Save Refused", nothing written.
std::vector<std::string> RunExportBench(CMangaEngine& page, const std::filesystem::path& target,
                                        bool onlyEdited, const std::vector<std::filesystem::path>& openFiles);

// Reads the file's layers into the page's layers of the same ids (a file layer without one is
// passed over, none is added) as one whole-page undo step, and marks the page and its layers
// edited, since their pixels no longer match the document's file. False, nothing changed and
// no step pushed, when the page could not be recorded; the read's own result otherwise.
bool ImportDiff(CMangaEngine& page, CMangaUndo& undo, const std::filesystem::path& path,
                const CFontList* fonts, TProgressCallback progress);

// Fast-saves the page to target, reusing the blocks of previous (the document's own file,
// empty when it was never saved), and answers the report: "SaveFast: N ms", "Save Success" or
// "Save Failed", "", a line per step, "", a line per copied block, "", a line per layer read.
std::vector<std::string> RunSaveFastBench(CMangaEngine& page, const std::filesystem::path& previous,
                                          const std::filesystem::path& target);

} // namespace kiln
