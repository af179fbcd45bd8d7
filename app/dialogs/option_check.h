#pragma once
// A check box of an option dialog as its rules see it: ticked or not, enabled or greyed out. A
// greyed-out box keeps its tick.
namespace kiln {

struct TOptionCheck {
    bool checked = false;
    bool enabled = true;
};

} // namespace kiln
