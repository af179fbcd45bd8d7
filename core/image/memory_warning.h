#pragma once
// The warning the picture readers show when the pixels of a picture cannot be allocated: "Not
// enough memory", a blank line and the size the picture would take as 32-bit pixels, in MB.
#include <cstdint>

namespace kiln {

void ShowMemoryWarning(int64_t width, int64_t height);

} // namespace kiln
