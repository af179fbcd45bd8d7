#pragma once
// The rules of the transform panels that need no widget: the step of the rotate buttons and the
// pair of mesh division lists, which may not both stand at one division.
namespace kiln {

// The turn of one click on a rotate button, radians: 15 degrees clockwise on the page, the
// other way for the left button, and both reversed in a mirrored view, so that the pixels turn
// the way the button shows on the screen.
double TransformRotStep(bool clockwise, bool mirrored);

// The rotation of a rotate-and-zoom transform after one click, from rotation (radians, within
// [0, 2 pi)): wrapped back into a turn, and a result within a degree of 0 is exactly 0 (a result
// just below a full turn stays as it is).
double TransformRotClick(double rotation, bool clockwise, bool mirrored);

// The division lists of the mesh panel: item index i means i + 1 divisions, i + 2 points.
constexpr int kMeshListItems = 12;
struct TMeshLists {
    int x = 0;
    int y = 0;
};
// The lists after the artist chose in one of them (chosenX: the column list): when both stand
// at one division, the other list goes to two, as a mesh of a single cell is no mesh.
TMeshLists MeshListsAfterChoice(TMeshLists lists, bool chosenX);
// The list index that shows a mesh of that many points along one side.
int MeshListIndex(int points);

} // namespace kiln
