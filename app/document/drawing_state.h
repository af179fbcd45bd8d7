#pragma once
// What every open document shares and the windows around them read and change: the settings every
// page reads, the colours and brush, the snap state and the current tool, with the maker of pages
// bound to them. The main window takes them once from the program-wide manager and hands each
// panel, command class, dialog and document window the parts it uses.
#include "core/control/marlet_manager.h"

namespace kiln {

class CMangaAlign;
class CMangaControl;
class CMangaSystem;
class CMangaTool;

struct TDrawingState {
    CMangaSystem& system;
    CMangaControl& control;
    CMangaAlign& align;
    CMangaTool& tool;
    // Asked only for new pages (CreateCore), which it binds to the snap state and settings above.
    const MarletManager& pages;
};

inline TDrawingState DrawingStateOf(const MarletManager& manager, CMangaTool& tool) {
    return {*manager.System(), *manager.Control(), *manager.Align(), tool, manager};
}

} // namespace kiln
