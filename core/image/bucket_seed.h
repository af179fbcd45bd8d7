#pragma once
// The seed pushes of the scanline bucket fills. The leak form keeps one flag per seed beside
// the list, flag i belonging to seed i. Both answer false, with the lists as they were, when
// memory runs out.
#include "core/base/ipoint.h"

#include <new>
#include <vector>

namespace kiln {

inline bool BucketPushSeed(std::vector<IPOINT>& seeds, int x, int y) {
    try {
        seeds.push_back(IPOINT{x, y});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

inline bool BucketPushSeedLeak(std::vector<IPOINT>& seeds, int x, int y, std::vector<bool>& leaks,
                               bool leak) {
    if (!BucketPushSeed(seeds, x, y)) return false;
    try {
        leaks.push_back(leak);
        return true;
    } catch (const std::bad_alloc&) {
        seeds.pop_back(); // keep the two lists paired
        return false;
    }
}

} // namespace kiln
