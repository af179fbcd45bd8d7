// The rows of the shape fill and bucket pages.
#include "core/panelviews/tool_option_table.h"
#include "core/control/manga_control.h"

namespace kiln {

namespace {

using K = TOptionKind;
using T = TStoredType;
using C = CMangaControl;

// The fill opacity and the bucket tolerance are written by their own handlers and start at
// their defaults every run, so they have no rows.
const TOptionRow kFillRows[] = {
    {.name = "CheckBoxFillAA",
     .kind = K::Check,
     .key = "FillAA",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.fillAA = OptionOn(v); }},
    {.name = "CheckBoxFillCenter",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.fillCenter = OptionOn(v); }},
    {.name = "CheckBoxFillOddEven",
     .kind = K::Check,
     .key = "FillOddEven",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.fillOddEven = OptionOn(v); }},
    {.name = "CheckBoxFillAspect",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.fillAspect = OptionOn(v); }},
    {.name = "CheckBoxFillRound",
     .kind = K::Check,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.fillRound = OptionOn(v); }},
    {.name = "UpDownFillRound",
     .kind = K::Spin,
     .value = 100,
     .high = 100,
     .copy = [](C& c, double v, double) { c.fillRoundRatio = v / 100.0; }},
    // Saved as whole pixels, read back in the active document's resolution.
    {.name = "EditFillWidth",
     .kind = K::Width,
     .key = "FillWidth",
     .value = 15,
     .high = 1 << 20,
     .copy = [](C& c, double v, double) { c.fillWidth = v; }},
    {.name = "ComboBoxBucketType",
     .kind = K::List,
     .key = "FillBucketType",
     .high = 1,
     .copy = [](C& c, double v, double) { c.bucketType = int32_t(v); }},
    {.name = "UpDownBucketExtend",
     .kind = K::Spin,
     .key = "FillBucketExtend",
     .low = -32,
     .high = 32,
     .copy = [](C& c, double v, double) { c.bucketExtend = int32_t(v); }},
    {.name = "CheckBoxBucketAA",
     .kind = K::Check,
     .key = "FillBucketAA",
     .stored = T::Bool,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.bucketAA = OptionOn(v); }},
    {.name = "CheckBoxBucketProtect",
     .kind = K::Check,
     .key = "FillBucketProtect",
     .stored = T::Bool,
     .value = 1,
     .high = 1,
     .hooked = true,
     .copy = [](C& c, double v, double) { c.bucketProtect = OptionOn(v); }},
    {.name = "CheckBoxBucketLeak",
     .kind = K::Check,
     .key = "FillBucketLeak",
     .stored = T::Bool,
     .high = 1,
     .hooked = true},
    {.name = "ComboBoxBucketLeak",
     .kind = K::List,
     .key = "FillBucketLeakIndex",
     .value = 1,
     .high = 4,
     .hooked = true,
     .partner = "CheckBoxBucketLeak",
     .copy = [](C& c, double v, double ticked) { c.bucketGap = GapSize(OptionOn(ticked), int(v)); }},
};

} // namespace

// Gives the binding its fill and bucket rows. Fields a row leaves out take the defaults of
// TOptionRow, so a row without a stored type is saved as a whole number and one without a low
// starts at 0. A stored bucket extend of 50 is therefore held at 32, while a stored leak index of
// 7 falls back to item 1. The leak tick box has no copy function of its own: its tick reaches the
// drawing state through the leak list, which names it as partner.
std::span<const TOptionRow> FillOptionRows() {
    // The span takes its length from the array, so an added row is picked up without a count to
    // update. The array has static storage, which lets the binding keep pointers to its rows.
    // Designated initialisers must follow the field order of TOptionRow, or a new row will not
    // compile.
    return kFillRows;
}

} // namespace kiln
