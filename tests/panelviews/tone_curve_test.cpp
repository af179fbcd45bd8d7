/*
 * Tests tone curves at two depths: CToneCurveData, which turns a point list into a path and a
 * 256-entry table, and CToneCurve, the editor that changes the points of its active curve by
 * mouse. A press finds a vertex or a place on the line, moves drag the point under its neighbours'
 * limits, and the table follows. The editor holds four curves, index 0 being the master that can
 * be copied to the other three. The last test reads pixels of the drawn editor, where row 255 -
 * value shows a level.
 */
#include "core/panelviews/tone_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kiln::tone_curve_test {
namespace {

constexpr TBpp32 kBlack = Bpp32(0xFF000000);
constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);

// The table and the path are derived from the points, so UpdateCurve has to follow the assignment;
// without it the curve would still describe the old points.
CToneCurveData CurveThrough(CPointList points) {
    CToneCurveData curve;
    curve.Points() = std::move(points);
    curve.UpdateCurve();
    return curve;
}

// An editor whose active curve runs through the points.
CToneCurve EditorThrough(const CPointList& points) {
    // Init comes first and the curve is replaced afterwards, so that the points given here are the
    // ones the editor works on.
    CToneCurve editor;
    editor.Init();
    editor.Data(0) = CurveThrough(points);
    return editor;
}

TEST(ToneCurveData, AFreshCurveIsTheIdentityOnAStraightDiagonal) {
    const CToneCurveData curve;
    for (int i = 0; i < 256; ++i) EXPECT_EQ(curve.Curve(i), i);
    // Indexes outside 0 to 255 read as 0 and are not held to the nearest entry.
    EXPECT_EQ(curve.Curve(256), 0.0);
    EXPECT_EQ(curve.Curve(-1), 0.0);
    int segment = -1;
    double t = -1;
    // (100, 103) is 3 / sqrt(2), about 2.1, from the diagonal and counts as on it. Segment and t
    // lead back through GetPos to the nearest point of the line, (101.5, 101.5), not to the
    // position asked about.
    EXPECT_TRUE(curve.OnLine(100, 103, &segment, &t));
    EXPECT_EQ(segment, 0);
    double x = 0, y = 0;
    curve.Path().GetPos(segment, t, &x, &y);
    EXPECT_NEAR(x, 101.5, 0.5);
    EXPECT_NEAR(y, 101.5, 0.5);
    EXPECT_FALSE(curve.OnLine(100, 111, &segment, &t)) << "about 7.8 away from the diagonal";
    int vertex = -1;
    // A vertex is hit from a small distance too: this position is 5 and 3 away from (255, 255),
    // which has index 1.
    EXPECT_TRUE(curve.OnVertex(250, 252, &vertex));
    EXPECT_EQ(vertex, 1);
    EXPECT_FALSE(curve.OnVertex(128, 128, &vertex));
}

TEST(ToneCurveData, ARaisedMiddleKeepsEachEntrysHighestSample) {
    const CToneCurveData curve = CurveThrough({{0, 0}, {128, 200}, {255, 255}});
    // An entry keeps the highest of the samples that fall into it, so entry 128 may lie a little
    // above the point's 200. Hence the one-sided bounds here and below.
    EXPECT_GE(curve.Curve(128), 200);
    EXPECT_LT(curve.Curve(128), 203) << "only samples up to 128.4 reach entry 128";
    EXPECT_GE(curve.Curve(255), 255);
    EXPECT_GE(curve.Curve(0), 0);
    EXPECT_LT(curve.Curve(0), 2) << "only samples up to 0.4 reach entry 0";
    for (int i = 1; i < 256; ++i) {
        EXPECT_GE(curve.Curve(i), curve.Curve(i - 1)) << "rising points give a rising curve, at " << i;
        EXPECT_LT(curve.Curve(i) - curve.Curve(i - 1), 4) << "no gap in the samples at " << i;
    }
    EXPECT_GT(curve.Curve(64), 64) << "bent upward, not the diagonal";
}

TEST(ToneCurveData, LevelsOutsideTheEndPointsAreFlat) {
    const CToneCurveData left = CurveThrough({{40, 30}, {255, 255}});
    // The loop ends before 40 because entry 40 belongs to the curve itself and may hold a sample
    // above 30. For the same reason the loop on the right starts at 201.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(left.Curve(i), 30) << i;
    EXPECT_GT(left.Curve(41), 30);

    const CToneCurveData right = CurveThrough({{0, 0}, {200, 220}});
    EXPECT_GE(right.Curve(200), 220);
    for (int i = 201; i < 256; ++i) EXPECT_EQ(right.Curve(i), 220) << i;
    EXPECT_LT(right.Curve(199), 220);
}

TEST(ToneCurveData, AnOvershootingCurveIsLeftUnclamped) {
    // Climbing fast into (110, 255) the spline swings above the top before it settles.
    const CToneCurveData curve = CurveThrough({{0, 0}, {100, 200}, {110, 255}, {255, 255}});
    // Table values are doubles that can leave the range 0 to 255, so code that turns them into
    // bytes has to clamp them itself.
    EXPECT_GT(curve.Curve(130), 256);
    EXPECT_GE(curve.Curve(255), 255);
    EXPECT_LT(curve.Curve(99), 200);
}

TEST(ToneCurve, APressOnTheCurveAddsAPointBetweenItsNeighbours) {
    CToneCurve editor;
    editor.Init();
    // The press is about 1.4 from the diagonal, near enough to hit it. The new point takes the
    // pressed position (100, 102) and is not moved onto the line, and the same press already drags
    // it.
    editor.OnMouseDown(100, 102, ButtonLeft);
    EXPECT_TRUE(editor.Pressed());
    EXPECT_TRUE(editor.Dragging());
    EXPECT_EQ(editor.DragIndex(), 1);
    EXPECT_EQ(editor.Data(0).Points(), (CPointList{{0, 0}, {100, 102}, {255, 255}}));
    editor.OnMouseMove(100, 150, ButtonLeft);
    editor.OnMouseUp(100, 150, ButtonLeft);
    EXPECT_FALSE(editor.Pressed());
    EXPECT_FALSE(editor.Dragging());
    EXPECT_GE(editor.Data(0).Curve(100), 150);

    // On the second span of the bent curve the new point goes between points 1 and 2.
    const double y = editor.Data(0).Curve(200);
    // The height is read from the table so that the press meets the bent curve. A press and
    // release without a move is enough to leave the point in place.
    editor.OnMouseDown(200, y, ButtonLeft);
    editor.OnMouseUp(200, y, ButtonLeft);
    const CPointList& points = editor.Data(0).Points();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[2].x, 200);
    EXPECT_EQ(points[3], (CVector2<double>(255, 255)));

    // Away from the curve nothing changes, but the press is noted.
    editor.OnMouseDown(20, 200, ButtonLeft);
    // Pressed and Dragging are separate states: Pressed follows the button, Dragging needs a point
    // that was grabbed.
    EXPECT_TRUE(editor.Pressed());
    EXPECT_FALSE(editor.Dragging());
    EXPECT_EQ(editor.Data(0).Points().size(), 4u);
}

TEST(ToneCurve, ARightClickRemovesOnlyInnerPoints) {
    CToneCurve editor = EditorThrough({{0, 0}, {128, 128}, {200, 180}, {255, 255}});
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{255.0, 255.0}}) {
        editor.OnMouseDown(x, y, ButtonRight);
        editor.OnMouseUp(x, y, ButtonRight);
        EXPECT_EQ(editor.Data(0).Points().size(), 4u) << "the end point at " << x << " stays";
    }
    // The click is 3 and 2 away from (128, 128), so a near miss still removes that vertex.
    editor.OnMouseDown(131, 130, ButtonRight);
    editor.OnMouseUp(131, 130, ButtonRight);
    EXPECT_EQ(editor.Data(0).Points(), (CPointList{{0, 0}, {200, 180}, {255, 255}}));
    editor.OnMouseDown(60, editor.Data(0).Curve(60), ButtonRight);
    EXPECT_EQ(editor.Data(0).Points().size(), 3u) << "a right press on the curve adds nothing";
    EXPECT_FALSE(editor.Dragging());
}

TEST(ToneCurve, ADraggedPointKeepsBetweenItsNeighbours) {
    struct Case {
        double x, y;
        CVector2<double> expected;
    };
    // The two sides are not alike. A point dragged past the left neighbour stops on its x, 100,
    // while one that reaches or passes the right neighbour at 150 goes to 149. Short of that it is
    // left alone, so 149.7 stays and may be nearer than 1.
    const Case cases[] = {
        {90, 120, {100, 120}},  // left of the left neighbour
        {170, 120, {149, 120}}, // right of the right neighbour
        {130, 60, {130, 60}},   // free in between
        {150, 0, {149, 0}},     // onto the right neighbour
        {149.7, 0, {149.7, 0}}, // just short of it
        {100.2, 255, {100.2, 255}},
    };
    for (const Case& c : cases) {
        // A new editor for each case, so that the drag starts at (120, 120) between 100 and 150.
        CToneCurve editor = EditorThrough({{0, 0}, {100, 100}, {120, 120}, {150, 150}, {255, 255}});
        editor.OnMouseDown(120, 120, ButtonLeft);
        // Pressing on an existing vertex grabs it and inserts nothing; with another index the
        // checks below would look at the wrong point.
        ASSERT_EQ(editor.DragIndex(), 2);
        editor.OnMouseMove(c.x, c.y, ButtonLeft);
        EXPECT_EQ(editor.Data(0).Points()[2], c.expected) << c.x << ", " << c.y;
    }
}

TEST(ToneCurve, DraggedOutOfTheSquareAnInnerPointGoesAndAnEndPointStays) {
    CToneCurve editor = EditorThrough({{0, 0}, {128, 200}, {255, 255}});
    editor.OnMouseDown(128, 200, ButtonLeft);
    // Leaving the square removes the inner point during the move, not at the release, and ends the
    // drag. The curve needs its two end points, so those are held at the border instead.
    editor.OnMouseMove(128, 300, ButtonLeft);
    EXPECT_FALSE(editor.Dragging());
    EXPECT_EQ(editor.Data(0).Points(), (CPointList{{0, 0}, {255, 255}}));
    EXPECT_EQ(editor.Data(0).Curve(128), 128) << "back to the identity";
    editor.OnMouseMove(128, 200, ButtonLeft);
    EXPECT_EQ(editor.Data(0).Points().size(), 2u) << "the drag ended with the point";
    editor.OnMouseUp(128, 200, ButtonLeft);

    editor.OnMouseDown(255, 255, ButtonLeft);
    editor.OnMouseMove(255, 300, ButtonLeft);
    EXPECT_EQ(editor.Data(0).Points(), (CPointList{{0, 0}, {255, 255}}));
    // x is held to the left neighbour's 0 and y is taken as it is, so both points now share x 0.
    // Neighbours with equal x are a legal state.
    editor.OnMouseMove(-20, 240, ButtonLeft);
    EXPECT_EQ(editor.Data(0).Points().back(), (CVector2<double>(0, 240))) << "within its one neighbour";
    EXPECT_TRUE(editor.Dragging());
}

TEST(ToneCurve, AnyRunOfEditsKeepsThePointsOrderedInsideTheSquare) {
    CToneCurve editor;
    editor.Init();
    // A fixed seed makes each run repeat the same edits. The state wraps in unsigned arithmetic,
    // and next drops the low 8 bits because the low bits of such a generator repeat after short
    // periods.
    uint32_t state = 12345;
    auto next = [&](int range) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % uint32_t(range));
    };
    for (int press = 0; press < 400; ++press) {
        const CToneCurveData& curve = editor.Data(0);
        const int x = next(256);
        const TButtonType button = next(4) == 0 ? ButtonRight : ButtonLeft;
        // The press lies within 4 levels of the table's curve, so that many presses hit something.
        // The moves reach from -20 to 279 and therefore also leave the square on each side.
        editor.OnMouseDown(x, curve.Curve(x) + next(9) - 4, button);
        for (int move = 0; move < 3; ++move) editor.OnMouseMove(next(300) - 20, next(300) - 20, button);
        editor.OnMouseUp(0, 0, button);
        const CPointList& points = curve.Points();
        ASSERT_GE(points.size(), 2u);
        for (size_t i = 0; i < points.size(); ++i) {
            ASSERT_GE(points[i].x, 0);
            ASSERT_LE(points[i].x, 255);
            ASSERT_LE(points[i].y, 255);
            ASSERT_GE(points[i].y, 0);
            if (i > 0) {
                // Equal x is allowed, since a dragged point may stop exactly on its left
                // neighbour.
                ASSERT_GE(points[i].x, points[i - 1].x) << "press " << press;
            }
        }
    }
}

TEST(ToneCurve, ApplyToRGBCopiesTheMasterCurve) {
    CToneCurve editor = EditorThrough({{0, 20}, {90, 160}, {255, 240}});
    // Curve 2 is active and inverted, so a copy taken from the active curve instead of curve 0
    // would show. Three points give a path of two segments.
    editor.SetActiveCurve(2);
    editor.Data(2) = CurveThrough({{0, 255}, {255, 0}});
    editor.ApplyToRGB();
    for (int c = 1; c < 4; ++c) {
        EXPECT_EQ(editor.Data(c).Points(), editor.Data(0).Points());
        EXPECT_EQ(editor.Data(c).Curve(), editor.Data(0).Curve());
        EXPECT_EQ(editor.Data(c).Path().Count(), 2);
    }
    EXPECT_EQ(editor.ActiveCurve(), 2);
    // An index past the last curve is held to 3.
    editor.SetActiveCurve(7);
    EXPECT_EQ(editor.ActiveCurve(), 3);
}

TEST(ToneCurve, DrawShowsTheActiveCurveStrongAndItsPointsAsSquares) {
    CToneCurve editor;
    editor.Init();
    editor.Data(1) = CurveThrough({{0, 255}, {255, 0}}); // red, inverted
    editor.Data(0) = CurveThrough({{0, 0}, {128, 200}, {255, 255}});
    CImage32 image;
    editor.Draw(&image);
    ASSERT_EQ(image.width, 256);
    ASSERT_EQ(image.height, 256);

    const int row100 = int(255 - editor.Data(0).Curve(100));
    EXPECT_EQ(image.PixelGet(100, row100), kBlack) << "the active curve at full strength";
    const TBpp32 red = image.PixelGet(30, int(255 - editor.Data(1).Curve(30))); // inverted red, faint
    // An inactive curve is mixed in at about an eighth: on white, green and blue fall by 32 while
    // red stays 255. The grid line at column 128 has the same strength.
    EXPECT_EQ(red.r, 255);
    EXPECT_NEAR(red.g, 255 - 32, 1);
    EXPECT_EQ(red.g, red.b);
    const TBpp32 cross = image.PixelGet(128, 10);
    EXPECT_NEAR(cross.r, 255 - 32, 1);
    EXPECT_EQ(image.PixelGet(60, 10), kWhite);
    // Steep columns are joined: no white between a column's row and the next one's (the end
    // point's mark aside).
    for (int x = 1; x < 250; ++x) {
        // Both columns' rows are taken, and the whole stretch between them has to be dark. Faint
        // colour over black adds up to 32 to a channel, which is the limit allowed.
        const int a = int(255 - editor.Data(0).Curve(x - 1)), b = int(255 - editor.Data(0).Curve(x));
        for (int y = std::min(a, b); y <= std::max(a, b); ++y) {
            // Black, under at most the faint colour curves crossing it.
            const TBpp32 p = image.PixelGet(x, y);
            ASSERT_LE(std::max({p.r, p.g, p.b}), 32) << x << ", " << y;
        }
    }

    // The inner point (128, 200): a black 6 x 6 square at (125, 52).
    for (int y = 52; y < 58; ++y)
        for (int x = 125; x < 131; ++x) EXPECT_EQ(image.PixelGet(x, y), kBlack) << x << ", " << y;
    // Just outside the square, whose corner is the point's pixel less 3: column 128 - 3 is 125,
    // and row 255 - 200 - 3 is 52.
    EXPECT_EQ(image.PixelGet(124, 52), kWhite);
    EXPECT_EQ(image.PixelGet(127, 51), kWhite);
    // The end point (255, 255): its square clipped at the corner, a 2 x 2 white centre.
    EXPECT_EQ(image.PixelGet(254, 0), kWhite);
    // Unclipped, this square would span columns 252 to 257 and rows -3 to 2, with its white centre
    // at columns 254 and 255, rows -1 and 0. What is left is the part inside the image.
    EXPECT_EQ(image.PixelGet(255, 0), kWhite);
    EXPECT_EQ(image.PixelGet(252, 2), kBlack);
    EXPECT_EQ(image.PixelGet(253, 0), kBlack);
    // (0, 0) at the bottom left the same.
    EXPECT_EQ(image.PixelGet(0, 254), kWhite);
    EXPECT_EQ(image.PixelGet(0, 255), kWhite);
    EXPECT_EQ(image.PixelGet(2, 252), kBlack);
}

} // namespace
} // namespace kiln::tone_curve_test
