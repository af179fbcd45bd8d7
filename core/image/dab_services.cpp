/*
 * Holds two process-wide pointers, a fade table builder and a dither table, which one side
 * installs and the dab fills load. Each store is a release and each load an acquire, so a thread
 * that sees a pointer also sees the data written before it was installed.
 */
#include "core/image/dab_services.h"

#include <atomic>
#include <cstdlib>
#include <new>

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

std::shared_ptr<const int32_t> DabSharedFadeTable(double radius, int level, double power) {
    struct Last {
        TFadeTableBuilder builder = nullptr;
        double radius = 0, power = 0;
        int level = 0;
        std::shared_ptr<const int32_t> table;
    };
    thread_local Last last;
    const TFadeTableBuilder builder = g_fadeTableBuilder.load(std::memory_order_acquire);
    // The builder is part of the key, so installing another one retires this thread's table at its
    // next call.
    if (last.table && last.builder == builder && last.radius == radius && last.level == level &&
        last.power == power)
        return last.table;
    int32_t* table = builder ? builder(radius, level, power) : nullptr;
    if (!table) return nullptr;
    try {
        // The new entry is complete before it is assigned, so a failed allocation leaves the
        // previous table and its key together.
        last = {builder, radius, power, level, std::shared_ptr<const int32_t>(table, [](const int32_t* t) {
                    std::free(const_cast<int32_t*>(t));
                })};
    } catch (const std::bad_alloc&) { // the shared pointer has freed the table
        return nullptr;
    }
    return last.table;
}

void SetDabDitherTable(const uint8_t* table) {
    g_ditherTable.store(table, std::memory_order_release);
}

const uint8_t* DabDitherTable() {
    return g_ditherTable.load(std::memory_order_acquire);
}

} // namespace kiln
