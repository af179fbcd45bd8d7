#pragma once
// The program's own icons that the view draws over the canvas: the five beside a selected
// material picture (turn, up, down, delete, properties), 30 x 30, and the four buttons on the
// curve ruler's bar, 20 x 20, all opaque; and the glyphs of the document window's buttons.
#include <QIcon>

namespace kiln {
class CImage32;
class CMangaAlign;
} // namespace kiln

constexpr int kMaterialOpIconCount = 5;
constexpr int kMaterialOpIconSide = 30;

// Icon 0 turn, 1 up, 2 down, 3 delete, 4 properties, drawn on white; false for another index
// or when the picture did not render.
bool LoadMaterialOpIcon(int index, kiln::CImage32* image);

// The picture ":/icons/<name>.svg" drawn on white into a side x side image; false when it did
// not render.
bool LoadProgramIcon(const char* name, int side, kiln::CImage32* image);

// The curve ruler's rotate, flip up-down, mirror and close buttons into the ruler state, at
// start-up; false when one did not render (it then stays as it was).
bool LoadCurveRulerButtons(kiln::CMangaAlign* align);

// The picture ":/icons/<name>.svg" drawn on a clear side x side ground as a button's glyph; a
// null icon when it did not render.
QIcon ProgramButtonIcon(const char* name, int side);
