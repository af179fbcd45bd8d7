#include "core/view/comic_template_lines.h"

#include "core/base/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

constexpr uint32_t kTemplateColour = 0xFF4DE2E2;

CMangaComicGuide ProGuide() {
    CMangaComicGuide guide;
    guide.nuritashi = 0.3;
    guide.outerWidth = 22.0;
    guide.outerHeight = 31.0;
    guide.innerWidth = 18.0;
    guide.innerHeight = 27.0;
    return guide;
}

TTemplateView TemplateAt(double zoom) {
    TTemplateView view;
    view.cx = 400;
    view.cy = 300;
    view.zoom = zoom;
    view.dpi = 600;
    view.pageWidth = 5480;
    view.pageHeight = 7470;
    return view;
}

struct LineCounts {
    int frames = 0, marks = 0, thinMarks = 0;
};

LineCounts Count(const std::vector<TTemplateLine>& lines) {
    LineCounts n;
    for (const TTemplateLine& line : lines) {
        if (line.colour.Word() == kTemplateColour) {
            EXPECT_EQ(line.opacity, 196);
            EXPECT_FALSE(line.thick);
            ++n.frames;
        } else {
            EXPECT_EQ(line.colour.Word(), 0xFF000000u);
            EXPECT_EQ(line.opacity, 255);
            n.thinMarks += !line.thick;
            ++n.marks;
        }
    }
    return n;
}

TEST(ComicTemplateLinesTest, ASinglePageHasThreeFramesACrossAndTwentyMarks) {
    const TTemplateView view = TemplateAt(0.25);
    const CMangaComicGuide guide = ProGuide();
    const LineCounts n = Count(ComicTemplateLines(view, guide));
    EXPECT_EQ(n.frames, 3 * 4 + 2);
    EXPECT_EQ(n.marks, 16 + 4);
    EXPECT_EQ(n.thinMarks, 0);

    // The bleed frame is the page plus the bleed on every side, centred on the page centre.
    const std::vector<TTemplateLine> lines = ComicTemplateLines(view, guide);
    const double halfW = Cm2Pixel(22.6, 600) * 0.25 * 0.5;
    EXPECT_NEAR(lines[0].x1, 400 - halfW, 1e-9);
    EXPECT_NEAR(lines[0].x2, 400 + halfW, 1e-9);

    // Marks are a tenth of the page's screen size long, at most 2 cm on screen.
    std::vector<TTemplateLine> marks;
    AppendCropMarks(marks, view, guide);
    const double m = std::min((5480 + 7470) * 0.25 * 0.5 / 10, Cm2Pixel(2.0, 600) * 0.25);
    EXPECT_DOUBLE_EQ(std::hypot(marks[0].x2 - marks[0].x1, marks[0].y2 - marks[0].y1), m);
    // The second line of a corner mark stands on the trim line, a bleed inside.
    EXPECT_NEAR(marks[1].x1 - marks[0].x1, Cm2Pixel(0.3, 600) * 0.25, 1e-9);
}

TEST(ComicTemplateLinesTest, AnInnerFrameWithoutSizeIsLeftOut) {
    CMangaComicGuide guide = ProGuide();
    guide.innerHeight = 0;
    EXPECT_EQ(Count(ComicTemplateLines(TemplateAt(0.25), guide)).frames, 2 * 4 + 2);
}

TEST(ComicTemplateLinesTest, ASpreadPutsTwoPagesAroundTheSpine) {
    CMangaComicGuide guide = ProGuide();
    guide.spread = true;
    const TTemplateView view = TemplateAt(0.25);
    // Without a spine: no spine box, and the two finished frames meet at the centre.
    std::vector<TTemplateLine> lines = ComicTemplateLines(view, guide);
    LineCounts n = Count(lines);
    EXPECT_EQ(n.frames, 2 * (3 * 4 + 2));
    // Two top and bottom centre marks at the centre and per page, two corners and a side per page.
    EXPECT_EQ(n.marks, 2 + 2 * (8 + 2 + 1));
    // The finished and the bleed frame of either page end at the centre: bleed lies outside only.
    int meetAtCentre = 0;
    for (const TTemplateLine& line : lines)
        if (line.colour.Word() == kTemplateColour && line.x1 == line.x2 && std::abs(line.x1 - 400) < 1e-6)
            ++meetAtCentre;
    EXPECT_EQ(meetAtCentre, 4);

    // With a spine wider than the zoom value: its box and its cross, and marks at its edges.
    guide.spineWidth = 1.0;
    n = Count(ComicTemplateLines(view, guide));
    EXPECT_EQ(n.frames, 2 * (3 * 4 + 2) + 4 + 2);
    EXPECT_EQ(n.marks, 2 + 4 + 2 * (8 + 2 + 1));
}

} // namespace
} // namespace kiln
