/*
 * Checks DifRect, which splits area a into rectangles covering what rectangle b leaves of it and
 * reports the chosen case as a kind. A table pins the return value, kind and exact rectangles for
 * each named placement. A second test checks that results are appended to the caller's list, and a
 * third sweeps many placements of b and compares coverage pixel by pixel.
 */
#include "core/base/dif_rect.h"
#include "nrect_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

// One placement of b with the expected outcome. Example: b = (2, 3, 5, 20) overlaps a from y = 3
// down, so the answer is the full-width band above, (0, 0, 10, 3), then the left piece (0, 3, 2,
// 7) and the right piece from x = 2 + 5, (7, 3, 3, 7).
struct Case {
    const char* what;
    NRECT b;
    // False just for the row where b equals a. When a lies within a larger b the answer is true
    // and a comes back whole.
    bool answer;
    int kind;
    std::vector<NRECT> rects;
};

// Every case against the new area a = (0, 0, 10, 10).
const Case kCases[] = {
    {"b null", {}, true, 0, {{0, 0, 10, 10}}},
    {"b equals a", {0, 0, 10, 10}, false, 1, {}},
    {"apart", {20, 20, 5, 5}, true, 2, {{0, 0, 10, 10}}},
    {"touching the right edge", {10, 2, 3, 3}, true, 2, {{0, 0, 10, 10}}},
    {"touching the bottom edge", {0, 10, 10, 5}, true, 2, {{0, 0, 10, 10}}},
    {"touching the left edge", {-3, 2, 3, 3}, true, 2, {{0, 0, 10, 10}}},
    {"b inside a", {2, 2, 3, 3}, true, 3, {{0, 0, 10, 10}}},
    {"b covers the bottom side", {2, 3, 5, 20}, true, 4, {{0, 0, 10, 3}, {0, 3, 2, 7}, {7, 3, 3, 7}}},
    {"b covers the top side", {2, -5, 5, 12}, true, 4, {{0, 7, 10, 3}, {0, 0, 2, 7}, {7, 0, 3, 7}}},
    {"b covers the right side", {4, 3, 20, 4}, true, 4, {{0, 0, 4, 10}, {4, 0, 6, 3}, {4, 7, 6, 3}}},
    {"b covers the left side", {-5, 3, 10, 4}, true, 4, {{5, 0, 5, 10}, {0, 0, 5, 3}, {0, 7, 5, 3}}},
    {"b covers the bottom right", {4, 6, 10, 10}, true, 5, {{0, 0, 10, 6}, {0, 6, 4, 4}}},
    {"b shifted right, same top", {3, 0, 10, 10}, true, 5, {{0, 0, 10, 0}, {0, 0, 3, 10}}},
    {"b covers the top right", {4, -6, 10, 10}, true, 5, {{0, 4, 10, 6}, {0, 0, 4, 4}}},
    {"b covers the bottom left", {-4, 6, 10, 10}, true, 5, {{0, 0, 10, 6}, {6, 6, 4, 4}}},
    {"b covers the top left", {-4, -6, 10, 10}, true, 5, {{0, 4, 10, 6}, {6, 0, 4, 4}}},
    {"b covers all below a band", {-5, 4, 20, 20}, true, 6, {{0, 0, 10, 4}}},
    {"b covers all above a band", {-5, -5, 20, 12}, true, 6, {{0, 7, 10, 3}}},
    {"b covers all right of a strip", {4, -5, 20, 20}, true, 6, {{0, 0, 4, 10}}},
    {"b covers all left of a strip", {-5, -5, 12, 20}, true, 6, {{7, 0, 3, 10}}},
    {"b crosses a from side to side", {-5, 3, 20, 4}, true, 6, {{0, 0, 10, 3}, {0, 7, 10, 3}}},
    {"b crosses a from top to bottom", {3, -5, 4, 20}, true, 6, {{0, 0, 3, 10}, {7, 0, 3, 10}}},
    {"a within b", {-5, -5, 20, 20}, true, 7, {{0, 0, 10, 10}}},
};

TEST(DifRectTest, EveryCase) {
    const NRECT a(0, 0, 10, 10);
    for (const Case& c : kCases) {
        std::vector<NRECT> out;
        // No row expects -1, so a call that leaves kind unset fails the comparison.
        int kind = -1;
        EXPECT_EQ(DifRect(a, c.b, out, &kind), c.answer) << c.what;
        EXPECT_EQ(kind, c.kind) << c.what;
        // Vector equality makes the order of the pieces part of the contract, and also empty
        // pieces such as (0, 0, 10, 0).
        EXPECT_EQ(out, c.rects) << c.what;
    }
}

TEST(DifRectTest, AppendsWithoutClearing) {
    std::vector<NRECT> out{{1, 2, 3, 4}};
    int kind = -1;
    DifRect(NRECT(0, 0, 10, 10), NRECT(20, 20, 5, 5), out, &kind);
    EXPECT_EQ(out, (std::vector<NRECT>{{1, 2, 3, 4}, {0, 0, 10, 10}}));
}

bool Covered(const std::vector<NRECT>& rects, int px, int py) {
    for (const NRECT& r : rects) {
        if (r.Inside(px, py)) return true;
    }
    return false;
}

// Whatever the placement of b, the answer covers every pixel of a outside b and nothing
// outside a.
TEST(DifRectTest, CoversExactlyWhatBLeavesOfA) {
    // Spans x 2 to 7 and y 3 to 7. With b starting at -3 to 10 and measuring 1 to 12, the sweep
    // includes placements apart, inside, overlapping and covering.
    const NRECT a(2, 3, 6, 5);
    for (int bx = -3; bx <= 10; ++bx) {
        for (int by = -3; by <= 10; ++by) {
            for (int bw = 1; bw <= 12; ++bw) {
                for (int bh = 1; bh <= 12; ++bh) {
                    const NRECT b(bx, by, bw, bh);
                    std::vector<NRECT> out;
                    int kind = -1;
                    DifRect(a, b, out, &kind);
                    // Empty pieces are exempt because they cover no pixel.
                    for (const NRECT& r : out) ASSERT_TRUE(r.width == 0 || r.height == 0 || a.Inside(r));
                    for (int py = a.y; py < a.Bottom(); ++py) {
                        for (int px = a.x; px < a.Right(); ++px) {
                            // Pixels under b are not checked, since the answer may keep them: b
                            // inside a yields all of a.
                            if (b.Inside(px, py)) continue;
                            ASSERT_TRUE(Covered(out, px, py)) << "b=" << testing::PrintToString(b) << " kind "
                                                              << kind << " misses " << px << "," << py;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kiln
