#include "core/image/draw_line_thick.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kiln {
namespace {

using Cells = std::set<std::pair<int, int>>;

Cells BlackPixels(const CImage32& img) {
    Cells out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.PixelGet(x, y).Word() == 0xff000000u) out.insert({x, y});
    return out;
}

// Pixels 2..8 along the run at each of the given offsets across it.
Cells Strands(bool rows, int at, std::set<int> offsets) {
    Cells out;
    for (int k : offsets)
        for (int i = 2; i <= 8; ++i) out.insert(rows ? std::pair{i, at + k} : std::pair{at + k, i});
    return out;
}

TEST(DrawLineThick, StrandsSitOnTheDocumentedSides) {
    using Draw = void (*)(CImage32*, int, int, int, int, TBpp32, uint8_t);
    struct Case {
        const char* name;
        Draw draw;
        bool rows; // thickened across rows (a horizontal test segment) or across columns
        int at;
        Cells want;
    };
    const Case cases[] = {
        {"X2", DrawLineX2, true, 5, Strands(true, 5, {0, -1})},
        {"X3", DrawLineX3, true, 5, Strands(true, 5, {1, 0, -1})},
        {"Y2", DrawLineY2, false, 5, Strands(false, 5, {0, -1})},
        {"Y3", DrawLineY3, false, 5, Strands(false, 5, {1, 0, -1})},
        // At the image's edge the strand outside is clipped away.
        {"X3 at row 0", DrawLineX3, true, 0, Strands(true, 0, {1, 0})},
        {"Y3 at the last column", DrawLineY3, false, 11, Strands(false, 11, {0, -1})},
    };
    for (const Case& c : cases) {
        CImage32 img(12, 12);
        img.Fill(Bpp32(0xffffffff));
        if (c.rows)
            c.draw(&img, 2, c.at, 8, c.at, Bpp32(0xff000000), 255);
        else
            c.draw(&img, c.at, 2, c.at, 8, Bpp32(0xff000000), 255);
        EXPECT_EQ(BlackPixels(img), c.want) << c.name;
    }
}

} // namespace
} // namespace kiln
