// Feeds arbitrary bytes to the palette reader and writes back every palette it accepts.
#include "core/fileio/palette_file.h"
#include "fuzz/memory_file.h"
#include "fuzz/scratch_folder.h"

using namespace kiln;

// An accepted palette must be fully opaque and keep its swatch count through a save and reopen; a
// refused one is no failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    static fuzz::ScratchFolder scratch;
    std::vector<CMangaPalette> palette;
    if (OpenPalette(input.Hold(data, size), palette)) {
        for (const CMangaPalette& swatch : palette)
            if (swatch.color.a != 255) __builtin_trap();
        const std::filesystem::path copy = scratch.path() / "palette.xml";
        std::vector<CMangaPalette> again;
        // Short-circuiting keeps the order: save, reopen, then compare counts.
        if (!SavePalette(copy, palette) || !OpenPalette(copy, again) || again.size() != palette.size())
            __builtin_trap();
        // The static folder outlives this call, so the copy is removed here.
        scratch.Empty();
    }
    return 0;
}
