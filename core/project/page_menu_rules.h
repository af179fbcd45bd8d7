#pragma once
// What the project window's Page menu offers for the current page, as it opens: which items may
// run and which show a check mark. One table over the page, its partner and the project's
// page-number settings; the window only copies it to its items.
namespace kiln {

class CMangaProjectView;

struct TPageMenuItem {
    bool enabled = false;
    bool checked = false;
};

struct TPageMenuState {
    TPageMenuItem create;
    TPageMenuItem spread;
    // The Nombre Adjustment submenu and its items.
    TPageMenuItem nombreAdjust;
    TPageMenuItem nombreDefault;
    // Centre, outside, inside, hidden.
    TPageMenuItem nombrePos[4];
    TPageMenuItem nombrePageAdjust;
    TPageMenuItem nombreDisable;
    TPageMenuItem insert;
    TPageMenuItem remove;
    TPageMenuItem clear;
};

// Every item disabled without a current page.
TPageMenuState PageMenuState(const CMangaProjectView& project);

} // namespace kiln
