#pragma once
// The reference formulas' division by 255, done with shifts: x / 255 rounded down for x up to
// 255 * 255.
namespace kiln::test {

inline int D255(int x) {
    return (x + ((x + 1) >> 8) + 1) >> 8;
}

} // namespace kiln::test
