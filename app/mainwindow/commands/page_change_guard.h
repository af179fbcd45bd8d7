#pragma once
// Commands that change the page, or its size, first make sure nothing floats over it: while a
// transform or a filter preview is open what the artist sees is not yet the page, and an edit
// under it would be lost or undone with it. The menus and keys already refuse such commands; the
// handlers refuse again, whoever calls them.
#include <string_view>

namespace kiln {

class CCommandShell;
class CStatusSink;
class CDocument;

// The active document window when its page may change now, after a pending layer move is
// settled; null without one, or, with a beep and a line in the status bar, while a transform or
// a filter preview is open in it.
CDocument* DocumentToChange(CCommandShell& shell);

// A command was refused: a beep, and the reason over the status bar when a transform is open or,
// for a command that edits the active layer (its id), when that layer is locked.
void TellRefused(CStatusSink& status, CDocument* document, std::string_view command = {});

} // namespace kiln
