/*
 * Computes a picture's pixel memory and reports it in a dialog.
 */
#include "core/image/memory_warning.h"

#include "core/base/system_dialogs.h"

#include <string>

namespace kiln {

void ShowMemoryWarning(int64_t width, int64_t height) {
    // The division rounds down: 1000 x 1000 gives 3, 512 x 511 gives 0.
    const uint64_t megabytes = uint64_t(width) * uint64_t(height) * 4 / 1048576;
    ShowDialog(L"Not enough memory\n\n" + std::to_wstring(megabytes) + L" MB", DT_Warning, DB_OK);
}

} // namespace kiln
