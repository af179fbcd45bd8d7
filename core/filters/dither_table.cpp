#include "core/filters/dither_table.h"

#include "core/base/random.h"
#include "core/base/tick.h"
#include "core/image/dab_services.h"

namespace kiln {

static_assert(kDitherSide == kDitherTableSide, "the dab fills index the table with the same side");

uint8_t g_ditherTable[kDitherSide * kDitherSide];

void DitherTableUpdate() {
    NSrand(NTick());
    // The high byte of each 15-bit value: the low bits of the generator repeat too soon.
    NRandHighBytes(g_ditherTable, sizeof g_ditherTable);
    SetDabDitherTable(g_ditherTable);
}

} // namespace kiln
