#pragma once
// What the 3D editor's object list view reads and changes of the scene's objects, declared here
// because the 3D scene library links after the panel views; core/scene3d fills it in for its
// object list. Objects are indexed as the list holds them, oldest first.
#include "core/image/pixel_types.h"

#include <string>

namespace kiln {

// The kinds a row tells apart, numbered as the scene numbers them.
enum TObject3DRowKind : int {
    Object3DRowCamera = 1,
    Object3DRowBox = 2,
    Object3DRowPlane = 3,
    Object3DRowRoof = 4,
    Object3DRowStairway = 5,
    Object3DRowMesh = 7,
};

// One object as its row shows it.
struct TObject3DRow {
    int kind = 0;
    // The sizes its description shows: a camera's angle of view; the width, height and depth of a
    // box or a stairway; a plane's width and depth; a roof's first three parameters.
    double sizes[3] = {0.0, 0.0, 0.0};
    int meshVertices = 0;
    bool defaultCamera = false;
    TBpp32 colour{};
    bool visible = false;
    std::wstring name;
};

class CObject3DRows {
public:
    virtual ~CObject3DRows() = default;
    virtual int Count() const = 0;
    // Object i, 0 <= i < Count().
    virtual TObject3DRow Row(int i) const = 0;
    virtual void SetVisible(int i, bool visible) = 0;
    virtual int Active() const = 0;
    // Object i becomes the active and only selected one.
    virtual void SelectOnly(int i) = 0;
    // The scene's viewing camera takes the view of camera object i.
    virtual void UseCamera(int i) = 0;
    // Object from and its selected flag move to to, those between shift by one, and the active
    // object becomes to. Both must be valid and differ.
    virtual void Move(int to, int from) = 0;
};

// The description line: "Camera [45 deg]", "Box [10 x 20 x 30 cm]", "Obj [8 vertices]" and kin,
// empty for another kind; the same in every language. The default camera's begins with "*".
std::wstring Object3DDescription(const TObject3DRow& row);
// The name, with "*" before the default camera's.
std::wstring Object3DNameText(const TObject3DRow& row);

} // namespace kiln
