/*
 * Checks that changes to a page's geometry (trim, resize, resample, quarter turns, mirrors) carry
 * along what lies on the page: layer pixels and offsets, selections, guides, materials, text and
 * vector objects. The tests build a small stack with BuildStack, set single pixels or points as
 * markers, run the operation and look for the markers where arithmetic by hand puts them.
 * TurnPixel holds that arithmetic for the five kinds of turn, apart from the engine's own code.
 * Other tests check that a failed operation changes nothing, that sizes stay within the page limit
 * and that a turn followed by its inverse restores the page.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "tests/allocator_may_fail.h"
#include "tests/engine/page_builder.h"
#include "tests/engine/test_fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace kiln {
namespace {

using test::BuildStack;

// Layer(i) follows the order of the entries given to BuildStack, starting at 0 for the lowest.
// Several tests hold a reference to a layer, a vector object or a composite across an operation,
// so they rely on the page changing these objects in place.
struct PageGeometry : ::testing::Test {
    CMangaLayer& Layer(int i) { return *page.LayerAt(i); }
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(PageGeometry, TrimOffsetPlacesTheNewCanvasAtTheAnchor) {
    BuildStack(page, {}, 1000, 800);
    struct Case {
        int w, h, anchor, x, y;
    };
    // Anchors count along the rows of a 3 x 3 grid: 0 is top left, 2 top right, 4 the centre, 8
    // bottom right. The result is the new canvas's corner on the old page, so it is negative when
    // the page grows: 1000 - 1200 = -200. In the centre each size is halved by itself, 1000/2 -
    // 999/2 = 500 - 499 = 1, where halving the difference in whole numbers would give 0.
    for (const Case c : {Case{1001, 801, 4, 0, 0}, Case{999, 799, 4, 1, 1}, Case{1200, 1000, 8, -200, -200},
                         Case{500, 400, 0, 0, 0}, Case{500, 400, 2, 500, 0}, Case{500, 400, 7, 250, 400}}) {
        int x = 77, y = 77;
        page.TrimOffset(c.w, c.h, c.anchor, &x, &y);
        EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << c.w << " x " << c.h << " at " << c.anchor;
    }
    int x = 77, y = 77;
    // Anchor 9 lies outside the grid, and both outputs must keep the values the caller put in.
    page.TrimOffset(10, 10, 9, &x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(77, 77));
}

TEST_F(PageGeometry, AResampleThatRunsOutOfMemoryLeavesThePageAsItWas) {
    // The layer reaching far past a 1 x 1 page would need a cell table of petabytes at 32760
    // times the size.
    BuildStack(page, {{Layer8bpp, 0}, {Layer32bpp, 1}}, 1, 1);
    Layer(0).SetOffset(-1, 0);
    // The layer is as large as a page may be while its page is 1 x 1, so scaling it by 32760 asks
    // for 32760 x 32760, about 1.07 thousand million, pixels a side.
    ASSERT_TRUE(Layer(1).img32.Resize(32760, 32760));
    ASSERT_FALSE(page.Resample(32760, 32760, nullptr));
    // The flag must be cleared on the failing path as well, or the page would stay marked as busy.
    EXPECT_FALSE(page.busy);
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(1, 1));
    // Layer 0 is tiny and could be scaled without trouble. Its old size and offset show that no
    // result is kept when another layer fails, which would leave layers of two scales on one page.
    EXPECT_EQ(std::pair(Layer(0).Width(), Layer(0).Height()), std::pair(1, 1));
    EXPECT_EQ(Layer(0).OfsX(), -1);
    EXPECT_EQ(Layer(1).Width(), 32760);
}

TEST_F(PageGeometry, TrimAndResampleCarryLayersSelectionsAndGuides) {
    BuildStack(page, {{Layer8bpp, 0}, {Layer32bpp, 1}}, 1000, 800);
    Layer(0).img8.PixelSet(150, 60, TBpp8{255});
    page.ActiveSelect()->m_image.PixelSet(150, 60, TBpp8{255});
    // Direction 0 is a guide at an x position and 1 one at a y position. The same 300 in both
    // shows which part of the trim is taken off: 300 - 100 = 200 and 300 - 50 = 250.
    page.guides = {{0, 300.0}, {1, 300.0}};

    NRECT rect(100, 50, 600, 500);
    ASSERT_TRUE(page.Trim(&rect, true, nullptr));
    EXPECT_FALSE(page.busy);
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(600, 500));
    EXPECT_EQ(std::pair(Layer(0).Width(), Layer(0).Height()), std::pair(600, 500));
    // The trim takes the rectangle's corner off: (150 - 100, 60 - 50) = (50, 10), for layer and
    // selection alike.
    EXPECT_EQ(Layer(0).img8.PixelGet(50, 10).v, 255);
    EXPECT_EQ(page.ActiveSelect()->m_image.Width(), 600);
    EXPECT_EQ(page.ActiveSelect()->m_image.PixelGet(50, 10).v, 255);
    EXPECT_EQ(page.guides[0].pos, 200.0);
    EXPECT_EQ(page.guides[1].pos, 250.0);

    ASSERT_TRUE(page.Resample(300, 250, nullptr));
    EXPECT_EQ(std::pair(Layer(1).Width(), Layer(1).Height()), std::pair(300, 250));
    EXPECT_EQ(page.ActiveSelect()->m_image.Width(), 300);
    EXPECT_EQ(page.guides[0].pos, 100.0);
    EXPECT_EQ(page.guides[1].pos, 125.0);

    // Resize without crop moves layers by the negated canvas offset and keeps their pixels.
    ASSERT_TRUE(page.Resize(200, 150, 8, false, nullptr));
    // The ink at (25, 5) is now at (25 - 100, 5 - 100), off the canvas.
    const CMangaLayer& moved = Layer(0);
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(200, 150));
    // Anchor 8 on a 300 x 250 page puts the new canvas at (300 - 200, 250 - 150) = (100, 100).
    // Taking off the layer's offset turns the page position into one in the layer's image. Halving
    // may have mixed the single pixel with its empty neighbours, so a value above 0 is enough.
    EXPECT_GT(moved.img8.PixelGet(-75 - moved.OfsX(), -95 - moved.OfsY()).v, 0);
}

TEST_F(PageGeometry, SizesBeyondThePageLimitAreClampedForLayersAndSelectionsToo) {
    BuildStack(page, {{Layer32bpp, 0}, {LayerVector, 1}}, 1000, 100);
    // The width is cut from 40000 to 32760. Layers and selection must use the cut value and not
    // the requested one, or they would no longer match the page.
    ASSERT_TRUE(page.Resample(40000, 200, nullptr));
    EXPECT_EQ(page.width, 32760);
    EXPECT_EQ(Layer(0).Width(), 32760);
    EXPECT_EQ(Layer(1).Width(), 32760);
    EXPECT_EQ(page.ActiveSelect()->m_image.Width(), 32760);

    // A trim rectangle can ask for too much as well, so the same limit has to hold on this path.
    NRECT rect(0, 0, 50000, 100);
    ASSERT_TRUE(page.Trim(&rect, true, nullptr));
    EXPECT_EQ(Layer(0).Width(), 32760);
    EXPECT_EQ(page.ActiveSelect()->m_image.Width(), 32760);
}

TEST_F(PageGeometry, PageResampleRendersTextLayersAtTheNewSize) {
    test::UseTestFonts();
    BuildStack(page, {{LayerText, 0}}, 1000, 800);
    page.SetDpi(72);
    CMangaLayer& text = Layer(0);
    text.text.SetFont(L"IPAGothic", 128);
    text.text.unit = 1; // pixels
    text.text.cs = 40;
    text.text.AddLine(L"Tolvex");
    // The picture has to be rendered before its size can be read below.
    ASSERT_TRUE(UpdateText(&text, text.text));
    text.tofsx = 400;
    text.tofsy = 300;
    const int w = text.img32.Width(), h = text.img32.Height();
    // The centre is what must scale with the page. The text is rendered anew at half the size, so
    // its picture is not exactly half as wide and its corner may shift a little, hence the
    // tolerances.
    const double cx = 400 + w / 2.0, cy = 300 + h / 2.0;

    ASSERT_TRUE(page.Resample(500, 400, nullptr));
    EXPECT_EQ(text.text.cs, 20.0);
    EXPECT_NEAR(text.img32.Width(), w / 2.0, 3.0);
    EXPECT_NEAR(text.img32.Height(), h / 2.0, 3.0);
    EXPECT_NEAR(text.tofsx + text.img32.Width() / 2.0, cx / 2, 1.0);
    EXPECT_NEAR(text.tofsy + text.img32.Height() / 2.0, cy / 2, 1.0);
}

// A line object of a vector layer through the points.
CMangaVector& AddLine(CMangaEngine& page, CMangaLayer& layer, std::vector<CVector2<double>> points) {
    CMangaVector* object = page.AddVector(&layer, 0);
    // The ASSERT macros work only in functions that return void, so a helper with a result has to
    // use EXPECT.
    EXPECT_NE(object, nullptr);
    object->m_prop.m_type = VectorLine;
    object->m_vertex = std::move(points);
    return *object;
}

TEST_F(PageGeometry, VectorObjectsFollowTrimResampleAndTurn) {
    BuildStack(page, {{LayerVector, 0}}, 1000, 800);
    CMangaVector& line = AddLine(page, Layer(0), {{110, 70}, {300, 250}});
    NRECT rect(100, 50, 600, 500);
    ASSERT_TRUE(page.Trim(&rect, false, nullptr));
    ASSERT_TRUE(page.Resample(300, 250, nullptr));
    ASSERT_TRUE(page.Rotate(0, nullptr));
    // (10, 20) and (200, 200) after the trim, halved, then turned on a 300 x 250 page.
    EXPECT_EQ(line.m_vertex[0], CVector2<double>(250 - 10, 5));
    // Points turn as H - y, without the -1 used for pixels, because a vertex is a position and not
    // a cell with a width.
    EXPECT_EQ(line.m_vertex[1], CVector2<double>(250 - 100, 100));
    EXPECT_EQ(std::pair(Layer(0).Width(), Layer(0).Height()), std::pair(250, 300));
}

TEST_F(PageGeometry, QuarterTurnMovesARasterLayerAndItsPixels) {
    BuildStack(page, {{Layer32bpp, 0}, {LayerFolder, 1}}, 1000, 800);
    CMangaLayer& layer = Layer(0);
    layer.InitializeOnMove(200, 100);
    layer.SetOffset(50, 30);
    layer.img32.PixelSet(0, 0, Bpp32(0xFF112233));
    ASSERT_TRUE(page.Rotate(0, nullptr));
    EXPECT_FALSE(page.busy);
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(800, 1000));
    EXPECT_EQ(std::pair(layer.Width(), layer.Height()), std::pair(100, 200));
    // A quarter turn clockwise puts the layer's old bottom edge on the left: x = 800 - 30 - 100 =
    // 670, and y is the old x, 50.
    EXPECT_EQ(std::pair(layer.OfsX(), layer.OfsY()), std::pair(670, 50));
    // The top left pixel becomes the top right one, column 99 of the turned 100 x 200 image.
    EXPECT_EQ(layer.img32.PixelGet(99, 0).Word(), 0xFF112233u);
    // Folders take the turned size.
    EXPECT_EQ(std::pair(Layer(1).Width(), Layer(1).Height()), std::pair(800, 1000));
}

TEST_F(PageGeometry, GuidesMaterialsAndTextPicturesTurnWithThePage) {
    BuildStack(page, {{Layer32bpp, 0}, {LayerText, 1}}, 1000, 800);
    page.guides = {{0, 300.0}, {1, 100.0}};
    CMangaLayerOverlayProp frame;
    frame.x0 = 10, frame.y0 = 20, frame.x1 = 110, frame.y1 = 70;
    Layer(0).materials.AddFrame(frame, true, true);
    CMangaLayer& text = Layer(1);
    text.img32.Resize(60, 20);
    text.tofsx = 100;
    text.tofsy = 200;

    ASSERT_TRUE(page.Rotate(0, nullptr));
    // x = 300 becomes y = 300; y = 100 becomes x = 800 - 100.
    EXPECT_EQ(page.guides[0].dir, 1);
    EXPECT_EQ(page.guides[0].pos, 300.0);
    EXPECT_EQ(page.guides[1].dir, 0);
    EXPECT_EQ(page.guides[1].pos, 700.0);
    const CMangaLayerOverlayData& m = *Layer(0).materials.materials[0];
    // The old y range 20 to 70 becomes x from 800 - 70 to 800 - 20, and the old x range becomes y.
    // The corners are put back in order, so x0 stays below x1.
    EXPECT_EQ(std::tuple(m.x0, m.y0, m.x1, m.y1), std::tuple(730.0, 10.0, 780.0, 110.0));
    EXPECT_EQ(Layer(0).materials.composite.Width(), 800);
    EXPECT_EQ(Layer(0).materials.composite.Height(), 1000);
    // The upright 60 x 20 picture keeps its centre: e = 20, (800 - 200 - 20 - 20, 100 + 20).
    EXPECT_EQ(std::pair(text.tofsx, text.tofsy), std::pair(560, 120));
    // The text picture is moved but not turned. Its centre (130, 210) goes to (800 - 210, 130) =
    // (590, 130), and 60 x 20 around that starts at (560, 120).
    EXPECT_EQ(std::pair(text.img32.Width(), text.img32.Height()), std::pair(60, 20));
}

// A picture material: left half red, right half blue.
void AddHalvesPicture(CMangaLayer& layer, double x, double y, double rot) {
    CImage32 picture(40, 20);
    for (int py = 0; py < 20; ++py)
        for (int px = 0; px < 40; ++px) picture.PixelSet(px, py, Bpp32(px < 20 ? 0xFFFF0000 : 0xFF0000FF));
    CMangaLayerOverlayProp prop;
    // x and y give the picture's centre: at (100, 60) without rotation it covers 80 to 120 across
    // and 50 to 70 down, with the colours meeting at x = 100.
    prop.x = x;
    prop.y = y;
    prop.rot = rot;
    layer.materials.AddImg(picture, prop, true);
}

// Where page pixel (x, y) lands under a kind on a W x H page.
std::pair<int, int> TurnPixel(int kind, int W, int H, int x, int y) {
    // W and H are the size before the turn. Kind 0 is a quarter turn clockwise, 1 one
    // anticlockwise, 2 mirrors left to right, 3 top to bottom, and the default, used for 4, is a
    // half turn. Positions off the page map by the same formulas.
    switch (kind) {
    case 0:
        return {H - 1 - y, x};
    case 1:
        return {y, W - 1 - x};
    case 2:
        return {W - 1 - x, y};
    case 3:
        return {x, H - 1 - y};
    default:
        return {W - 1 - x, H - 1 - y};
    }
}

TEST_F(PageGeometry, EveryKindCarriesPixelsSelectionsAndPicturesToTheirTurnedPlace) {
    for (int kind = 0; kind < 5; ++kind) {
        BuildStack(page, {{Layer8bpp, 0}, {Layer1bpp, 1}}, 300, 200);
        AddHalvesPicture(Layer(0), 100, 60, 0.0);
        Layer(0).img8.PixelSet(10, 20, TBpp8{77});
        Layer(1).img1.PixelSet(10, 150, TBpp1{1});
        // The ink set at (10, 150) now lies at page (-90, 150). It has to survive the turn
        // although it is outside the canvas.
        Layer(1).Move(-100, 0); // a layer reaching past the page
        page.ActiveSelect()->m_image.PixelSet(30, 40, TBpp8{255});
        const CImageTile32& composite = Layer(0).materials.composite;
        // The samples lie on both sides of the colour border and clear of the picture's edges, so
        // swapped halves or a wrong direction of turn would show.
        const std::vector<std::pair<int, int>> samples = {{85, 60}, {115, 60}, {90, 55}, {110, 65}};
        std::vector<TBpp32> before;
        for (auto [x, y] : samples) before.push_back(composite.PixelGet(x, y));

        ASSERT_TRUE(page.Rotate(kind, nullptr));
        const auto at = [&](int x, int y) { return TurnPixel(kind, 300, 200, x, y); };
        const auto [x8, y8] = at(10, 20);
        EXPECT_EQ(Layer(0).img8.PixelGet(x8 - Layer(0).OfsX(), y8 - Layer(0).OfsY()).v, 77) << kind;
        const auto [x1, y1] = at(-90, 150);
        EXPECT_EQ(Layer(1).img1.PixelGet(x1 - Layer(1).OfsX(), y1 - Layer(1).OfsY()).v, 1) << kind;
        const auto [xs, ys] = at(30, 40);
        EXPECT_EQ(page.ActiveSelect()->m_image.PixelGet(xs, ys).v, 255) << kind;
        EXPECT_EQ(page.ActiveSelect()->m_image.Width(), page.width) << kind;
        for (size_t i = 0; i < samples.size(); ++i) {
            const auto [x, y] = at(samples[i].first, samples[i].second);
            EXPECT_EQ(composite.PixelGet(x, y), before[i]) << "kind " << kind << " sample " << i;
        }
    }
}

TEST_F(PageGeometry, ATurnAndItsInverseRestoreThePage) {
    for (auto [kind, inverse] : {std::pair{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 4}}) {
        BuildStack(page, {{Layer32bpp, 0}, {LayerText, 1}, {Layer8bpp, 2}}, 1000, 800);
        Layer(0).img32.PixelSet(5, 700, Bpp32(0xFF010203));
        Layer(0).Move(37, -300);
        // 61 - 20 = 41 is odd, so half the difference is not a whole number. The rounding in one
        // turn must be undone by the other, or the text would creep by a pixel.
        Layer(1).img32.Resize(61, 20);
        std::tie(Layer(1).tofsx, Layer(1).tofsy) = std::pair(123, 456);
        AddHalvesPicture(Layer(2), 400, 300, 0.3);
        page.guides = {{0, 12.5}, {1, 99.0}};
        page.comicGuide.enabled = true;
        page.comicGuide.innerWidth = 18;
        const std::pair<int, int> offset(Layer(0).OfsX(), Layer(0).OfsY());

        ASSERT_TRUE(page.Rotate(kind, nullptr));
        ASSERT_TRUE(page.Rotate(inverse, nullptr));
        EXPECT_EQ(std::pair(page.width, page.height), std::pair(1000, 800)) << kind;
        EXPECT_EQ(std::pair(Layer(0).OfsX(), Layer(0).OfsY()), offset) << kind;
        // The ink set at (5, 700) was moved by (37, -300) to page (42, 400).
        EXPECT_EQ(Layer(0).img32.PixelGet(42 - offset.first, 400 - offset.second).Word(), 0xFF010203u)
            << kind;
        EXPECT_EQ(std::pair(Layer(1).tofsx, Layer(1).tofsy), std::pair(123, 456)) << kind;
        const CMangaLayerOverlayData& m = *Layer(2).materials.materials[0];
        EXPECT_NEAR(m.x, 400, 1e-9) << kind;
        EXPECT_NEAR(m.y, 300, 1e-9) << kind;
        // Turning there and back may leave the angle a whole turn away from 0.3, which is the same
        // direction, so the difference is taken modulo 2 pi.
        EXPECT_NEAR(std::remainder(m.rot - 0.3, 2 * std::numbers::pi), 0.0, 1e-9) << kind;
        EXPECT_EQ(page.guides[0].dir, 0);
        EXPECT_EQ(page.guides[0].pos, 12.5) << kind;
        EXPECT_EQ(page.guides[1].pos, 99.0) << kind;
        EXPECT_EQ(page.comicGuide.innerWidth, 18) << kind;
    }
}

TEST_F(PageGeometry, MirrorMirrorsAPicturesPixelsAndNegatesItsAngle) {
    BuildStack(page, {{Layer32bpp, 0}}, 300, 200);
    AddHalvesPicture(Layer(0), 100, 60, 0.3);
    ASSERT_TRUE(page.Rotate(2, nullptr));
    const CMangaLayerOverlayData& m = *Layer(0).materials.materials[0];
    // No rotation can express a mirror image, so the picture's own pixels are mirrored and the
    // angle changes sign. The centre goes to 300 - 100 = 200.
    EXPECT_EQ(m.rot, -0.3);
    EXPECT_EQ(m.x, 200.0);
    EXPECT_EQ(m.image.PixelGet(0, 0).Word(), 0xFF0000FFu);
    EXPECT_EQ(m.image.PixelGet(39, 0).Word(), 0xFFFF0000u);
}

// Turns that add up to a whole turn give a picture at angle 0 back its angle exactly, so it is
// drawn pixel for pixel as before, not through a rotation by 2 pi.
TEST_F(PageGeometry, TurnsThatMakeAWholeTurnLeaveAPictureAtAngleZero) {
    // Two half turns, four quarter turns one way or the other, and a quarter, a half and a
    // quarter: each list adds up to a whole turn.
    for (const std::vector<int>& turns : {std::vector<int>{4, 4}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 4, 0}}) {
        BuildStack(page, {{Layer32bpp, 0}}, 301, 203);
        AddHalvesPicture(Layer(0), 100.5, 60, 0.0);
        const CImageTile32& composite = Layer(0).materials.composite;
        std::vector<uint32_t> before;
        for (int y = 0; y < composite.Height(); ++y)
            for (int x = 0; x < composite.Width(); ++x) before.push_back(composite.PixelGet(x, y).Word());
        for (int kind : turns) ASSERT_TRUE(page.Rotate(kind, nullptr));
        const CMangaLayerOverlayData& m = *Layer(0).materials.materials[0];
        EXPECT_EQ(m.rot, 0.0) << turns.size();
        EXPECT_EQ(std::pair(m.x, m.y), std::pair(100.5, 60.0));
        std::vector<uint32_t> after;
        for (int y = 0; y < composite.Height(); ++y)
            for (int x = 0; x < composite.Width(); ++x) after.push_back(composite.PixelGet(x, y).Word());
        EXPECT_TRUE(after == before) << turns.size();
    }
}

TEST_F(PageGeometry, AnEmptyPageTurnsAndResamples) {
    page.Initialize(100, 50);
    ASSERT_TRUE(page.Rotate(1, nullptr));
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(50, 100));
    ASSERT_TRUE(page.Resample(25, 50, nullptr));
    // Without layers there is no active one, so the index stays at -1.
    EXPECT_EQ(page.ActiveIndex(), -1);
    // The kinds run from 0 to 4, and a number beyond them is refused.
    EXPECT_FALSE(page.Rotate(5, nullptr));
}

} // namespace
} // namespace kiln
