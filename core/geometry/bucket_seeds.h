#pragma once
// The span list of the bucket fill: spans already written into the mask whose rows above and
// below wait to be scanned, taken first in, first out. A taken span is released at once, so the
// list holds only the fill's frontier and not every span the fill has ever written.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

// Pixels first .. last of row y, found from span parentFirst .. parentLast of row y + parent
// (parent 0: the first span, found from no other).
struct TBucketSpan {
    int first, last, y;
    int parentFirst, parentLast, parent;
};

class CBucketSeeds {
public:
    // Throws std::bad_alloc when the list cannot grow.
    void Push(const TBucketSpan& span) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) & (ring_.size() - 1)] = span;
        ++count_;
        ++pushed_;
        if (count_ > peak_) peak_ = count_;
    }
    // Takes the oldest pending span; false when none is left.
    bool Pop(TBucketSpan& out) {
        if (count_ == 0) return false;
        out = ring_[head_];
        head_ = (head_ + 1) & (ring_.size() - 1);
        --count_;
        return true;
    }
    size_t Pending() const { return count_; }
    // The most spans that were pending at once, and the number pushed in all.
    size_t Peak() const { return peak_; }
    uint64_t Pushed() const { return pushed_; }

private:
    // A ring of a power-of-two size: pushing and taking spans allocates nothing until the
    // frontier outgrows it, and then the pending spans move, oldest first, into one twice as big.
    void Grow() {
        std::vector<TBucketSpan> bigger(ring_.empty() ? 1024 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) & (ring_.size() - 1)];
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<TBucketSpan> ring_;
    size_t head_ = 0, count_ = 0;
    size_t peak_ = 0;
    uint64_t pushed_ = 0;
};

} // namespace kiln
