#pragma once
// The commands that move layers in the stack and in and out of folders: a drop of layer rows
// in the layer list (one layer, a folder with its contents, or every selected layer as one
// block), and the one-step moves of the active layer up and down. Each takes the view and the
// history of the document rather than its dispatcher, since the layer list calls them.
namespace kiln {

class CMangaUndo;
class CMangaViewBase;

// A drop at slot target (between layer target - 1 below and layer target above) of the layer
// at source, or of every selected layer when other than one is selected; into the folder with
// the id parent, or with -1 into the folder of the layer that ends up below. Answers the
// list's refresh: muLayerResize | muCanvasView | muNaviResize.
int EventLayerInsert(CMangaViewBase* view, CMangaUndo* undo, int target, int source, int parent);
void EventLayerInsert_One(CMangaViewBase* view, CMangaUndo* undo, int target, int source, int parent);
void EventLayerInsert_Many(CMangaViewBase* view, CMangaUndo* undo, int target, int parent);
// One step up or down past the neighbouring layer, or into or out of the folder there.
void EventLayerInsertUpper(CMangaViewBase* view, CMangaUndo* undo);
void EventLayerInsertLower(CMangaViewBase* view, CMangaUndo* undo);

} // namespace kiln
