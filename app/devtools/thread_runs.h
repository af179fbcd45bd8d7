#pragma once
// "Thread": what the parallel runner costs per work item. The same list of items runs through
// NRun and on the calling thread, once with a worker that does nothing but note its item's
// sequence number and once with one that fills a small image. On the worker pool the "treads"
// lines time the hand-off to the pool, not starting threads.
#include <cstdint>
#include <functional>
#include <string>

namespace kiln {

class CNothingThread {
public:
    struct Param {
        int32_t value;
    };
    // Stores the sequence number the runner gave the item.
    static void Func(void* param);
    // Fills a 256 x 256 image opaque green and stores the red of pixel (1, 1), 0.
    static void Func2(void* param);
};

// Items holding 0 .. count - 1; four lines, each given to addLine as soon as it is timed:
// "10,000 treads (Nothing): ", "10,000 direct (Nothing): ", "10,000 treads (Small Fill): ",
// "10,000 direct (Small Fill): ". The window runs 10,000 items; tests fewer.
void RunThreadBench(const std::function<void(const std::string&)>& addLine, int count = 10000);

} // namespace kiln
