/*
 * Forwards each call to the single function pointer kept here, so a later install replaces the
 * earlier one.
 */
#include "core/panelviews/layer_insert_command.h"

namespace kiln {

namespace {

TLayerInsertCommand g_command = nullptr;

} // namespace

void SetLayerInsertCommand(TLayerInsertCommand command) {
    g_command = command;
}

int LayerInsertCommand(CMangaView* view, CMangaUndo* undo, int target, int source, int folderId) {
    return g_command ? g_command(view, undo, target, source, folderId) : 0;
}

} // namespace kiln
