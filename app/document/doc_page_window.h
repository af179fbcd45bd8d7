#pragma once
// What every side of a document window shares: the page it shows, the page's undo history, the
// name of its folder in the auto-save folder, and whether a free or mesh transform or a filter
// preview floats over the page in its view. The commands' side (CDocWindow), the auto-save and close side
// (CDocShellWindow) and the save side (CDocSaveWindow) each add only their own calls; the document window
// widget implements all of them once.
#include <string>

namespace kiln {

class CMangaEngine;
class CMangaUndo;

class CDocPageWindow {
public:
    virtual ~CDocPageWindow() = default;

    // The page, whose title is the document's path ("Untitled" before it has one).
    virtual CMangaEngine& Page() = 0;
    // Its undo history; the revision tells auto-save whether the page changed.
    virtual CMangaUndo& History() = 0;
    virtual std::string AutoSaveId() const = 0;
    virtual bool TransformMode() const = 0;
    // The view computes or shows a filter preview.
    virtual bool FilterPreview() const = 0;
};

} // namespace kiln
