#pragma once
// Start-up wiring: hands the image library's circle and dab fills the services of later
// libraries they draw with (the fade table of soft dabs and the dither table), and gives the
// engine's layers their screen-tone cells and histogram counters. The program calls it once
// before it draws anything or makes a layer; the dither table is refilled later by
// DitherTableUpdate.
namespace kiln {

void InstallRasterServices();

} // namespace kiln
