/*
 * Runs a worker function over a list of items, either on the shared pool in batches of one job per
 * slot, or one after another on the calling thread. The public functions choose between
 * ParallelRun and SerialRun and decide whether a false answer from the progress callback stops the
 * run. Each job gets a record with its slot, batch size, sequence number and item, which
 * GetParallelFuncParam unpacks.
 */
#include "core/base/parallel.h"

#include "core/base/usable_processors.h"
#include "core/base/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace kiln {

static_assert(kParallelBatchSize == CWorkerPool::kMaxWorkers, "a batch fills the pool's slots");

namespace {

constexpr uint32_t kParallelSequenceBase = 1000000;
constexpr uint32_t kSerialSequenceBase = 3000000;

// Relaxed access is enough because the flag guards no other data. Run reads it once at the start,
// so a change affects later runs only.
std::atomic<bool> m_gMultiThread{true};

int ItemCount(const std::vector<void*>& items) {
    return static_cast<int>(std::min<size_t>(items.size(), INT_MAX));
}

// Sequence numbers wrap (rather than overflow) past two billion items.
int32_t SequenceNumber(uint32_t base, int itemIndex) {
    return static_cast<int32_t>(base + static_cast<uint32_t>(itemIndex));
}

} // namespace

namespace {

// The serial run; with stoppable set it ends early once the callback answers false (false then).
bool SerialRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback, bool stoppable) {
    // CurrentSlot is negative outside the pool, which becomes slot 0. Inside a pool job the worker
    // keeps its own slot, so nested work does not use another worker's index.
    const int slot = std::max(0, CWorkerPool::CurrentSlot());
    const int n = ItemCount(items);
    TParallelFuncParam record;
    for (int i = 0; i < n; ++i) {
        record = {slot, kParallelBatchSize, SequenceNumber(kSerialSequenceBase, i), items[i]};
        CWorkerPool::RunJob(worker, &record, slot);
        // The callback stands first in the condition, so progress is reported even when the run
        // cannot be stopped.
        if (!CallbackPercent(callback, i, n) && stoppable) return false;
    }
    return true;
}

bool ParallelRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback,
                 bool stoppable) {
    CWorkerPool* pool = CWorkerPool::Shared();
    // A call made from inside a pool job runs serially on that worker instead of starting a batch
    // within a batch.
    if (!pool || CWorkerPool::CurrentSlot() >= 0) return SerialRun(worker, items, callback, stoppable);
    const int n = ItemCount(items);
    if (n <= 0) return true;
    // Rounds up without the overflow that adding to n could cause near INT_MAX. With a batch size
    // of 4, 9 items would give 8 / 4 + 1 = 3 batches.
    const int batches = (n - 1) / kParallelBatchSize + 1;
    // The records live for this call only; the pool ends a batch before the next refills them.
    TParallelFuncParam records[kParallelBatchSize];
    void* args[kParallelBatchSize];
    for (int b = 0; b < batches; ++b) {
        const int first = b * kParallelBatchSize;
        const int count = std::min(kParallelBatchSize, n - first);
        for (int slot = 0; slot < count; ++slot) {
            const int j = first + slot;
            records[slot] = {slot, kParallelBatchSize, SequenceNumber(kParallelSequenceBase, j), items[j]};
            args[slot] = &records[slot];
        }
        pool->RunBatch(worker, args, count);
        // Cancelling takes effect between batches, so jobs already started are finished. A false
        // answer after the last batch still returns false.
        if (!CallbackPercent(callback, b, batches) && stoppable) return false;
    }
    return true;
}

bool Run(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback, bool stoppable) {
    return NMultiThread() ? ParallelRun(worker, items, callback, stoppable)
                          : SerialRun(worker, items, callback, stoppable);
}

} // namespace

void NRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback) {
    Run(worker, items, callback, false);
}

bool NRunUntilCancelled(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback) {
    return Run(worker, items, callback, true);
}

// Ignores the NSetMultiThread switch, unlike NRun, but still falls back to the serial run without
// a pool or inside a job.
void NParallelRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback) {
    ParallelRun(worker, items, callback, false);
}

void NSerialRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback) {
    SerialRun(worker, items, callback, false);
}

void* GetParallelFuncParam(void* param, int& index, int& batchSize, int& sequence) {
    const auto* record = static_cast<const TParallelFuncParam*>(param);
    index = record->index;
    batchSize = record->batchSize;
    sequence = record->sequence;
    return record->item;
}

bool NMultiThread() {
    return m_gMultiThread.load(std::memory_order_relaxed);
}

void NSetMultiThread(bool on) {
    m_gMultiThread.store(on, std::memory_order_relaxed);
}

int NProcessorNum() {
    return UsableProcessorCount();
}

int NProperThreadNum() {
    return NProperThreadNumFor(NProcessorNum());
}

int NProperThreadNumFor(int processorCount) {
    // 2 processors give 4 and 16 give 12.
    return std::clamp(processorCount, 4, 12);
}

} // namespace kiln
