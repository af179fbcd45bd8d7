// Feeds arbitrary bytes to the single-brush reader; embedded scripts and tips are restored into
// a scratch folder, and an imported script brush runs its script's declarations.
#include "core/brush/brush_info.h"
#include "core/brush/brush_script.h"
#include "core/brush/wqb_file.h"
#include "fuzz/memory_file.h"
#include "fuzz/scratch_folder.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    static fuzz::ScratchFolder scripts, tips;
    CBrushScript::SetRoot(scripts.Folder());
    CBrushInfo brush;
    OpenWQB(input.Hold(data, size), &brush, tips.Folder());
    scripts.Empty();
    tips.Empty();
    return 0;
}
