#pragma once
// The edit command a drop in the layer list runs to move layers. The layer commands install it
// at start-up; until then a drop moves nothing. The command moves the source layer (a folder
// with its contents), or every selected layer when several are selected, to the target stack
// index, into the folder with the id (-1: the folder of the layer below the new place), pushes
// one undo record and answers its update bits.
namespace kiln {

class CMangaView;
class CMangaUndo;

using TLayerInsertCommand = int (*)(CMangaView* view, CMangaUndo* undo, int target, int source, int folderId);

// Installs the command (null removes it).
void SetLayerInsertCommand(TLayerInsertCommand command);
// Runs the installed command; 0, nothing done, without one.
int LayerInsertCommand(CMangaView* view, CMangaUndo* undo, int target, int source, int folderId);

} // namespace kiln
