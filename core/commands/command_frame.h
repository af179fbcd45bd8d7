#pragma once
// What every edit command shares: the target it resolves from the document's dispatcher (page,
// active layer and index, current selection, view, history, drawing state, settings, tool,
// rulers and whether a press is under way), the guards that make it refuse, the selection
// that limits it, and the pixel record of a layer rectangle. A command that refuses changes
// nothing and pushes nothing; a command whose record cannot be kept (memory ran out) changes
// nothing either, so that no change is ever left that the history does not know of.
#include "core/base/nrect.h"

#include <string>
#include <vector>

namespace kiln {

class CMangaAlign;
class CMangaControl;
class CMangaEngine;
class CMangaEvent;
class CMangaLayer;
class CMangaSelect;
class CMangaSystem;
class CMangaTool;
class CMangaUndo;
class CMangaViewBase;

struct TCommandTarget {
    CMangaEngine* page = nullptr;
    // The active layer, null when the stack is empty; its index, -1 then.
    CMangaLayer* layer = nullptr;
    int index = -1;
    CMangaSelect* select = nullptr;
    CMangaViewBase* view = nullptr;
    CMangaUndo* undo = nullptr;
    CMangaControl* control = nullptr;
    // Null until the document has its settings.
    CMangaSystem* system = nullptr;
    CMangaTool* tool = nullptr;
    // The page's rulers, the manager's when the page has none.
    CMangaAlign* align = nullptr;
    // A press on the canvas drives a tool action: commands that would change the layer under
    // it wait.
    bool pressInProgress = false;
};

// Null page and layer without a view or page.
TCommandTarget CommandTarget(CMangaEvent* event);
// The layer may be edited: visible, and neither it nor a folder holding it locked.
bool LayerWritable(const CMangaEngine& page, int index);

// The selection limits edits (SelectLimits): the rectangle of its painted cells, page pixels;
// the null rectangle when it does not limit.
NRECT SelectionRect(const CMangaSelect* select);
// A page rectangle in the layer's pixels; the null rectangle stays null.
NRECT PageToLayer(NRECT r, const CMangaLayer& layer);

// The pixel record of a rectangle of the layer's own store (1-, 8- or 32-bit); other kinds
// record nothing and answer true, as does a null rectangle.
bool PushPixelRecord(CMangaUndo* undo, const CMangaLayer& layer, const NRECT& r, int index,
                     const std::string& label);

// Indexes of the selected layers, bottom to top.
std::vector<int> SelectedLayers(const CMangaEngine& page);

} // namespace kiln
