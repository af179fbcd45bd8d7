#include "core/image/dab_services.h"

#include <atomic>

namespace kiln {

namespace {
std::atomic<TFadeTableBuilder> g_fadeTableBuilder{nullptr};
std::atomic<const uint8_t*> g_ditherTable{nullptr};
} // namespace

void SetDabFadeTableBuilder(TFadeTableBuilder builder) {
    g_fadeTableBuilder.store(builder, std::memory_order_release);
}

int32_t* DabCreateFadeTable(double radius, int level, double power) {
    const TFadeTableBuilder builder = g_fadeTableBuilder.load(std::memory_order_acquire);
    return builder ? builder(radius, level, power) : nullptr;
}

void SetDabDitherTable(const uint8_t* table) {
    g_ditherTable.store(table, std::memory_order_release);
}

const uint8_t* DabDitherTable() {
    return g_ditherTable.load(std::memory_order_acquire);
}

} // namespace kiln
