#pragma once
// Start-up wiring of the selection commands, the magic wand and the bucket fill: the input
// dispatcher's command table (core/control links before this library) gets the Select menu's
// all, invert and clear, the selection tools' shapes, the wand, the selection move and the
// bucket. Other rows are left as they are. The program calls it once at start.
namespace kiln {

void InstallSelectCommands();

} // namespace kiln
