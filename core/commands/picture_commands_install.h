#pragma once
// Start-up wiring of the panel division, material and clipboard commands: the input
// dispatcher's command table gets the division tool's cut, the material handles' delete, up and
// down, and the cut and copy of its edit keys. Other rows are left as they are. The program
// calls it once at start, before any document exists.
namespace kiln {

void InstallPictureCommands();

} // namespace kiln
