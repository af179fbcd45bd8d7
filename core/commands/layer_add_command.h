#pragma once
// The command that adds a layer of a kind chosen by number, above the active layer or into the
// active open folder, with one record named after the kind. A new layer placed right under a
// clipping layer joins its clipping group. The 3D kind adds a vector layer holding one 3D
// object, boxed 640 x 480 around the middle of the view, whose scene the 3D library seeds with
// a stage and a first box.
namespace kiln {

class CMangaEvent;
class CScene3DBase;

// Kind numbers: 0 folder, 1 1-bit, 8 8-bit, 32 32-bit, 64 64-bit, -1 vector, -2 text, -3 3D,
// -4 mask, -5 stencil; any other adds nothing. Nothing either when the stack is full.
void EventLayerAdd(CMangaEvent* event, int kind);

// Fills a new 3D object's empty scene; installed by the 3D library, which knows the objects.
// Without it a new 3D layer's scene stays empty.
using TScene3DSeed = void (*)(CScene3DBase* scene);
void SetScene3DSeed(TScene3DSeed seed);

} // namespace kiln
