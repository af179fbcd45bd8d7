// The page-number style dialog's values as they reach the project's style.
#include "app/projects/page_number_style_rules.h"

#include "core/project/manga_page.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(NombreStyleRules, ASizeThatIsNoNumberKeepsSizeAndEdgeAnEdgeThatIsNoneOnlyTheEdge) {
    struct Case {
        const wchar_t* size;
        const wchar_t* edge;
        double wantSize;
        int wantEdge;
    };
    // The edge is taken only once the size has parsed: "big" with "5" leaves 14.0 and 2, the
    // values a fresh style starts with, while "12" with "wide" still stores 12.0. A fractional
    // edge loses its fraction, so "4.7" gives 4 and not 5.
    for (const Case& c : {Case{L"18", L"5", 18.0, 5}, Case{L"10.5", L"4.7", 10.5, 4},
                          Case{L"big", L"5", 14.0, 2}, Case{L"12", L"wide", 12.0, 2}}) {
        CMangaNombreInfo style;
        TNombreStyleControls controls{L"Serif", 2, true, c.size, c.edge, -3, 7};
        ApplyNombreStyle(controls, style);
        EXPECT_EQ(style.nombreFont, L"Serif");
        EXPECT_EQ(style.nombrePos, 2);
        EXPECT_TRUE(style.nombreEdgeEnabled);
        EXPECT_EQ(style.nombreAdjustX, -3);
        EXPECT_EQ(style.nombreAdjustY, 7);
        EXPECT_EQ(style.nombreSize, c.wantSize) << c.size;
        EXPECT_EQ(style.nombreEdgePixel, c.wantEdge) << c.edge;
    }
    // The preview has no earlier width to fall back on, so text that is no number gives 0.
    EXPECT_EQ(PreviewEdgeWidth(L"3"), 3);
    EXPECT_EQ(PreviewEdgeWidth(L"x"), 0);
}

} // namespace
} // namespace kiln
