// Feeds arbitrary bytes to the brush list and brush size readers.
#include "core/brush/brush_info.h"
#include "core/brush/brush_list_file.h"
#include "core/brush/brush_script.h"
#include "fuzz/memory_file.h"
#include "fuzz/scratch_folder.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    // Script brushes in the list find no scripts here.
    static fuzz::ScratchFolder scripts;
    CBrushScript::SetRoot(scripts.Folder());
    const std::filesystem::path path = input.Hold(data, size);
    std::vector<CBrushInfo> brushes(1);
    std::vector<CBrushListGroup> groups(1);
    int active = 0;
    OpenBrush(path, brushes, groups, &active);
    std::vector<double> sizes;
    OpenBrushSize(path, sizes);
    return 0;
}
