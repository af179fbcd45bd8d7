// Feeds arbitrary bytes to the canvas-size preset reader and works with every preset it kept.
#include "core/control/manga_styles.h"
#include "fuzz/memory_file.h"

#include <cmath>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    CMangaStyles styles;
    styles.Open(input.Hold(data, size));
    CMangaStyles recent;
    for (int i = 0; i < styles.Count(); ++i) {
        if (!std::isfinite(styles[i].width) || !std::isfinite(styles[i].height)) __builtin_trap();
        recent.Add(&styles[i]);
    }
    if (recent.Count() > CMangaStyles::kMaxStyles) __builtin_trap();
    return 0;
}
