// The "bs_" functions: their names and order, the answers of the asking functions, and the
// shapes, pixels and strokes they draw on 32-, 8- and 1-bit layers in both script modes.
#include "base/test_files.h"
#include "brush/script_target.h"
#include "core/brush/brush_script_library.h"
#include "core/geometry/polygon_fill.h"
#include "core/geometry/shape.h"
#include "core/image/fill_circle.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiln {
namespace {

// The pixel of any depth as "painted": alpha on 32-bit, ink on 8-bit, 255 for a set bit.
int Painted(CBrushTarget& t, int x, int y) {
    // Any depth other than 32 and 8 is read from the 1-bit layer. Scaling its set bit to 255 lets
    // one expected value serve all depths.
    if (t.depth == 32) return t.layer32.PixelGet(x, y).a;
    if (t.depth == 8) return t.layer8.PixelGet(x, y).v;
    return t.layer1.PixelGet(x, y).v ? 255 : 0;
}

// The table is compared index by index, so a function renamed, moved or inserted fails here, even
// if scripts could still call it.
TEST(BrushScriptLibrary, SixtyFunctionsInTheirOrder) {
    const char* const names[] = {"bs_param1",
                                 "bs_param2",
                                 "bs_param3",
                                 "bs_param4",
                                 "bs_param5",
                                 "bs_param6",
                                 "bs_param7",
                                 "bs_param8",
                                 "bs_param9",
                                 "bs_param10",
                                 "bs_setmode",
                                 "bs_preview",
                                 "bs_lang",
                                 "bs_canvas_width",
                                 "bs_canvas_height",
                                 "bs_canvas_dpi",
                                 "bs_canvas_angle",
                                 "bs_width",
                                 "bs_width_max",
                                 "bs_width_min",
                                 "bs_opaque",
                                 "bs_opacity",
                                 "bs_distance",
                                 "bs_grand",
                                 "bs_atan",
                                 "bs_rotate",
                                 "bs_ms",
                                 "bs_count",
                                 "bs_base",
                                 "bs_fore",
                                 "bs_bg",
                                 "bs_forebg",
                                 "bs_pixel_get",
                                 "bs_pixel_get_alpha",
                                 "bs_pixel_set",
                                 "bs_rect",
                                 "bs_ellipse",
                                 "bs_air",
                                 "bs_dir",
                                 "bs_normal",
                                 "bs_polygon",
                                 "bs_polygon_move",
                                 "bs_polygon_move_center",
                                 "bs_polygon_rotate",
                                 "bs_polygon_mul",
                                 "bs_polygon_region",
                                 "bs_polygon_clear",
                                 "bs_bezier_begin",
                                 "bs_bezier_m",
                                 "bs_bezier_c",
                                 "bs_bezier_v",
                                 "bs_bezier_y",
                                 "bs_bezier_l",
                                 "bs_bezier_move",
                                 "bs_bezier_move_center",
                                 "bs_bezier_rotate",
                                 "bs_bezier_mul",
                                 "bs_bezier_region",
                                 "bs_bezier_clear",
                                 "bs_fill"};
    // A function added to the table without a name in this list stops the build instead of going
    // unchecked.
    static_assert(std::size(names) == kBrushScriptFunctionCount);
    CScriptTarget t(32, 16, 16);
    t.Attach();
    for (int i = 0; i < kBrushScriptFunctionCount; ++i) {
        EXPECT_STREQ(kBrushScriptFunctions[i].name, names[i]);
        // The table entry alone doesn't prove that a script can reach the function, so Lua is
        // asked for the global of that name too.
        EXPECT_TRUE(t.Run(std::string("assert(type(") + names[i] + ") == 'function')")) << names[i];
    }
}

TEST(BrushScriptLibrary, AnswersOfTheAskingFunctions) {
    CScriptTarget t(32, 64, 64);
    // The offset is there for bs_base further down, which answers relative to it.
    t.renderer.SetMaskOffset(100, 50);
    t.Attach();
    t.renderer.Prog().progColor = Bpp32(0xff102030u);
    t.renderer.Prog().progColorBG = Bpp32(0xffa0b0c0u);
    // Distinct values show which slot is read: names count from 1 and slots from 0, so bs_param4
    // reads slot 3 and gives 33.
    for (int i = 0; i < 10; ++i) t.renderer.Prog().progParam[i] = i * 11;
    CMangaBrush::SetBrushScriptMode(0);
    // Each entry is a Lua chunk that checks itself with assert. The centre is the mean of the
    // vertices: (0, 0), (4, 0), (2, 6) give (2, 2), so the region starts at (-2, -2), where the
    // middle of the bounding box would give y -3. The region of a path includes its control
    // points, so x 1 to 9 gives width 8 and y -3 to 4 gives height 7. An empty polygon answers
    // width and height -1. For bs_grand, the mean of 2000 draws with deviation 1 strays by about
    // 0.02, so 0.2 leaves ample room.
    const char* const cases[] = {
        "local x, y = bs_rotate(1, 0, math.pi / 2) assert(math.abs(x) < 1e-12 and math.abs(y - 1) < 1e-12)",
        "assert(bs_atan(0, 0) == 0 and bs_atan(0, 2) == math.pi / 2 and bs_atan(0, -2) == -math.pi / 2)",
        "assert(bs_distance(3, 4) == 5)",
        // Arguments are read from the end; missing ones are 0.
        "assert(bs_distance(99, 3, 4) == 5 and bs_distance() == 0)",
        "local r, g, b = bs_forebg(0) assert(r == 0xa0 and g == 0xb0 and b == 0xc0)",
        "local r, g, b = bs_forebg(1) assert(r == 0x10 and g == 0x20 and b == 0x30)",
        "local r, g, b = bs_fore() assert(r == 0x10 and g == 0x20 and b == 0x30)",
        "bs_polygon(1, 2) bs_polygon(4, 0) local x, y, w, h = bs_polygon_region() bs_polygon_clear()"
        " assert(x == 1 and y == 0 and w == 3 and h == 2)",
        "local x, y, w, h = bs_polygon_region() assert(x == 0 and y == 0 and w == -1 and h == -1)",
        "bs_polygon(0, 0) bs_polygon(4, 0) bs_polygon(2, 6) bs_polygon_move_center()"
        " local x, y = bs_polygon_region() bs_polygon_clear() assert(x == -2 and y == -2)",
        "bs_bezier_begin(1, 1) bs_bezier_c(5, -3, 9, 4, 2, 2) local x, y, w, h = bs_bezier_region() "
        "bs_bezier_clear()"
        " assert(x == 1 and y == -3 and w == 8 and h == 7)",
        "assert(bs_lang() == 'en')",
        "assert(bs_base() == -1)",
        "bs_setmode(2) assert(select('#', bs_setmode(1)) == 0)",
        "assert(bs_param1() == 0 and bs_param4() == 33 and bs_param10() == 99)",
        "assert(bs_width() == 1 and bs_width_max() == 1 and bs_width_min() == 0.5 and bs_opacity() == "
        "bs_opaque())",
        "assert(bs_preview() == false and bs_canvas_dpi() == 600 and type(bs_ms()) == 'number')",
        "local sum = 0 for i = 1, 2000 do sum = sum + bs_grand(10, 1) end assert(math.abs(sum / 2000 - 10) < "
        "0.2)",
    };
    // The chunks share one renderer and run in order. The one that expects an empty polygon relies
    // on the chunk before it having cleared its vertices.
    for (const char* c : cases) EXPECT_TRUE(t.Run(c)) << c << "\n" << t.error;
    // The chunk with bs_setmode set 2 and then 1. The mode is static, so the last value is still
    // in force after the chunk has ended.
    EXPECT_EQ(CMangaBrush::BrushScriptMode(), 1);

    CBrushScript::SetLang("ja");
    // The mark less the mask offset of (100, 50) is (10, 10), the answer expected below. Before a
    // mark was set, bs_base gave -1.
    t.renderer.SetProgMark(110, 60);
    EXPECT_TRUE(t.Run("assert(bs_lang() == 'ja') local x, y = bs_base() assert(x == 10 and y == 10)"))
        << t.error;
    // Language and script mode are static, so both are put back for the tests that follow.
    CBrushScript::SetLang("");
    CMangaBrush::SetBrushScriptMode(0);
}

TEST(BrushScriptLibrary, FillDrawsPolygonAndPathAndEmptiesBoth) {
    CScriptTarget t(32, 64, 64);
    t.Attach();
    EXPECT_TRUE(t.Run("bs_polygon(2, 2) bs_polygon(10, 2) bs_polygon(10, 10) bs_polygon(2, 10)"
                      " bs_bezier_begin(30, 30) bs_bezier_l(40, 30) bs_bezier_l(40, 40) bs_bezier_l(30, 40)"
                      " bs_fill(0, 0, 0, 255)"))
        << t.error;
    // One bs_fill draws both shapes: (6, 6) lies in the polygon and (35, 35) in the path. The
    // pixel at (20, 20) lies between them and stays empty, so the two were not joined into one
    // outline.
    EXPECT_EQ(t.layer32.PixelGet(6, 6), kBlack);
    EXPECT_EQ(t.layer32.PixelGet(35, 35), kBlack);
    EXPECT_EQ(t.layer32.PixelGet(20, 20).a, 0);
    // A shape left over here would be drawn again by the next bs_fill.
    EXPECT_TRUE(t.renderer.Prog().polygon.empty());
    EXPECT_EQ(t.renderer.Prog().bezier.Count(), 0);
    // A path of two parts is filled as one shape, even-odd: a square with a square hole.
    EXPECT_TRUE(t.Run("bs_bezier_begin(0, 40) bs_bezier_l(20, 40) bs_bezier_l(20, 60) bs_bezier_l(0, 60)"
                      " bs_bezier_m(5, 45) bs_bezier_l(15, 45) bs_bezier_l(15, 55) bs_bezier_l(5, 55)"
                      " bs_fill(0, 0, 0, 255)"))
        << t.error;
    // The outer square spans x 0 to 20 and the hole x 5 to 15, so (2, 50) is in the ring. A line
    // from (10, 50) outwards crosses two edges, an even number, so that point counts as outside.
    EXPECT_EQ(t.layer32.PixelGet(2, 50), kBlack);
    EXPECT_EQ(t.layer32.PixelGet(10, 50).a, 0);
}

TEST(BrushScriptLibrary, RectColourIsTakenModulo256) {
    CScriptTarget t(32, 32, 32);
    t.Attach();
    EXPECT_TRUE(t.Run("bs_rect(4, 4, 8, 8, 300, 0, 0, 255)")) << t.error;
    // 300 less 256 is 44, or 0x2c; a clamped red would have been 0xff.
    EXPECT_EQ(t.layer32.PixelGet(6, 6), Bpp32(0xff2c0000u)); // red 44
    // The rectangle starts at 4 and is 8 wide, so it covers 4 to 11, and 12 is the first pixel
    // outside.
    EXPECT_EQ(t.layer32.PixelGet(12, 12).a, 0);
}

TEST(BrushScriptLibrary, EllipseOfEqualSidesIsADiscElseAPolygon) {
    // Height 10 equals the width the script passes and must take the disc path; 11 must take the
    // polygon path. The expected image is drawn straight through the renderer, the other one by
    // the script.
    for (double h : {10.0, 11.0}) {
        CScriptTarget t(32, 64, 64), expected(32, 64, 64);
        expected.Bind();
        if (h == 10.0) {
            // The script passes the full width of 10, while the circle takes a radius, so 5.
            expected.renderer.ProgCircle(30, 30, 5, kBlack, 255, true, 1.0);
        } else {
            CShape shape;
            shape.Ellipse(30, 30, 10, h, 0);
            expected.renderer.ProgPolygon(shape.vertex, kBlack, 255);
        }
        t.Attach();
        // std::to_string writes six decimals, which is exact for 10 and 11, so both images are
        // drawn from the same number.
        EXPECT_TRUE(t.Run("bs_ellipse(30, 30, 10, " + std::to_string(h) + ", 0, 0, 0, 0, 255)")) << t.error;
        // The shapes reach at most 5.5 from the centre at (30, 30), so 20 to 41 takes in the whole
        // rim with room to spare. The rim is where a disc and a polygon would differ.
        for (int y = 20; y < 42; ++y)
            for (int x = 20; x < 42; ++x)
                ASSERT_EQ(t.layer32.PixelGet(x, y), expected.layer32.PixelGet(x, y))
                    << h << " " << x << "," << y;
        // Two blank images would also be equal, so the centre must really be painted.
        EXPECT_EQ(t.layer32.PixelGet(30, 30), kBlack);
    }
}

TEST(BrushScriptLibrary, CoverageModeOverlapKeepsTheShapesLevel) {
    for (int depth : {32, 8}) {
        CScriptTarget t(depth, 64, 64);
        t.Attach();
        EXPECT_TRUE(t.Run("bs_setmode(1)"
                          " bs_polygon(10, 10) bs_polygon(40, 10) bs_polygon(40, 40) bs_polygon(10, 40) "
                          "bs_fill(0, 0, 0, 128)"
                          " bs_polygon(20, 20) bs_polygon(50, 20) bs_polygon(50, 50) bs_polygon(20, 50) "
                          "bs_fill(0, 0, 0, 128)"))
            << t.error;
        // The squares overlap from 20 to 40. The overlap at (30, 30) holds the same 128 as (15,
        // 15), which only the first square covers, so coverage is neither summed nor blended
        // twice; blending 128 over 128 would come to about 192.
        EXPECT_EQ(t.density.density8.PixelGet(30, 30).v, 128) << depth;
        EXPECT_EQ(t.density.density8.PixelGet(15, 15).v, 128) << depth;
        // Coverage mode leaves the layer to the blend.
        EXPECT_EQ(Painted(t, 30, 30), 0) << depth;
        // The rectangle takes in the whole layer, so the blend brings all the collected coverage
        // to it in one go. Only after this step can the layer show the shape.
        NRECT r(0, 0, 64, 64);
        if (depth == 32) t.renderer.UpdateBlt32(&t.brush, &t.info, &r);
        if (depth == 8) t.renderer.UpdateBlt8(&t.brush, &t.info, &r);
        EXPECT_EQ(Painted(t, 30, 30), 128) << depth;
    }
    // The script switched the static mode to 1, which would change how later tests draw.
    CMangaBrush::SetBrushScriptMode(0);
}

TEST(BrushScriptLibrary, PixelSetRules) {
    // Erasing clears a pixel whatever the alpha.
    CScriptTarget e(32, 16, 16);
    // The layer starts as opaque green, so an erased pixel stands out from an untouched one, and
    // so would the red passed by the script if it were painted.
    e.layer32.Fill(Bpp32(0xff00ff00u));
    e.renderer.SetErase(true);
    e.Attach();
    EXPECT_TRUE(e.Run("bs_pixel_set(3, 3, 255, 0, 0, 1)")) << e.error;
    EXPECT_EQ(e.layer32.PixelGet(3, 3), Bpp32(0));
    EXPECT_EQ(e.layer32.PixelGet(4, 3), Bpp32(0xff00ff00u));

    // A mask of 128 halves the alpha; outside the mask nothing changes.
    CScriptTarget m(32, 16, 16);
    m.useMask = true;
    // Only this pixel of the mask is given a value; (5, 5) is left out and has to stay empty.
    m.mask.PixelSet(3, 3, TBpp8{128});
    m.Attach();
    EXPECT_TRUE(m.Run("bs_pixel_set(3, 3, 255, 0, 0, 255) bs_pixel_set(5, 5, 255, 0, 0, 255)")) << m.error;
    // 255 times 128 over 255 is 128, or 0x80. The mask lowers the alpha alone and the red stays at
    // 0xff.
    EXPECT_EQ(m.layer32.PixelGet(3, 3), Bpp32(0x80ff0000u));
    EXPECT_EQ(m.layer32.PixelGet(5, 5).a, 0);

    // The other depths, read back through bs_pixel_get.
    CScriptTarget g(8, 16, 16);
    g.Attach();
    // Black with full alpha becomes full ink, read back as r 0 and alpha 255. A pixel outside the
    // layer, here x -1, reads as white instead of raising an error.
    EXPECT_TRUE(g.Run("bs_pixel_set(2, 2, 0, 0, 0, 255) local r, g, b, a = bs_pixel_get(2, 2)"
                      " assert(r == 0 and a == 255 and bs_pixel_get_alpha(2, 2) == 255)"
                      " r = bs_pixel_get(-1, 2) assert(r == 255)"))
        << g.error;
    CScriptTarget b(1, 16, 16);
    b.Attach();
    // One bit has no room for partial alpha: black with alpha 7 already sets it, and white clears
    // it again.
    EXPECT_TRUE(b.Run("bs_pixel_set(2, 2, 0, 0, 0, 7) local r = bs_pixel_get(2, 2) assert(r == 0)"
                      " bs_pixel_set(2, 2, 255, 255, 255, 255) r = bs_pixel_get(2, 2) assert(r == 255)"))
        << b.error;
}

TEST(BrushScriptLibrary, CircleSubPixelScaleFollowsTheRadius) {
    // In coverage mode the disc goes to the coverage buffer as the circle fill draws it with
    // the chosen scale; a neighbouring scale gives different rim pixels.
    struct Case {
        double r;
        // The scale is the subSamples value handed to the circle fill. The smaller the disc, the
        // finer it is: 9 at radius 1.5, 5 at 4 and 4 at 20.
        int scale;
    } const cases[] = {{1.5, 9}, {4, 5}, {20, 4}};
    for (const Case& c : cases) {
        CScriptTarget t(32, 64, 64);
        t.Attach();
        CMangaBrush::SetBrushScriptMode(1);
        // The centre lies off the pixel grid, so the rim pixels are covered unevenly and their
        // values depend on the number of samples.
        t.renderer.ProgCircle(30.3, 30.6, c.r, kBlack, 255, true, 1.0);
        // The expected scale has to match and the next one has to differ. If both matched, the
        // comparison could not tell which scale was used.
        for (int scale : {c.scale, c.scale + 1}) {
            CImageTile8 own;
            own.Resize(64, 64);
            CCircleInfo<TBpp8> info;
            info.color = TBpp8{255};
            info.maxMode = true;
            info.subSamples = scale;
            FillCircleAA8(&own, nullptr, 0, 0, 30.3, 30.6, c.r, &info);
            // All 64 by 64 pixels are compared, so a stray pixel outside the disc counts as a
            // difference too.
            bool same = true;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    same = same && own.PixelGet(x, y) == t.density.density8.PixelGet(x, y);
            EXPECT_EQ(same, scale == c.scale) << c.r << " " << scale;
        }
    }
    // Later tests rely on the static mode being 0 unless they set it themselves.
    CMangaBrush::SetBrushScriptMode(0);
}

TEST(BrushScriptLibrary, ShapesThroughMaskAndErase) {
    for (int depth : {32, 8, 1}) {
        CScriptTarget t(depth, 100, 40);
        t.useMask = true;
        // The mask opens x 0 to 49. Both shapes below run from x 30 to 70 and so cross its edge.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) t.mask.PixelSet(x, y, TBpp8{255});
        t.Attach();
        EXPECT_TRUE(t.Run("bs_rect(30, 10, 40, 10, 0, 0, 0, 255)"
                          " bs_polygon(30, 25) bs_polygon(70, 25) bs_polygon(70, 35) bs_polygon(30, 35) "
                          "bs_fill(0, 0, 0, 255)"))
            << t.error;
        // Row 15 runs through the rectangle and row 30 through the polygon. At x 40 both are
        // inside the mask; at x 60 they are still inside the shape but masked out.
        for (int y : {15, 30}) {
            EXPECT_EQ(Painted(t, 40, y), 255) << depth << " " << y;
            EXPECT_EQ(Painted(t, 60, y), 0) << depth << " " << y;
        }
        // Erasing takes the shapes away again.
        t.renderer.SetErase(true);
        // The rectangle covers the whole layer, and black with full alpha must now remove what the
        // first chunk painted, on each of the three depths.
        EXPECT_TRUE(t.Run("bs_rect(0, 0, 100, 40, 0, 0, 0, 255)")) << t.error;
        EXPECT_EQ(Painted(t, 40, 15), 0) << depth;
    }
}

TEST(BrushScriptLibrary, PolygonStrokesOnEveryDepthAndMode) {
    struct Case {
        int depth;
        int mode;
    } const cases[] = {{32, 0}, {32, 1}, {8, 0}, {8, 1}, {1, 0}};
    for (const Case& c : cases) {
        CScriptTarget t(c.depth, 100, 60, L"polygon_dab.bs");
        // The script takes its mode from this property; the check of BrushScriptMode after the
        // stroke shows that it arrived.
        t.brush.property.values[0] = c.mode;
        // The last point comes twice, so the stroke also has to cope with a final step of zero
        // length.
        const NRECT changed = t.Draw({{20, 30}, {50, 30}, {80, 30}, {80, 30}});
        EXPECT_EQ(t.renderer.ErrorText(), "");
        EXPECT_EQ(CMangaBrush::BrushScriptMode(), c.mode);
        // A band of the brush's width along the stroke.
        for (int x : {22, 50, 78}) {
            EXPECT_EQ(Painted(t, x, 30), 255) << c.depth << "/" << c.mode << " x " << x;
            // Row 27 is three above the stroke's line and still in the band, while row 20 below is
            // ten above it and has to stay empty.
            EXPECT_EQ(Painted(t, x, 27), 255) << c.depth << "/" << c.mode << " x " << x;
        }
        EXPECT_EQ(Painted(t, 50, 20), 0) << c.depth << "/" << c.mode;
        // The returned rectangle must contain this core of the band. It may be larger, but a
        // smaller one would leave painted pixels outside the area reported as changed.
        EXPECT_TRUE(changed.Inside(NRECT(20, 28, 60, 4))) << c.depth << "/" << c.mode;
    }
    CMangaBrush::SetBrushScriptMode(0);
}

TEST(BrushScriptLibrary, FarApartCoverageIsBlendedCellByCell) {
    for (int apart : {2000, 500}) {
        // The width of 2200 leaves room for the second dab at the larger distance, which is
        // checked at x 2021.
        CScriptTarget t(32, 2200, 130, L"two_cells.bs");
        t.brush.property.values[0] = apart;
        // A pixel between the cells that a restore would take back: present in the layer, not
        // in its pre-stroke copy.
        const int between = 20 + apart / 2;
        t.layer32.PixelSet(between, 60, Bpp32(0xffff0000u));
        t.Draw(DabsAlongLine(3, 60));
        EXPECT_EQ(t.layer32.PixelGet(21, 61), kBlack) << apart;
        EXPECT_EQ(t.layer32.PixelGet(21 + apart, 61), kBlack) << apart;
        // At 500 one restore spans both dabs and takes the red pixel at x 270 back to the empty
        // copy. At 2000 the dabs are blended apart, so the pixel at x 1020 is never touched and
        // keeps its 255.
        EXPECT_EQ(t.layer32.PixelGet(between, 60).a, apart == 500 ? 0 : 255) << apart;
    }
    CMangaBrush::SetBrushScriptMode(0);
}

TEST(BrushScriptLibrary, WildNumbersAreClampedBeforeTheyBecomeIntegers) {
    // Any undefined conversion would stop the sanitized build here.
    const char* const cases[] = {
        "bs_rect(0/0, 1e300, math.huge, -math.huge, 0/0, 1e300, -1e300, 0/0)",
        "bs_rect(-2^31, -2^31, 2^32, 2^32, 0, 0, 0, 255)",
        "bs_pixel_set(1e300, -1e300, 0/0, math.huge, 1e300, 255)",
        "bs_pixel_set(0/0, 0/0, 0, 0, 0, 0/0) bs_pixel_get(1e300, 0/0) bs_pixel_get_alpha(-math.huge, 0)",
        "bs_ellipse(0/0, 1e300, math.huge, math.huge, 0/0, 1e300, 0, 0, 255)",
        "bs_ellipse(10, 10, 1e300, 5, 0/0, 0, 0, 0, 255)",
        "bs_ellipse(10, 10, 30, 20, 1e300, 0, 0, 0, 255)",
        "bs_air(0/0, 10, 1e300, 0/0, 0, 0, 0, 255) bs_air(10, 10, 8, 0/0, 0, 0, 0, 255)",
        "bs_forebg(0/0) bs_forebg(1e300) bs_forebg(-math.huge)",
        "bs_setmode(0/0) bs_setmode(1e300)",
        "bs_polygon(0/0, 1e300) bs_polygon(-math.huge, 5) bs_polygon(3, 0/0) bs_fill(0, 0, 0, 255)",
        "bs_polygon(1, 1) bs_polygon(9, 1) bs_polygon(5, 9) bs_polygon_mul(1e300, 1e300) "
        "bs_polygon_mul(1e300, 0)"
        " bs_polygon_rotate(0/0) bs_fill(1e300, 0/0, -1, 255)",
        "bs_bezier_begin(0/0, 1e300) bs_bezier_c(1, 2, math.huge, 4, 5, 6) bs_bezier_l(1e300, 1e300)"
        " bs_bezier_mul(1e300, 1e300) bs_fill(0, 0, 0, 255)",
    };
    // Depths and modes draw through different code, so each combination gets the full list.
    for (int depth : {32, 8, 1})
        for (int mode : {0, 1}) {
            CScriptTarget t(depth, 64, 64);
            t.Attach();
            CMangaBrush::SetBrushScriptMode(mode);
            for (const char* c : cases) {
                // A chunk that ends in an error before its bs_fill leaves its vertices behind, and
                // they would become part of the next chunk's shape.
                t.renderer.Prog().polygon.clear();
                // The answer is not checked, because a chunk may well end in an ordinary error.
                // What it may not do is run into the budget, as a huge shape filled without
                // clipping could; the next line looks for that text.
                t.Run(c);
                EXPECT_EQ(t.error.find("stopped"), std::string::npos) << c << " " << t.error;
            }
        }
    CMangaBrush::SetBrushScriptMode(0);

    // Declarations that answer with wild numbers.
    test::TempFolder folder;
    test::WriteText(folder / "wild.bs", "function param1() return 'n', 0/0, 1e300, -math.huge end\n"
                                        "function default_size() return 0/0, 0/0 end\nfunction main() end\n");
    CBrushInfo brush;
    brush.SetProgram();
    // A name with a separator is used as given, so this test needs no script root.
    brush.scriptFile = (folder / "wild.bs").wstring();
    EXPECT_EQ(CBrushScript::SetParam(&brush, true), "");
    // NaN counts as 0, 1e300 is cut to 100 and minus infinity to 0. Put in order, 0, 0, 100 give
    // the minimum, the value and the maximum.
    EXPECT_EQ(brush.property.minimums[0], 0);
    EXPECT_EQ(brush.property.maximums[0], 100);
    EXPECT_EQ(brush.property.values[0], 0);
    // A NaN size ends at 0.1, so the brush never gets a size of zero or NaN from a script; the
    // ratio falls to 0 in the same way.
    EXPECT_EQ(brush.size, 0.1);
    EXPECT_EQ(brush.minRatio, 0.0);
}

TEST(BrushScriptLibrary, ShapesUnderConstructionAreCapped) {
    CScriptTarget t(32, 64, 64);
    t.Attach();
    // 70000 vertices are more than the cap of 65536, so the loop is ended by an error from
    // bs_polygon.
    EXPECT_FALSE(t.Run("for i = 1, 70000 do bs_polygon(i, i) end"));
    EXPECT_NE(t.error.find("the polygon holds 65536 vertices"), std::string::npos) << t.error;
    // The vertex that hit the cap was not added, and those before it stay: the error doesn't empty
    // the polygon.
    EXPECT_EQ(t.renderer.Prog().polygon.size(), kScriptMaxVertices);
    // After a clear there is room again, and the same Lua state still runs chunks after the error.
    EXPECT_TRUE(t.Run("bs_polygon_clear() bs_polygon(1, 1)")) << t.error;
    // The path has its own cap, counted in segments: 5000 lines are more than 4096.
    EXPECT_FALSE(t.Run("bs_bezier_begin(0, 0) for i = 1, 5000 do bs_bezier_l(i, 0) end"));
    EXPECT_NE(t.error.find("4096 segments"), std::string::npos) << t.error;
    // Few segments, but each would flatten into thousands of vertices.
    EXPECT_FALSE(t.Run("bs_bezier_begin(0, 0) for i = 1, 40 do bs_bezier_c(1e7, 0, -1e7, 1e7, 0, 1e7) end"
                       " bs_fill(0, 0, 0, 255)"));
    // 40 curves are far below the segment cap, so this error comes from bs_fill, when the curves
    // are flattened: about 1640 vertices for each are enough to pass 65536. It also shows that
    // bs_bezier_begin dropped the full path of the chunk before.
    EXPECT_NE(t.error.find("more than 65536 vertices"), std::string::npos) << t.error;
    // Even a refused fill empties the path, so a script that tries again doesn't meet the same
    // oversized shape.
    EXPECT_EQ(t.renderer.Prog().bezier.Count(), 0);
}

} // namespace
} // namespace kiln
