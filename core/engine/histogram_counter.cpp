/*
 * Keeps one program-wide copy of the counting hooks, whose pointers are null until set.
 */
#include "core/engine/histogram_counter.h"

namespace kiln {

namespace {
THistogramCounters gCounters;
} // namespace

void SetHistogramCounters(const THistogramCounters& counters) {
    gCounters = counters;
}

const THistogramCounters& HistogramCounters() {
    return gCounters;
}

} // namespace kiln
