#pragma once
// The five icons that the view draws beside a selected material picture (turn, up, down,
// delete, properties), as 30 x 30 opaque images.
namespace kiln {
class CImage32;
}

constexpr int kMaterialOpIconCount = 5;
constexpr int kMaterialOpIconSide = 30;

// Icon 0 turn, 1 up, 2 down, 3 delete, 4 properties, drawn on white; false for another index
// or when the picture did not render.
bool LoadMaterialOpIcon(int index, kiln::CImage32* image);
