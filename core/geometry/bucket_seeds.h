#pragma once
// The seed list of the bucket fill: points waiting to be scanned, taken first in, first out.
// A taken seed is released at once, so the list holds only the pending seeds (the fill's
// frontier) and not every seed the fill has ever pushed.
#include "core/base/ipoint.h"

#include <cstdint>
#include <deque>

namespace kiln {

class CBucketSeeds {
public:
    void Push(int x, int y) {
        seeds_.push_back({x, y});
        ++pushed_;
        if (seeds_.size() > peak_) peak_ = seeds_.size();
    }
    // Takes the oldest pending seed; false when none is left.
    bool Pop(IPOINT& out) {
        if (seeds_.empty()) return false;
        out = seeds_.front();
        seeds_.pop_front();
        return true;
    }
    size_t Pending() const { return seeds_.size(); }
    // The most seeds that were pending at once, and the number pushed in all.
    size_t Peak() const { return peak_; }
    uint64_t Pushed() const { return pushed_; }

private:
    std::deque<IPOINT> seeds_;
    size_t peak_ = 0;
    uint64_t pushed_ = 0;
};

} // namespace kiln
