/*
 * Checks the status texts that CMangaCaption builds from an event's mouse, layer, tool and key
 * state. The tests write that state straight into an EventFixture instead of sending mouse events,
 * then compare the text. CMangaCaption's functions return their text, while SetCaptionDefault and
 * SetCaptionOffset store it in the event, where CaptionCoord and CaptionDefault read it; that
 * stored text is what the tests about keeping and waiting look at.
 */
#include "control/event_fixture.h"
#include "core/control/manga_caption.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

using test::EventFixture;

// Plain and snapped position get the same value, so a caption reads the same pointer whichever
// pair it uses.
void PointAt(CMangaEventMouse& m, double x, double y) {
    m.imageX = m.snapImageX = x;
    m.imageY = m.snapImageY = y;
}

void PressAt(CMangaEventMouse& m, double x, double y) {
    m.pressImageX = m.pressSnapImageX = x;
    m.pressImageY = m.pressSnapImageY = y;
}

TEST(StatusCaptionTest, ThePositionIsTheSnappedPointerTruncated) {
    EventFixture f;
    PointAt(f.event.Mouse(), 120.7, 48.2);
    // Rounding would give 121 for the x of 120.7.
    EXPECT_EQ(CMangaCaption::Coord(&f.event), L"Position ( 120, 48 )");
}

TEST(StatusCaptionTest, ARectangleShowsItsRangeAndSizeOrOnlyItsSize) {
    EventFixture f;
    PressAt(f.event.Mouse(), 10, 20);
    PointAt(f.event.Mouse(), 110, 70);
    f.tool.SetFillRect();
    EXPECT_EQ(CMangaCaption::Rect(&f.event), L"Range ( 10, 20 ) - ( 110, 70 )  Size ( 100, 50 )");
    f.control.fillCenter = true;
    // The press point is now the centre, so the drag of 100 by 50 counts to both sides and gives
    // 200 by 100.
    EXPECT_EQ(CMangaCaption::Rect(&f.event), L"Size ( 200, 100 )");
    f.control.fillCenter = false;
    f.control.fillAspect = true;
    // The longer side sets both: the height of 50 grows to the width of 100.
    EXPECT_EQ(CMangaCaption::Rect(&f.event), L"Size ( 100, 100 )");
}

TEST(StatusCaptionTest, TheMeasurementShowsPixelsCentimetresAndTheAngle) {
    EventFixture f;
    f.page.SetDpi(600);
    PressAt(f.event.Mouse(), 10, 110);
    PointAt(f.event.Mouse(), 10, 10);
    // At 600 dpi, 100 pixels are 100 / 600 * 2.54 = 0.423 cm. Image y grows downwards, so a
    // pointer above the press reads 90 degrees and one below it 270.
    EXPECT_EQ(CMangaCaption::Ruler(&f.event),
              L"Distance ( 100 pixel / 0.42 cm )  Angle ( 90 deg ) Range ( 10, 110 ) - ( 10, 10 )");
    PointAt(f.event.Mouse(), 10, 210);
    EXPECT_NE(CMangaCaption::Ruler(&f.event).find(L"Angle ( 270 deg )"), std::wstring::npos);
    PointAt(f.event.Mouse(), -90, 110);
    EXPECT_NE(CMangaCaption::Ruler(&f.event).find(L"Angle ( 180 deg )"), std::wstring::npos);
    PointAt(f.event.Mouse(), 110, 10);
    EXPECT_NE(CMangaCaption::Ruler(&f.event).find(L"Angle ( 45 deg )"), std::wstring::npos);
}

TEST(StatusCaptionTest, TheColourShowsTheMergedColourAndTheLayersValue) {
    {
        EventFixture f(Layer8bpp);
        f.Layer().img8.PixelSet(30, 40, Bpp8(128));
        // Hiding the layer parts the two readings: the merged colour turns white while the layer
        // still reports its own 128, which is 50.2 % of 255.
        f.Layer().prop.visible = false;
        PointAt(f.event.Mouse(), 30, 40);
        EXPECT_EQ(CMangaCaption::Color(&f.event),
                  L"Merged RGB Color ( 255, 255, 255 )   8bpp Layer Density ( 128 / 50% )");
        // In whole percent as every opacity reads: 178 is nearer 70 % than 69 %.
        f.Layer().img8.PixelSet(30, 40, Bpp8(178));
        EXPECT_NE(CMangaCaption::Color(&f.event).find(L"( 178 / 70% )"), std::wstring::npos);
    }
    EventFixture f(Layer1bpp);
    f.Layer().img1.PixelSet(30, 40, Bpp1(1));
    PointAt(f.event.Mouse(), 30, 40);
    EXPECT_EQ(CMangaCaption::Color(&f.event), L"Merged RGB Color ( 0, 0, 0 )   1bpp Layer Density ( 1 )");
    PointAt(f.event.Mouse(), -5, 40);
    const std::wstring outside = CMangaCaption::Color(&f.event);
    // The last six characters are the density alone; left of the image it reads 0, and the merged
    // part is not checked here.
    EXPECT_EQ(outside.substr(outside.size() - 6), L" ( 0 )");
}

TEST(StatusCaptionTest, TheOffsetCaptionIsKeptWhileNothingMoves) {
    EventFixture f;
    EXPECT_EQ(CMangaCaption::Offset(&f.event), L"");
    f.event.SetCaptionDefault();
    const std::wstring kept = f.event.CaptionCoord();
    // Offset returns an empty text while nothing moves, so an empty caption here would hide an
    // overwrite in the next check.
    ASSERT_FALSE(kept.empty());
    f.event.SetCaptionOffset();
    EXPECT_EQ(f.event.CaptionCoord(), kept);
    f.event.Mouse().selectMove = true;
    PressAt(f.event.Mouse(), 10, 10);
    PointAt(f.event.Mouse(), 14.6, 7.2);
    f.event.SetCaptionOffset();
    // Distances are rounded, unlike the position: 4.6 becomes 5 and -2.8 becomes -3, where
    // truncation would give 4 and -2.
    EXPECT_EQ(f.event.CaptionCoord(), L"Move Distance ( 5, -3 )");
}

TEST(StatusCaptionTest, TheDefaultHintIsTheLastRuleThatHolds) {
    EventFixture f;
    EXPECT_EQ(CMangaCaption::Default(&f.event), L"Draw a straight line by holding down Shift, Change a brush "
                                                L"size by holding down Ctrl, Alt, and drag");
    f.Layer().prop.locked = true;
    EXPECT_EQ(CMangaCaption::Default(&f.event), L"Cannot edit because the layer is locked");
    f.view.transformMode = true;
    // The layer is still locked here, so the empty hint shows that free transform overrides the
    // lock.
    EXPECT_EQ(CMangaCaption::Default(&f.event), L"");
    f.view.transformMode = false;
    f.Layer().prop.locked = false;
    f.event.Keys().OnKeyDown(KeySpace);
    f.event.Keys().OnKeyDown(KeyCtrl);
    f.system.dragZoomDir = 1;
    EXPECT_EQ(CMangaCaption::Default(&f.event), L"Click to ZoomIn, Left/Right drag to ZoomIn/Out");
}

// A tool the active layer's kind cannot take says why, as its cursor refuses.
TEST(StatusCaptionTest, AToolTheLayerCannotTakeSaysWhy) {
    struct Case {
        TLayerType layer;
        // Selects the tool under test; it is called on the tool of a fixture built with the row's
        // layer kind.
        void (CMangaTool::*tool)();
        const wchar_t* hint;
    };
    const Case cases[] = {
        {LayerVector, &CMangaTool::SetBrushNormal, L"This tool draws on a raster layer."},
        {LayerText, &CMangaTool::SetFillBucket, L"This tool draws on a raster layer."},
        {Layer32bpp, &CMangaTool::SetPath, L"This tool edits the objects of a vector layer."},
        {Layer8bpp, &CMangaTool::SetDiv,
         L"Divide Frame works on a vector layer or a layer with panel frames."},
    };
    for (const Case& c : cases) {
        EventFixture f(c.layer);
        (f.tool.*c.tool)();
        EXPECT_EQ(CMangaCaption::Default(&f.event), c.hint) << c.layer;
    }
    EventFixture raster;
    EXPECT_NE(CMangaCaption::Default(&raster.event), L"This tool draws on a raster layer.");
}

TEST(StatusCaptionTest, TheDefaultCaptionWaitsForTheStrokeToEnd) {
    EventFixture f;
    PointAt(f.event.Mouse(), 12, 34);
    f.event.Brush().drawing = true;
    f.event.SetCaptionDefault();
    EXPECT_EQ(f.event.CaptionCoord(), L"");
    // The flag is lowered by hand, with no release event; the same call that did nothing before
    // now fills both texts.
    f.event.Brush().drawing = false;
    f.event.SetCaptionDefault();
    EXPECT_EQ(f.event.CaptionCoord(), L"Position ( 12, 34 )");
    EXPECT_FALSE(f.event.CaptionDefault().empty());
}

} // namespace
} // namespace kiln
