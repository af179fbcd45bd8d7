#pragma once
// Start-up wiring: hands the image library's circle and dab fills the services of later
// libraries they draw with (the fade table of soft dabs and the dither table), gives the
// engine's layers their screen-tone cells and histogram counters, and the blur brush its
// Gaussian blur, the selection's blur command its Gaussian blur, the input dispatcher the refill
// of the dither table, the edit commands the texture fill, the homogenise command its density
// filter, and the program settings their binarisation rule. The program calls it once before it
// draws anything or makes a layer.
namespace kiln {

void InstallRasterServices();

} // namespace kiln
