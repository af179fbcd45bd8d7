#pragma once
// The Mipmap run of the benchmark window: seven reduced levels built and updated over flat tiled
// images of 64, 16, 32 and 8 bits. Each phase prepares its image and levels untimed, then times
// ten repetitions and answers one line. The side is the images' width and height (the window
// uses the default; tests a small one).
#include <string>
#include <vector>

namespace kiln {

// "Mipmap 64: ", "Mipmap 16: ", "Mipmap 32: ", "Mipmap 32 (Bst): ", "Mipmap 8: ",
// "Mipmap 32 (Part): ", "Mipmap 8 (Part): ".
std::vector<std::string> RunMipmapBench(int side = 5000);

} // namespace kiln
