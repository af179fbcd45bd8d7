/*
 * Keeps one process-wide function pointer, null until SetSelectBlur stores one.
 */
#include "core/commands/select_blur_hook.h"

namespace kiln {

namespace {

TSelectBlur g_blur = nullptr;

} // namespace

void SetSelectBlur(TSelectBlur blur) {
    g_blur = blur;
}

TSelectBlur SelectBlur() {
    return g_blur;
}

} // namespace kiln
