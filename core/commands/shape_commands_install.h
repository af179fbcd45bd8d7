#pragma once
// Start-up wiring of the shape, brush-along-a-path, gradient and path-rectangle commands into
// the input dispatcher's command table: the rectangle, ellipse, frame-rectangle, polygon, line
// and frame fills, the brush along an outline, both gradients and the vector path tool's band.
// Other rows are left as they are. The program calls it once at start, before any document
// exists.
namespace kiln {

void InstallShapeCommands();

} // namespace kiln
