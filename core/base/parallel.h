#pragma once
// The parallel runner: runs a worker function once for every work item, in batches of 12 on
// the process's worker pool. Each item of a batch gets its own slot 0..11, so workers can use
// per-slot buffers (the per-thread row buffers of tiled images) without locks, as long as the
// caller gives every item its own destination. The caller blocks until every item has run and
// gets one progress report per batch. With the multithreading switch off, items run one after
// another on the calling thread.
#include "core/base/progress.h"

#include <cstdint>
#include <vector>

namespace kiln {

constexpr int kParallelBatchSize = 12;

// What the runner hands a worker; read it through GetParallelFuncParam.
struct TParallelFuncParam {
    int32_t index;     // slot within the batch: 0..11 on the pool, the enclosing slot (0) serially
    int32_t batchSize; // always kParallelBatchSize
    int32_t sequence;  // the item's index plus 1000000 on the pool, plus 3000000 serially
    void* item;
};

// A worker takes the address of its TParallelFuncParam.
using TParallelFunc = void (*)(void*);

// Runs worker for every item: NParallelRun when NMultiThread() is on, otherwise NSerialRun.
// callback may be null; its answer is ignored (the runner does not cancel).
void NRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback);
// NRun that stops between batches (serially, between items) once callback answers false: the
// items not yet started are not run. False when it stopped so.
bool NRunUntilCancelled(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback);
// Batches of 12 on the pool, reporting batch b of B as b / B after each batch. Called from
// inside an item (a nested run) it runs serially, as it would otherwise wait for itself.
void NParallelRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback);
// One item after another on the calling thread, reporting item i of n after each. Items get
// slot 0, or inside an item of an outer run that item's slot, so they use buffers that no
// other running item uses.
void NSerialRun(TParallelFunc worker, std::vector<void*>& items, TProgressCallback callback);

// Worker side: stores the record's slot, batch size and sequence number and returns the item.
void* GetParallelFuncParam(void* param, int& index, int& batchSize, int& sequence);

// The program-wide multithreading switch, on by default, read at each NRun.
bool NMultiThread();
void NSetMultiThread(bool on);

// The number of processors the process may run on (UsableProcessorCount), at least 1: the pool
// has as many threads, its caller included, up to kParallelBatchSize.
int NProcessorNum();
// A thread count for splitting work: the processor count clamped to 4..12.
int NProperThreadNum();
// The clamp of NProperThreadNum for a given processor count (0 or less counts as 1).
int NProperThreadNumFor(int processorCount);

} // namespace kiln
