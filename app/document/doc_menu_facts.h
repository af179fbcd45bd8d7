#pragma once
// What the main window's menus read of a document window, beyond its page, when one of them
// opens: the undo history's answers as the window gives them, the kind of transform open in its
// view, and the view's mirror, rotation and fast-update switches.
namespace kiln {

struct TDocMenuFacts {
    bool canUndo = false;
    bool canRedo = false;
    // The transform open in the view is a mesh transform (TransformMode tells whether one is).
    bool meshTransform = false;
    // A draft layer can be deleted.
    bool canDraftDelete = false;
    bool mirror = false;
    // The view is rotated or mirrored.
    bool rotatedOrMirrored = false;
    bool updateViewFast = false;
};

} // namespace kiln
