#pragma once
// The span list of the bucket fill: spans already written into the mask whose rows above and
// below wait to be scanned, taken first in, first out. A taken span is released at once, so the
// list holds only the fill's frontier and not every span the fill has ever written.
#include <cstdint>
#include <deque>

namespace kiln {

// Pixels first .. last of row y.
struct TBucketSpan {
    int first, last, y;
};

class CBucketSeeds {
public:
    void Push(int first, int last, int y) {
        spans_.push_back({first, last, y});
        ++pushed_;
        if (spans_.size() > peak_) peak_ = spans_.size();
    }
    // Takes the oldest pending span; false when none is left.
    bool Pop(TBucketSpan& out) {
        if (spans_.empty()) return false;
        out = spans_.front();
        spans_.pop_front();
        return true;
    }
    size_t Pending() const { return spans_.size(); }
    // The most spans that were pending at once, and the number pushed in all.
    size_t Peak() const { return peak_; }
    uint64_t Pushed() const { return pushed_; }

private:
    std::deque<TBucketSpan> spans_;
    size_t peak_ = 0;
    uint64_t pushed_ = 0;
};

} // namespace kiln
