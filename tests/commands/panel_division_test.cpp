// Comic panels cut at a point, into a grid and along a dragged line, as frame objects of vector
// layers and as frame materials of raster layers: the parts, the gutters between them, the one
// undo step, and the cuts that are refused.
#include "commands/command_fixture.h"
#include "core/commands/panel_division_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

using test::CommandFixture;

struct DivisionFixture : CommandFixture {
    DivisionFixture() : CommandFixture(1400, 1000) {}

    // A vector layer holding a rectangular frame of line width 1 for each box, active.
    CMangaLayer* Frames(std::initializer_list<NRECT> boxes) {
        CMangaLayer* layer = Add(LayerVector);
        for (const NRECT& b : boxes)
            page.AddVector(layer, layer->vectors.count())->SetFrameRect(b.x, b.y, b.width, b.height, 1);
        return layer;
    }
    // A rectangle frame material of line width 3 at the box, drawn when update is set.
    static void FrameMaterial(CMangaLayer* layer, const NRECT& box, bool update = true) {
        CMangaLayerOverlayProp frame;
        frame.x0 = box.x, frame.y0 = box.y, frame.x1 = double(box.Right()), frame.y1 = double(box.Bottom());
        frame.fw = 3;
        frame.color = Bpp32(0xFF404040);
        layer->materials.AddFrame(frame, true, update);
    }
    // The preferences' gaps in pixels, in force for the vector cuts.
    void PreferenceGaps(int x, int y) {
        control.divEnv = true;
        system.frameMarginUnit = 1;
        system.frameMarginX = x;
        system.frameMarginY = y;
    }
    // The tool options' gaps in pixels, in force for every cut along a line.
    void ToolGaps(int x, int y) {
        control.divEnv = false;
        control.divWidth = x;
        control.divHeight = y;
        control.divWidthUnit = control.divHeightUnit = 0;
    }
};

// The boxes of a layer's objects, left to right and top to bottom.
std::vector<NRECT> SortedBoxes(const CMangaLayer& layer) {
    std::vector<NRECT> boxes;
    for (int i = 0; i < layer.vectors.count(); ++i) boxes.push_back(layer.vectors[i]->m_box);
    std::sort(boxes.begin(), boxes.end(),
              [](const NRECT& a, const NRECT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return boxes;
}

// The rectangle frame materials' corners, left to right and top to bottom.
std::vector<NRECT> SortedFrames(const CMangaLayer& layer) {
    std::vector<NRECT> frames;
    for (int i = 0; i < layer.materials.materials.count(); ++i) {
        const CMangaLayerOverlayData& m = *layer.materials.materials[i];
        frames.emplace_back(int(m.x0), int(m.y0), int(m.x1 - m.x0), int(m.y1 - m.y0));
    }
    std::sort(frames.begin(), frames.end(),
              [](const NRECT& a, const NRECT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return frames;
}

struct TPointCutCase {
    const char* name;
    bool rows;
    int unit, gap;
    NRECT first, second;
};

TEST(DivideAtPointTest, TheGapIsTheMarginWithTheOddPixelTakenFromTheFirstPart) {
    const TPointCutCase cases[] = {
        {"rows, 7 px", true, 1, 7, NRECT(100, 100, 1000, 296), NRECT(100, 403, 1000, 297)},
        {"columns, 4 px", false, 1, 4, NRECT(100, 100, 498, 600), NRECT(602, 100, 498, 600)},
        // 2 mm at 600 dpi: trunc(0.2 x 600 / 2.54) = 47 pixels.
        {"rows, 2 mm", true, 0, 2, NRECT(100, 100, 1000, 276), NRECT(100, 423, 1000, 277)},
    };
    for (const TPointCutCase& c : cases) {
        SCOPED_TRACE(c.name);
        DivisionFixture f;
        CMangaLayer* layer = f.Frames({NRECT(100, 100, 1000, 600)});
        f.control.divEnv = true;
        f.system.frameMarginUnit = c.unit;
        f.system.frameMarginX = f.system.frameMarginY = c.gap;
        const test::TPageDump before = f.Dump();
        EventDivFrameRect(&f.event, 600, 400, c.rows);
        EXPECT_EQ(SortedBoxes(*layer), (std::vector<NRECT>{c.first, c.second}));
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Div Frame");
        // The new part sits at the panel's place in the list, the panel right above it.
        EXPECT_EQ(layer->vectors[1]->m_box, c.first);
        EXPECT_TRUE(f.page.edited);
        f.Undo();
        EXPECT_EQ(f.Dump(), before);
    }
}

TEST(DivideAtPointTest, CutsThatLeaveTooLittleOrHitNoPanelAreRefused) {
    DivisionFixture f;
    CMangaLayer* layer = f.Frames({NRECT(100, 100, 1000, 600)});
    f.PreferenceGaps(2, 6);
    // 2 pixels below the top: less than half the margin and twice the line width.
    EventDivFrameRect(&f.event, 500, 102, true);
    EventDivFrameRect(&f.event, 1300, 400, true);
    EXPECT_EQ(layer->vectors.count(), 1);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(DivideAtPointTest, OnlyRectangularFramesAreHitTheLowestFirst) {
    DivisionFixture f;
    CMangaLayer* layer = f.Add(LayerVector);
    f.page.AddVector(layer, 0)->SetFrame({{0, 0}, {500, 0}, {500, 500}, {0, 500}}, 1);
    f.page.AddVector(layer, 1)->SetFrameRect(100, 100, 200, 200, 1);
    f.page.AddVector(layer, 2)->SetFrameRect(50, 50, 300, 300, 1);
    int index = 7;
    EXPECT_TRUE(CanEventDivFrameRect(&f.event, 150, 150, &index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(CanEventDivFrameRect(&f.event, 60, 60, &index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(CanEventDivFrameRect(&f.event, 400, 400, &index)) << "only the polygon is there";
    EXPECT_EQ(index, -1);
    // The right and bottom edges lie outside the box.
    EXPECT_FALSE(CanEventDivFrameRect(&f.event, 350, 60, &index));
    f.Add(Layer32bpp);
    EXPECT_FALSE(CanEventDivFrameRect(&f.event, 150, 150, &index));
    EXPECT_EQ(index, -1);
}

TEST(DivideGridTest, CellsKeepTheGapAndLeaveTheRemainderOutside) {
    DivisionFixture f;
    CMangaLayer* layer = f.Frames({NRECT(100, 100, 101, 50)});
    EventDivFrameRectN(&f.event, 150, 120, 1, 3, 5, 9, 1);
    EXPECT_EQ(SortedBoxes(*layer), (std::vector<NRECT>{NRECT(100, 100, 30, 50), NRECT(135, 100, 30, 50),
                                                       NRECT(170, 100, 30, 50)}));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Div Frame (Vector)");

    // No cells, or cells under a pixel: nothing.
    const int records = f.undo.m_count;
    EventDivFrameRectN(&f.event, 110, 120, 0, 3, 5, 5, 1);
    EventDivFrameRectN(&f.event, 110, 120, 1, 40, 5, 5, 1);
    EXPECT_EQ(f.undo.m_count, records);
}

TEST(DivideGridTest, AFrameMaterialIsCutWithTheToolOptionsGaps) {
    DivisionFixture f;
    CMangaLayer* layer = f.Add(Layer8bpp);
    f.FrameMaterial(layer, NRECT(100, 200, 101, 100));
    f.ToolGaps(5, 4);
    EventDivFrameRectN(&f.event, 0, 0, 2, 3, 99, 99, 1);
    EXPECT_EQ(SortedFrames(*layer), (std::vector<NRECT>{NRECT(100, 200, 30, 48), NRECT(135, 200, 30, 48),
                                                        NRECT(170, 200, 30, 48), NRECT(100, 252, 30, 48),
                                                        NRECT(135, 252, 30, 48), NRECT(170, 252, 30, 48)}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(layer->materials.materials[i]->fw, 3);
        EXPECT_EQ(layer->materials.materials[i]->color.Word(), 0xFF404040u);
    }
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Div Frame (Vector)");
}

TEST(DivideAlongLineTest, CtrlLeavesTheRectanglesTouchingWithoutItTheMarginApart) {
    for (bool ctrl : {true, false}) {
        SCOPED_TRACE(ctrl ? "Ctrl" : "no Ctrl");
        DivisionFixture f;
        CMangaLayer* layer = f.Frames({NRECT(100, 100, 400, 300)});
        f.ToolGaps(7, 3);
        f.page.edited = false;
        EventDivFrame(&f.event, 300, 50, 300, 450, ctrl);
        const std::vector<NRECT> parts = SortedBoxes(*layer);
        ASSERT_EQ(parts.size(), 2u);
        const int gap = parts[1].x - int(parts[0].Right());
        EXPECT_EQ(gap, ctrl ? 0 : 7);
        EXPECT_EQ(parts[0].x, 100);
        EXPECT_EQ(parts[1].Right(), 500);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(layer->vectors[i]->m_prop.m_type, VectorFrameRect);
        // The page says it was changed, so that closing asks to save it.
        EXPECT_TRUE(f.page.edited);
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Div Frame");
    }
}

TEST(DivideAlongLineTest, ASlantedCutLeavesTwoPolygonsSharingTheCut) {
    DivisionFixture f;
    CMangaLayer* layer = f.Frames({NRECT(100, 100, 400, 300)});
    f.ToolGaps(6, 6);
    const test::TPageDump before = f.Dump();
    EventDivFrame(&f.event, 200, 50, 400, 450, false);
    ASSERT_EQ(layer->vectors.count(), 2);
    double area = 0;
    for (int i = 0; i < 2; ++i) {
        const CMangaVector& part = *layer->vectors[i];
        EXPECT_EQ(part.m_prop.m_type, VectorFrame);
        EXPECT_EQ(part.m_prop.m_lineWidth, 1);
        const auto& p = part.m_vertex;
        for (size_t k = 0; k < p.size(); ++k) area += p[k].Cross(p[(k + 1) % p.size()]) / 2;
    }
    // Both parts turn the same way and together cover the panel less the gutter.
    EXPECT_LT(area, 400.0 * 300.0);
    EXPECT_GT(area, 400.0 * 300.0 - 6 * 320.0);
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

TEST(DivideAlongLineTest, OneDragCutsEveryPanelItCrossesOnceInOneStep) {
    DivisionFixture f;
    CMangaLayer* layer =
        f.Frames({NRECT(100, 100, 200, 200), NRECT(400, 100, 200, 200), NRECT(700, 100, 200, 200)});
    f.ToolGaps(4, 4);
    const int records = f.undo.m_count;
    EventDivFrame(&f.event, 50, 200, 950, 200, true);
    EXPECT_EQ(f.undo.m_count, records + 1);
    const std::vector<NRECT> parts = SortedBoxes(*layer);
    EXPECT_EQ(parts, (std::vector<NRECT>{NRECT(100, 100, 200, 100), NRECT(400, 100, 200, 100),
                                         NRECT(700, 100, 200, 100), NRECT(100, 200, 200, 100),
                                         NRECT(400, 200, 200, 100), NRECT(700, 200, 200, 100)}));
}

TEST(DivideAlongLineTest, ALineThatDoesNotCrossTwiceCutsNothing) {
    DivisionFixture f;
    CMangaLayer* layer = f.Frames({NRECT(100, 100, 400, 300)});
    EventDivFrame(&f.event, 300, 50, 300, 200, false);  // ends inside
    EventDivFrame(&f.event, 300, 300, 300, 300, false); // no length
    EXPECT_EQ(layer->vectors.count(), 1);
    EXPECT_FALSE(f.undo.CanUndo());
}

// Room for one more part, while the drag crosses two panels: neither is cut, rather than one
// cut and the other left whole under the same step.
TEST(DivideAlongLineTest, ALayerWithoutRoomForEveryPartIsNotCutAtAll) {
    DivisionFixture f;
    CMangaLayer* layer = f.Frames({NRECT(100, 100, 400, 300), NRECT(600, 100, 400, 300)});
    while (layer->vectors.count() < layer->vectors.capacity() - 1)
        f.page.AddVector(layer, layer->vectors.count())->SetRect(0, 0, 5, 5);
    const test::TPageDump before = f.Dump();
    EventDivFrame(&f.event, 50, 250, 1050, 250, false);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_FALSE(f.undo.CanUndo());
    // A cut at a point or into a grid needs its parts' room alike.
    f.page.AddVector(layer, layer->vectors.count())->SetRect(0, 0, 5, 5);
    const test::TPageDump full = f.Dump();
    EventDivFrameRect(&f.event, 300, 200, true);
    EventDivFrameRectN(&f.event, 300, 200, 2, 2, 1, 1, 1);
    EXPECT_EQ(f.Dump(), full);
    EXPECT_FALSE(f.undo.CanUndo());

    // Materials alike.
    CMangaLayer* raster = f.Add(Layer32bpp);
    f.FrameMaterial(raster, NRECT(100, 100, 400, 300), false);
    f.FrameMaterial(raster, NRECT(600, 100, 400, 300), false);
    while (raster->materials.materials.count() < raster->materials.materials.capacity() - 1)
        f.FrameMaterial(raster, NRECT(10, 10, 5, 5), false);
    f.ToolGaps(1, 1);
    const test::TPageDump materials = f.Dump();
    EventDivFrame(&f.event, 50, 250, 1050, 250, false);
    EXPECT_EQ(f.Dump(), materials);
    EXPECT_FALSE(f.undo.CanUndo());
    EventDivFrameRectN(&f.event, 0, 0, 2, 2, 1, 1, 1);
    EXPECT_EQ(f.Dump(), materials);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(DivideMaterialTest, ARasterLayerWithoutFramesIsRefreshedWithoutARecord) {
    DivisionFixture f;
    f.Add(Layer32bpp);
    f.page.edited = false;
    EventDivFrame(&f.event, 300, 50, 300, 450, false);
    EXPECT_TRUE(f.page.edited);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(DivideMaterialTest, StraightCutsKeepRectanglesSlantedOnesMakePolygons) {
    DivisionFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    f.ToolGaps(4, 6);
    f.FrameMaterial(layer, NRECT(100, 100, 300, 200));
    const test::TPageDump before = f.Dump();
    EventDivFrame(&f.event, 250, 50, 250, 350, false);
    EXPECT_EQ(SortedFrames(*layer),
              (std::vector<NRECT>{NRECT(100, 100, 148, 200), NRECT(252, 100, 148, 200)}));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Div Frame (Material)");
    f.Undo();
    EXPECT_EQ(f.Dump(), before);

    // The undo put back a copy of the layer.
    layer = f.page.ActiveLayer();
    EventDivFrame(&f.event, 50, 120, 450, 260, false);
    ASSERT_EQ(layer->materials.materials.count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(layer->materials.materials[i]->kind, MaterialFramePoly);
    // The gutter is 6 pixels across the cut, measured off the line: each part keeps 3 from it.
    const CVector2d a(50, 120), d = CVector2d(400, 140).Normalized();
    for (int i = 0; i < 2; ++i)
        for (const CVector2d& p : layer->materials.materials[i]->polygon) {
            const double off = std::abs((p - a).Cross(d));
            EXPECT_TRUE(off < 0.5 || off > 2.4) << off;
        }
}

} // namespace
} // namespace kiln
