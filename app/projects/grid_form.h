#pragma once
// What the grid settings dialog shows and hands back: the pitch texts of both pages as typed,
// the page in front and the emphasis step. The grid command fills it from the settings and
// applies it.
#include <string>

namespace kiln {

struct TGridForm {
    // The open page: 0 pixels, 1 centimetres, -1 none (a stored unit the dialog has no page for).
    int page = 0;
    std::wstring widthPixel, heightPixel;
    std::wstring widthCm, heightCm;
    int emphasis = 8;
};

} // namespace kiln
