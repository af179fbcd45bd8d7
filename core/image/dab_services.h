#pragma once
// What the circle and dab fills borrow from libraries built after this one: the fade table of
// soft dabs (geometry) and the program-wide dither thresholds (filters). Those libraries
// install their services here at start-up; until then a soft dab draws without its fade and a
// dithered dab compares against a plain half threshold.
#include <cstdint>
#include <memory>

namespace kiln {

// Builds a fade table of trunc((radius + 5) x 4) levels from `level` at the centre outward; the
// caller frees it with free(). Null when it cannot be built.
using TFadeTableBuilder = int32_t* (*)(double radius, int level, double power);

constexpr int kDitherTableSide = 512;

// Installs the fade table builder; null removes it.
void SetDabFadeTableBuilder(TFadeTableBuilder builder);
// Calls the installed builder; null when none is installed or it failed.
int32_t* DabCreateFadeTable(double radius, int level, double power);
// The same table, shared: a brush lays dab after dab at one radius and level, so each thread
// keeps its last table and hands it out again while the arguments and the builder stay the same.
std::shared_ptr<const int32_t> DabSharedFadeTable(double radius, int level, double power);

// Installs the dither thresholds: kDitherTableSide x kDitherTableSide bytes, row stride
// kDitherTableSide, owned by the installer and alive for the rest of the program. Null removes
// them.
void SetDabDitherTable(const uint8_t* table);
// The installed table, or null.
const uint8_t* DabDitherTable();

// The threshold at (x, y) of a table from DabDitherTable(); any integers wrap.
inline int DabDitherThreshold(const uint8_t* table, int x, int y) {
    if (!table) return 128;
    return table[(y & (kDitherTableSide - 1)) * kDitherTableSide + (x & (kDitherTableSide - 1))];
}

} // namespace kiln
