#pragma once
// The integer point: seed lists of the bucket fill and the edge lists of discs hold it.

namespace kiln {

struct IPOINT {
    int x = 0;
    int y = 0;

    bool operator==(const IPOINT&) const = default;
};

} // namespace kiln
