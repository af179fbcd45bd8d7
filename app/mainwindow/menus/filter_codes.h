#pragma once
// The filters of the Filter menu by their codes, 1 to 23, which "Last Filter" keeps to run the
// same filter again: each code's command and the layer depths the filter works on, and the rule
// by which a filter may run on the page as the menus see it. The menu, the command rows and
// the keys read this one table.
#include "app/mainwindow/menus/menu_facts.h"

#include <span>

namespace kiln {

// The layer depths a filter works on.
inline constexpr unsigned kFilterOn32 = 1;
inline constexpr unsigned kFilterOn8 = 2;
inline constexpr unsigned kFilterOn1 = 4;

inline constexpr int kFilterCodeCount = 23;

struct TFilterCode {
    int code;
    // The id of its command, which the menu table and the shortcut table name.
    const char* action;
    unsigned layers;
};

// In the order of their codes.
std::span<const TFilterCode> FilterCodes();
// Null for 0 (no filter yet) and codes outside 1..23.
const TFilterCode* FindFilterCode(int code);

// Some filter may run: a document is active, no long operation runs, no transform is open, the
// active layer is unlocked and the only one selected.
bool FiltersMayRun(const TMenuFacts& facts);
// And this one takes the active layer's depth; the channel operation mixes whole channels and
// runs only without a selection.
bool FilterMayRun(const TFilterCode& filter, const TMenuFacts& facts);

} // namespace kiln
