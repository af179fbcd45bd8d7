#pragma once
// The object panel's two ways into the 3D editor, as page edits: a new 3D object holding the
// edited scene, and an existing one taking it, each one undo step.
#include "app/layerpanels/object3d_editor.h"
#include "core/geometry/vector2.h"

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// The 640 x 480 box a new 3D object takes, centred on the view's centre.
NRECT New3DObjectBox(CVector2<double> viewCentre);
// A 3D object at box above the active object of the active vector layer, holding the editor's
// scene ("Vector (3D)"). False, the page unchanged, without a vector layer with room.
bool Add3DObject(CMangaEngine& page, CMangaUndo& undo, const NRECT& box, const CObject3DEditor& editor);
// The 3D object at index takes the editor's scene ("Vector(3D)"). False, the page unchanged,
// when it is no 3D object or the undo record cannot be kept.
bool Apply3DObject(CMangaEngine& page, CMangaUndo& undo, int index, const CObject3DEditor& editor);
// The 3D object's scene, null for any other object.
CVectorScene3D* ObjectScene(CMangaEngine& page, int index);

} // namespace kiln
