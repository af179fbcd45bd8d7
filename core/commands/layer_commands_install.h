#pragma once
// Start-up wiring of the layer commands: the input dispatcher's command table (core/control
// links before this library) gets the layer clear and fill of the Edit menu and the move
// tool's commits. Other rows of the table are left as they are, so that every command library
// installs its own. The program calls it once at start, before any document exists.
namespace kiln {

void InstallLayerCommands();

} // namespace kiln
