// The developer workspace's filters, their previews and the selection transform: what each
// changes, what it records, and what it leaves alone.
#include "core/panelviews/developer_facade.h"

#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_data.h"
#include "core/image/image_tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

// Every pixel of a tiled image, to compare before and after.
template <class Tile> std::vector<uint32_t> FilterTestPixels(const Tile& image) {
    // Row by row, so the pixel at x, y stands at y * width + x; tests index the result that way.
    std::vector<uint32_t> out;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // The branch must be chosen at compile time, because each pixel type has only the
            // member its own branch reads: Word() for four bytes, v for the smaller ones.
            const auto v = image.PixelGet(x, y);
            if constexpr (sizeof(v) == 4)
                out.push_back(v.Word());
            else
                out.push_back(uint32_t(v.v));
        }
    return out;
}

// A checker of two colours in squares of the side over the rectangle: any mosaic cell wider
// than a square changes it.
void FilterTestChecker(CImageTile32& image, int x0, int y0, int w, int h, int side = 1) {
    // The colours follow page coordinates, not the rectangle's corner: with a side of 1, an even x
    // + y is 0xFF0000FF and an odd one 0xFFFF0000. Nothing is clipped here, so the rectangle must
    // lie on the page.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            image.PixelSet(x, y, Bpp32((x / side + y / side) % 2 ? 0xFFFF0000u : 0xFF0000FFu));
}

// Writes full selection straight into the active mask. Nothing is cleared first, so a second call
// adds to the first.
void FilterTestSelect(VOroveDuriro& facade, int x0, int y0, int w, int h) {
    CImageTile8& mask = facade.engine->ActiveSelect()->m_image;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) mask.PixelSet(x, y, Bpp8(255));
}

TEST(DeveloperFacadeFilters, DepthsAFilterDoesNotTakeChangeNothingAndRecordNothing) {
    VOroveDuriro facade;
    facade.CanvasNew8(64, 64);
    CImageTile8& ink = facade.engine->LayerAt(0)->img8;
    for (int x = 0; x < 64; ++x) ink.PixelSet(x, 20, Bpp8(200));
    const std::vector<uint32_t> before = FilterTestPixels(ink);
    // The ink layer is 8 bits deep, and these two filters refuse it before any record is taken.
    facade.FilterHue(90, 100, 100);
    facade.FilterLines(0, 128, 255);
    EXPECT_FALSE(facade.CanUndo()) << "hue and lines are colour filters";
    // Monochrome has nothing to do on ink but still takes its record.
    facade.FilterSimple(0);
    EXPECT_TRUE(facade.CanUndo());
    EXPECT_EQ(FilterTestPixels(ink), before);
    // Emptied so that the record undone next can only be the blur's.
    facade.undo->Clear();
    facade.FilterGauss(3.0f);
    EXPECT_EQ(facade.Undo(nullptr), int(UndoRect8)) << "blur takes ink";
    EXPECT_EQ(FilterTestPixels(ink), before);
    // The new text layer becomes the active one, which the filters work on. Its own record is
    // cleared, so whatever CanUndo finds afterwards would come from a filter.
    facade.AddLayerText();
    facade.undo->Clear();
    facade.FilterGauss(3.0f);
    facade.FilterMosaic(4);
    facade.FilterSimple(1);
    EXPECT_FALSE(facade.CanUndo()) << "a text layer has no pixels to filter";
}

TEST(DeveloperFacadeFilters, ColourFiltersChangeTheLayerAndUndoToTheSameBytes) {
    struct TCase {
        // One filter and a test of its effect on chosen pixels. The lambdas capture nothing, which
        // lets them convert to plain function pointers.
        const char* name;
        void (*run)(VOroveDuriro&);
        bool (*changed)(const CImageTile32&);
    };
    // The probe pixels follow from the checker: (10, 10) is blue and (11, 10) red. Blur is seen by
    // blue entering the red pixel, which starts with none. Mosaic is seen by (8, 8) and (9, 8),
    // which start different but share the cell of 4 from column 8.
    const TCase cases[] = {
        {"mono", [](VOroveDuriro& f) { f.FilterSimple(0); },
         [](const CImageTile32& i) {
             const TBpp32 c = i.PixelGet(10, 10);
             return c.r == c.g && c.g == c.b;
         }},
        {"hue", [](VOroveDuriro& f) { f.FilterHue(120, 100, 100); },
         [](const CImageTile32& i) { return i.PixelGet(11, 10).Word() != 0xFFFF0000u; }},
        {"gauss", [](VOroveDuriro& f) { f.FilterGauss(2.0f); },
         [](const CImageTile32& i) { return i.PixelGet(11, 10).b != 0; }},
        {"mosaic", [](VOroveDuriro& f) { f.FilterMosaic(4); },
         [](const CImageTile32& i) { return i.PixelGet(9, 8) == i.PixelGet(8, 8); }},
        // White paper becomes clear, the red stays opaque ink.
        {"lines", [](VOroveDuriro& f) { f.FilterLines(0, 128, 255); },
         [](const CImageTile32& i) { return i.PixelGet(40, 40).a == 0 && i.PixelGet(11, 10).a > 0; }},
        // The white quarter becomes noise, not one colour: two chosen pixels may meet by chance
        // (the generator's state depends on the tests run before in the same program).
        {"cloud", [](VOroveDuriro& f) { f.FilterSimple(1); },
         [](const CImageTile32& i) {
             const TBpp32 first = i.PixelGet(32, 32);
             for (int y = 32; y < 64; ++y)
                 for (int x = 32; x < 64; ++x)
                     if (i.PixelGet(x, y) != first) return true;
             return false;
         }},
    };
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        facade.CanvasNew(64, 64, 600);
        CImageTile32& image = facade.engine->LayerAt(0)->img32;
        // White everywhere first, then the checker over the top left quarter only: the line filter
        // needs white paper at (40, 40), and the cloud case scans the quarter from (32, 32).
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) image.PixelSet(x, y, Bpp32(0xFFFFFFFFu));
        FilterTestChecker(image, 0, 0, 32, 32);
        // Taken after the direct writes, which leave no record, so a single undo of the filter
        // must come back to exactly this.
        const std::vector<uint32_t> before = FilterTestPixels(image);
        c.run(facade);
        EXPECT_TRUE(c.changed(image)) << c.name;
        ASSERT_TRUE(facade.undo->NextUndo()) << c.name;
        // Filter records carry an empty label, unlike the layer commands.
        EXPECT_EQ(facade.undo->NextUndo()->m_label, "") << c.name;
        EXPECT_EQ(facade.Undo(nullptr), int(UndoRect32)) << c.name;
        EXPECT_EQ(FilterTestPixels(image), before) << c.name;
    }
}

TEST(DeveloperFacadeFilters, ASelectionLimitsTheFilterAndUndoRestoresWholeMosaicCells) {
    VOroveDuriro facade;
    facade.CanvasNew(300, 200, 600);
    CImageTile32& image = facade.engine->LayerAt(0)->img32;
    // Squares of one pixel make any two neighbours differ, so equal neighbours later can only come
    // from the mosaic.
    FilterTestChecker(image, 0, 0, 300, 200);
    const std::vector<uint32_t> before = FilterTestPixels(image);
    // The selection sits in the second column of 128-pixel cells; mosaic cells of 100 pixels
    // reach back into the first.
    FilterTestSelect(facade, 130, 20, 10, 10);
    // The selection lies in the cell from (100, 0) to (199, 99), and that cell is changed as a
    // whole. Its columns 100 to 127 are in the first column of 128, so the undo record has to
    // reach further left than the selection itself.
    facade.FilterMosaic(100);
    EXPECT_EQ(image.PixelGet(110, 50), image.PixelGet(111, 50)) << "the whole cell is taken";
    EXPECT_EQ(image.PixelGet(250, 50).Word(), before[50 * 300 + 250]) << "outside the cell";
    facade.Undo(nullptr);
    EXPECT_EQ(FilterTestPixels(image), before);

    // The selection is still in place. Blur stays near it: (250, 150) keeps its colour, while
    // (135, 25) inside it is mixed with its neighbours.
    facade.FilterGauss(4.0f);
    EXPECT_EQ(image.PixelGet(250, 150).Word(), before[150 * 300 + 250]);
    EXPECT_NE(image.PixelGet(135, 25).Word(), before[25 * 300 + 135]);
}

TEST(DeveloperFacadeFilters, PreviewsWorkOnTheLevelImageAndLeaveTheLayerAndHistory) {
    VOroveDuriro facade;
    facade.CanvasNew(512, 512, 600);
    CMangaLayer& layer = *facade.engine->LayerAt(0);
    // Squares of 4 pixels are squares of 1 at a quarter of full size.
    FilterTestChecker(layer.img32, 0, 0, 512, 512, 4);
    // The pixels were written directly, so the layer is told of the change before the view draws
    // from it.
    layer.OnUpdate();
    facade.OnResize(200, 200);
    // The zoom decides the level the previews work on, so it is set before the work picture is
    // made and its scale checked.
    facade.view->SetZoom(0.25);
    facade.view->SetViewCenter();
    const std::vector<uint32_t> page = FilterTestPixels(layer.img32);
    CMangaViewFilter& work = facade.view->Filter();
    work.WorkUpdate(32);
    ASSERT_DOUBLE_EQ(work.PreviewScale(), 0.25);
    const std::vector<uint32_t> shown = FilterTestPixels(work.work32);
    // Cells of one pixel at a quarter of full size: a quarter of a pixel would be none.
    facade.FilterMosaicPreview(1);
    EXPECT_EQ(FilterTestPixels(work.work32), shown);
    // Cell sizes are given in full-size pixels and scaled to the level: 4 * 0.25 is 1, which
    // changes nothing, and 8 * 0.25 is 2, which joins neighbouring squares of the checker.
    facade.FilterMosaicPreview(4);
    EXPECT_EQ(FilterTestPixels(work.work32), shown) << "4 pixels are one at this level";
    facade.FilterMosaicPreview(8);
    EXPECT_NE(FilterTestPixels(work.work32), shown) << "8 pixels are two";
    // The results of these three are not compared; they run so that the checks below also cover
    // them for the layer and the history.
    facade.FilterGaussPreview(8.0f);
    facade.FilterHuePreview(90, 100, 100);
    facade.FilterLinesPreview(0, 64, 255);
    EXPECT_EQ(FilterTestPixels(layer.img32), page);
    EXPECT_FALSE(facade.CanUndo());
}

TEST(DeveloperFacadeTransform, StartsOnlyOnPixelsAndOnlyOnce) {
    {
        VOroveDuriro facade;
        facade.BeginSelectTransform(0);
        EXPECT_FALSE(facade.view->Floating().TransformMode()) << "an empty layer";
        // CancelSelectTransform answers whether a transform was running, so false confirms that
        // none was started.
        EXPECT_FALSE(facade.CancelSelectTransform());
    }
    {
        VOroveDuriro facade;
        int index = 0;
        facade.engine->AddLayerVector(&index, false);
        facade.BeginSelectTransform(1);
        EXPECT_FALSE(facade.view->Floating().TransformMode()) << "a vector layer";
        EXPECT_FALSE(facade.CancelSelectTransform());
    }
    VOroveDuriro facade;
    facade.CanvasNew(300, 200, 600);
    CImageTile32& image = facade.engine->LayerAt(0)->img32;
    FilterTestChecker(image, 20, 20, 60, 40);
    const std::vector<uint32_t> before = FilterTestPixels(image);
    // Kind 3 is the mesh. Starting with a different kind makes the second call visible if it were
    // to replace the first.
    facade.BeginSelectTransform(3);
    ASSERT_TRUE(facade.view->Floating().TypeMesh());
    facade.BeginSelectTransform(0);
    EXPECT_TRUE(facade.view->Floating().TypeMesh()) << "the running transform stays";
    // The first cancel ends the transform and the second finds nothing to end. Cancelling puts the
    // pixels back without leaving a record.
    EXPECT_TRUE(facade.CancelSelectTransform());
    EXPECT_FALSE(facade.CancelSelectTransform());
    EXPECT_EQ(FilterTestPixels(image), before) << "the lifted pixels are back";
    EXPECT_FALSE(facade.CanUndo());
}

TEST(DeveloperFacadeTransform, KindsSetTheirFormAndDoneAppliesOneRecord) {
    struct TCase {
        int kind;
        int type;
        // Kinds 1 and 2 set the same type and differ only in this flag.
        bool perspective;
    };
    const TCase cases[] = {{0, 0, true}, {1, 1, false}, {2, 1, true}, {3, 2, true}};
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        facade.CanvasNew(200, 200, 600);
        FilterTestChecker(facade.engine->LayerAt(0)->img32, 50, 50, 20, 20);
        // Set to the opposite first, so the check below passes only if starting the transform
        // writes the flag.
        facade.view->Floating().perspective = !c.perspective;
        facade.BeginSelectTransform(c.kind);
        const CMangaViewFloating& floating = facade.view->Floating();
        ASSERT_TRUE(floating.TransformMode()) << c.kind;
        EXPECT_EQ(floating.transformType, c.type) << c.kind;
        // The flag is compared for type 1 only; the values in the rows for kinds 0 and 3 serve
        // just to preset it.
        if (c.type == 1) {
            EXPECT_EQ(floating.perspective, c.perspective) << c.kind;
        }
        facade.CancelSelectTransform();
    }
    {
        VOroveDuriro facade;
        // The layer holds pixels here, so it is the unknown kind 4 that is refused and not an
        // empty layer.
        FilterTestChecker(facade.engine->LayerAt(0)->img32, 0, 0, 8, 8);
        facade.BeginSelectTransform(4);
        EXPECT_FALSE(facade.view->Floating().TransformMode());
    }
    VOroveDuriro facade;
    facade.CanvasNew(200, 200, 600);
    CImageTile32& image = facade.engine->LayerAt(0)->img32;
    FilterTestChecker(image, 50, 50, 20, 20);
    const std::vector<uint32_t> before = FilterTestPixels(image);
    facade.DoneSelectTransform(0);
    EXPECT_FALSE(facade.CanUndo()) << "nothing runs";
    facade.BeginSelectTransform(0);
    // Stands in for a drag: the offset is in page pixels, so 55 goes to 155. Column 55 in row 55
    // is an even square, hence the blue expected there, and the place it left becomes clear.
    facade.view->Floating().ofsX = 100.0;
    facade.DoneSelectTransform(0);
    EXPECT_FALSE(facade.view->Floating().TransformMode());
    EXPECT_EQ(image.PixelGet(155, 55), Bpp32(0xFF0000FFu)) << "moved by 100 pixels";
    EXPECT_EQ(image.PixelGet(55, 55).a, 0);
    ASSERT_TRUE(facade.undo->NextUndo());
    EXPECT_EQ(facade.undo->NextUndo()->m_label, "Layer Transform");
    facade.Undo(nullptr);
    EXPECT_EQ(FilterTestPixels(facade.engine->LayerAt(0)->img32), before);
}

TEST(DeveloperFacadeTransform, PageAndStackChangesPutTheLiftedPixelsBackFirst) {
    struct TCase {
        const char* name;
        void (*run)(VOroveDuriro&);
        bool filtered; // the operation itself changes the layer's pixels
    };
    // The undo case runs with an empty history, since a new canvas clears it and starting a
    // transform records nothing. Code 4 of CanvasRotate turns nothing and only recentres, yet it
    // too must end the transform.
    const TCase cases[] = {
        {"add", [](VOroveDuriro& f) { f.AddLayer32(); }, false},
        {"duplicate", [](VOroveDuriro& f) { f.LayerDuplicate(); }, false},
        {"recentre", [](VOroveDuriro& f) { f.CanvasRotate(4); }, false},
        {"undo", [](VOroveDuriro& f) { f.Undo(nullptr); }, false},
        {"blur", [](VOroveDuriro& f) { f.FilterGauss(1.0f); }, true},
    };
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        facade.CanvasNew(200, 200, 600);
        FilterTestChecker(facade.engine->LayerAt(0)->img32, 50, 50, 20, 20);
        // Kept by id, because the commands may change the layer's place in the stack.
        const int id = facade.engine->LayerAt(0)->id;
        const std::vector<uint32_t> before = FilterTestPixels(facade.engine->LayerAt(0)->img32);
        facade.BeginSelectTransform(0);
        ASSERT_TRUE(facade.view->Floating().TransformMode());
        c.run(facade);
        // False means that the command had already ended the transform by itself.
        EXPECT_FALSE(facade.CancelSelectTransform()) << c.name;
        const CMangaLayer* layer = facade.engine->FindLayerByID(id);
        ASSERT_TRUE(layer) << c.name;
        // Every lifted pixel is back where it was, and no other layer holds any of them.
        EXPECT_EQ(layer->img32.PixelGet(60, 60).a, 255) << c.name;
        // Blur alters the layer after the pixels are back, so for it only the alpha above is
        // checked, well inside the square.
        if (!c.filtered) {
            EXPECT_EQ(FilterTestPixels(layer->img32), before) << c.name;
        }
        for (int i = 0; i < facade.engine->LayerCount(); ++i) {
            const CMangaLayer* other = facade.engine->LayerAt(i);
            if (other->id == id || other->type != Layer32bpp) continue;
            // Only a duplicate may equal the page as it was. The layer that "add" makes must
            // differ from it, which shows that no lifted pixels were put down there.
            EXPECT_EQ(FilterTestPixels(other->img32) == before, std::string(c.name) == "duplicate") << c.name;
        }
    }
}

} // namespace
} // namespace kiln
