// The rows of the selection, magic wand and selection pen pages.
#include "core/panelviews/tool_option_table.h"
#include "core/control/manga_control.h"

namespace kiln {

namespace {

using K = TOptionKind;
using T = TStoredType;
using C = CMangaControl;

// The wand tolerance and the selection pen's mode are written by their own handlers and start
// at their defaults every run, so they have no copy.
const TOptionRow kSelectRows[] = {
    {.name = "CheckBoxSelectAA",
     .kind = K::Check,
     .key = "SelectAA",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.selectAA = OptionOn(v); }},
    {.name = "CheckBoxSelectCenter",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.selectCenter = OptionOn(v); }},
    {.name = "CheckBoxSelectOddEven",
     .kind = K::Check,
     .key = "SelectOddEven",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.selectOddEven = OptionOn(v); }},
    {.name = "CheckBoxSelectAspect",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.selectAspect = OptionOn(v); }},
    {.name = "CheckBoxSelectRound",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.selectRound = OptionOn(v); }},
    {.name = "UpDownSelectRound",
     .kind = K::Spin,
     .value = 100,
     .high = 100,
     .copy = [](C& c, double v, double) { c.selectRoundRatio = v / 100.0; }},
    {.name = "ComboBoxWandType",
     .kind = K::List,
     .key = "SelectWandType",
     .high = 1,
     .copy = [](C& c, double v, double) { c.wandType = int32_t(v); }},
    {.name = "UpDownWandExtend",
     .kind = K::Spin,
     .key = "SelectWandExtend",
     .low = -32,
     .high = 32,
     .copy = [](C& c, double v, double) { c.wandExtend = int32_t(v); }},
    {.name = "CheckBoxWandAA",
     .kind = K::Check,
     .key = "SelectWandAA",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.wandAA = OptionOn(v); }},
    {.name = "CheckBoxWandRef",
     .kind = K::Check,
     .key = "SelectWandRef",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.wandRef = OptionOn(v); }},
    {.name = "CheckBoxWandLeak",
     .kind = K::Check,
     .key = "SelectWandLeak",
     .stored = T::Bool,
     .high = 1,
     .hooked = true},
    {.name = "ComboBoxWandLeak",
     .kind = K::List,
     .key = "SelectWandLeakIndex",
     .value = 1,
     .high = 4,
     .hooked = true,
     .partner = "CheckBoxWandLeak",
     .copy = [](C& c, double v, double ticked) { c.wandGap = GapSize(OptionOn(ticked), int(v)); }},
    {.name = "RadioButtonSelectPen", .kind = K::Check, .value = 1, .high = 1, .hooked = true},
    {.name = "RadioButtonSelectErase", .kind = K::Check, .high = 1, .hooked = true},
    {.name = "CheckBoxSelectPenAA",
     .kind = K::Check,
     .key = "SelectPenAA",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.selectPenAA = OptionOn(v); }},
};

} // namespace

// Hands the rows above to the table, where GatherRows copies them in after the brush and fill
// families. Each `copy` writes its own field of CMangaControl and converts the number on the way:
// UpDownSelectRound at 50 gives a selectRoundRatio of 0.5. ComboBoxWandLeak also names
// CheckBoxWandLeak as its partner, and its `copy` passes a tick and a level to GapSize: unticked
// gives wandGap 0, ticked at the default level 1 gives 4. Its `high` of 4 is the last index of the
// five sizes there, so the two have to change together.
std::span<const TOptionRow> SelectOptionRows() {
    // The span takes its length from the array, so a new row needs no count changed. The array
    // lives as long as the program, which keeps the returned view valid after the call. A row with
    // a `key` has that key in kKeys of the table file as well, where the order is a separate one.
    return kSelectRows;
}

} // namespace kiln
