/*
 * Checks the ruler state held by CMangaAlign: starting values, resets, curve flips, captions, and
 * the copying of a ruler into a CSnapData record and back. Get fills the record from the ruler and
 * Set writes it back, so the round-trip cases change the ruler between the two calls; a matching
 * value afterwards must have come from the record. Record types are numbered apart from the
 * caption indices: a radial ruler is type 1 but caption 4.
 */
#include "core/control/manga_align.h"
#include "core/engine/snap_data.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace kiln {
namespace {

using Points = std::vector<CVector2<double>>;

TEST(MangaAlignTest, StartsWithNoRulerAndTheDefaultGeometry) {
    const CMangaAlign a;
    EXPECT_EQ(a.Brush(), AlignBrushNone);
    EXPECT_EQ(a.Shape(), AlignShapeNone);
    EXPECT_EQ(a.centerX, 10);
    EXPECT_EQ(a.centerY, 10);
    EXPECT_EQ(a.radius, 10);
    EXPECT_EQ(a.angle, std::numbers::pi / 4);
    EXPECT_EQ(a.curveSnapIndex, -1);
    EXPECT_EQ(a.curveVertexIndex, -1);
    EXPECT_FALSE(a.setting);
    for (double m : a.marks) EXPECT_EQ(m, -1.0);
    for (int t :
         {a.target3DMark, a.target3DLayer, a.target3DObject, a.target3DLine, a.target3DVanish, a.target3DDir})
        EXPECT_EQ(t, -1);
    for (const CMangaAlign::TButton& button : a.curveButtons) {
        // Asserted first because the corner read at (19, 19) lies inside the picture only if it is
        // at least 20 by 20.
        ASSERT_EQ(button.picture.width, 20);
        ASSERT_EQ(button.picture.height, 20);
        EXPECT_EQ(button.picture.PixelGet(0, 0).Word(), 0xFFFFFFFFu);
        EXPECT_EQ(button.picture.PixelGet(19, 19).Word(), 0xFFFFFFFFu);
    }
}

TEST(MangaAlignTest, ResetsVanishingPointMarksAndTarget) {
    CMangaAlign a;
    a.vanishCount = 3;
    a.vanishX = 5;
    a.vanishY = 6;
    a.marks = {1, 2, 3, 4};
    a.target3DMark = a.target3DLayer = a.target3DDir = 0;
    a.InitVanish();
    a.InitMark();
    a.InitTarget3D();
    // The values set above add up to 14, so a reset that missed one leaves a positive sum, such as
    // 3 if vanishCount stayed.
    EXPECT_EQ(a.vanishCount + a.vanishX + a.vanishY, 0);
    for (double m : a.marks) EXPECT_EQ(m, -1.0);
    EXPECT_EQ(a.target3DMark, -1);
    EXPECT_EQ(a.target3DLayer, -1);
    EXPECT_EQ(a.target3DDir, -1);
}

TEST(MangaAlignTest, FlippingACurveStaysWithinItsOwnSpanAndIsAccepted) {
    CMangaAlign a;
    a.curve = {{10, 100}, {40, 300}, {25, 180}};
    a.CurveUpdown();
    // Each y becomes 100 + 300 - y, the two ends of the span less the old value, so 180 turns into
    // 220 while x stays.
    EXPECT_EQ(a.curve, (Points{{10, 300}, {40, 100}, {25, 220}}));
    EXPECT_EQ(a.curveSaved, a.curve);
    a.CurveMirror();
    // Here x becomes 50 - x within the span 10 to 40: the ends trade places, 25 is the middle and
    // stays, and the points keep their order in the list.
    EXPECT_EQ(a.curve, (Points{{40, 300}, {10, 100}, {25, 220}}));
    EXPECT_EQ(a.curveSaved, a.curve);

    // Under two points nothing changes, not even the saved curve.
    a.curve = {{10, 100}};
    // Emptied so that a flip which saved the one-point curve would show; the flips above left
    // three points here.
    a.curveSaved = {};
    a.CurveUpdown();
    a.CurveMirror();
    EXPECT_EQ(a.curve, (Points{{10, 100}}));
    EXPECT_TRUE(a.curveSaved.empty());
}

TEST(MangaAlignTest, SavedRulersRoundTripThroughTheRulerState) {
    CMangaAlign a;
    // Saving a parallel ruler, then loading it after the ruler changed.
    a.SetBrush(AlignBrushPara);
    a.angle = 1.25;
    CSnapData para;
    para.Get(&a);
    EXPECT_EQ(para.type, 0);
    EXPECT_EQ(para.angle, 1.25);
    a.SetBrush(AlignBrushCircle);
    a.angle = 0.5;
    a.setting = true;
    para.Set(&a);
    EXPECT_EQ(a.Brush(), AlignBrushPara);
    EXPECT_EQ(a.angle, 1.25);
    EXPECT_FALSE(a.setting);

    // Radial and circle keep the centre.
    for (TMangaAlignBrush brush : {AlignBrushRadial, AlignBrushCircle}) {
        a.SetBrush(brush);
        a.centerX = 70;
        a.centerY = 80;
        CSnapData centred;
        centred.Get(&a);
        EXPECT_EQ(centred.type, brush == AlignBrushRadial ? 1 : 2);
        a.SetBrush(AlignBrushNone);
        a.centerX = a.centerY = 0;
        centred.Set(&a);
        EXPECT_EQ(a.Brush(), brush);
        EXPECT_EQ(a.centerX, 70);
        EXPECT_EQ(a.centerY, 80);
    }

    // A curve keeps its points and closed flag both ways.
    a.SetBrush(AlignBrushCurve);
    a.curve = {{1, 2}, {3, 4}, {5, 7}};
    a.curveClosed = true;
    CSnapData curve;
    curve.Get(&a);
    EXPECT_EQ(curve.type, 3);
    EXPECT_EQ(curve.points, a.curve);
    EXPECT_TRUE(curve.closed);
    // Working and saved curve are both wiped, since Set has to fill the two alike, closed flag
    // included.
    a.curve.clear();
    a.curveSaved.clear();
    a.curveClosed = a.curveSavedClosed = false;
    curve.Set(&a);
    EXPECT_EQ(a.curve, curve.points);
    EXPECT_EQ(a.curveSaved, curve.points);
    EXPECT_TRUE(a.curveClosed);
    EXPECT_TRUE(a.curveSavedClosed);

    // The vanishing point keeps the clicks given.
    a.SetBrush(AlignBrushVanish);
    a.vanishPoints = {CVector2<double>{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    a.vanishCount = 3;
    CSnapData vanish;
    vanish.Get(&a);
    EXPECT_EQ(vanish.type, 4);
    EXPECT_EQ(vanish.vanishCount, 3);
    a.InitVanish();
    // The count and the points are both cleared, so the {3, 3} found at index 2, the last of three
    // counted clicks, must come from the record.
    a.vanishPoints = {};
    vanish.Set(&a);
    EXPECT_EQ(a.Brush(), AlignBrushVanish);
    EXPECT_EQ(a.vanishCount, 3);
    EXPECT_EQ(a.vanishPoints[2], (CVector2<double>{3, 3}));
}

TEST(MangaAlignTest, RulersWithNothingToKeepLeaveTheRecord) {
    CMangaAlign a;
    for (TMangaAlignBrush brush : {AlignBrushNone, AlignBrushCross, AlignBrush3D}) {
        a.SetBrush(brush);
        CSnapData record;
        record.name = L"kept";
        record.type = 2;
        record.x = 11;
        record.points = {{5, 5}};
        // With these brushes the record keeps type 2, which elsewhere means a circle, so a caller
        // cannot tell from the record that nothing was saved.
        record.Get(&a);
        EXPECT_EQ(record.type, 2) << brush;
        EXPECT_EQ(record.x, 11) << brush;
        EXPECT_EQ(record.points.size(), 1u) << brush;
        EXPECT_EQ(record.name, L"kept") << brush;
    }
    // A record of an unknown kind only ends the set-up.
    CSnapData unknown;
    unknown.type = 9;
    a.SetBrush(AlignBrushCross);
    a.setting = true;
    unknown.Set(&a);
    EXPECT_EQ(a.Brush(), AlignBrushCross);
    EXPECT_FALSE(a.setting);
}

TEST(MangaAlignTest, CaptionsNameEachRuler) {
    SetSLocale(kLanguageEnglish);
    const wchar_t* brushes[] = {L"",       L"Parallel", L"Crisscross", L"Vanishing Point",
                                L"Radial", L"Circle",   L"Curve",      L"3D Perspective"};
    for (int brush = 0; brush < 8; ++brush) EXPECT_EQ(AlignBrushCaption(brush), brushes[brush]) << brush;
    EXPECT_EQ(AlignBrushCaption(8), L"");
    const wchar_t* shapes[] = {L"", L"Grid", L"Ruler (cm)", L"Ruler (mm)"};
    for (int shape = 0; shape < 4; ++shape) EXPECT_EQ(AlignShapeCaption(shape), shapes[shape]) << shape;
    // The language outlives this test, as the caption functions take an index alone. The checks
    // above use EXPECT, which does not leave the test, so this runs after a mismatch too.
    SetSLocale(kLanguageJapanese);
}

} // namespace
} // namespace kiln
