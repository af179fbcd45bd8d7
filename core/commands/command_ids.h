#pragma once
// The ids of the main window's commands as constants: kActionFileSave holds "ActionFileSave". The
// command registry's rows, the main menu table, the shortcut table and the tool windows' calls
// name a command only through these, so a misspelt id does not compile. An id is also the object
// name of the command's key action, by which the shortcut editor binds the artist's keys.
namespace kiln {

#define COMMAND_ID(name) inline constexpr char k##name[] = #name;
#include "core/commands/command_ids.def"
#undef COMMAND_ID

} // namespace kiln
