/*
 * Checks the layer list pixel by pixel: row colours, icons, text, folder nesting and drag markers.
 * The six test layers fill rows of 40 from the top, with the highest index first, so index 5 is at
 * y 0 and index 0 at y 200. Tests change the page, the keys or the pointer, repaint, and read the
 * surface, whose y runs without the panel offset. Text is compared with a second drawing made by
 * the text renderer, so no glyph shapes are written down here. The last tests change the
 * magnification.
 */
#include "core/engine/manga_layer.h"
#include "core/engine/text_render.h"
#include "core/image/color_helpers.h"
#include "core/panelviews/layer_row_text.h"
#include "layer_view_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiln {
namespace {

using test::kListGrey;
using test::kListLine;

constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);

// Colours may differ by the tolerance, but alpha must match exactly.
bool Near(TBpp32 a, TBpp32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && a.a == b.a;
}

class LayerListDraw : public test::LayerListTest {};

TEST_F(LayerListDraw, RowsShowSelectionHoverEyeThumbnailAndOutlines) {
    EXPECT_EQ(list.Surface().width, 234);
    EXPECT_EQ(list.Surface().height, 250);
    // Six rows of 40 end at 240, so ten pixels of background remain.
    EXPECT_EQ(At(100, 245), kListGrey) << "below the rows";
    EXPECT_EQ(At(100, 30), Bpp32(0xFFBFE1FA)) << "the active row";
    EXPECT_EQ(At(150, 70), kWhite) << "an unselected row";
    EXPECT_TRUE(Near(At(10, 20), Bpp32(0xFFD7D7D7), 1)) << "a visible layer's eye";
    EXPECT_EQ(At(58, 20), Bpp32(0xFFFF0000)) << "the red layer's thumbnail";

    // The clipped layer at depth 2: its row starts at 50, the clip mark (multiplied) at 40.
    EXPECT_EQ(At(49, 130), kListGrey);
    EXPECT_EQ(At(50, 130), kListLine);
    EXPECT_EQ(At(41, 138), Bpp32(0xFF008000));
    EXPECT_EQ(At(40, 138), Bpp32(0xFF000080)) << "multiplied: no key colour";
    EXPECT_EQ(At(39, 138), kListGrey);

    // Only the bottom row draws its lower line; the others rely on the next row's top line.
    EXPECT_EQ(At(150, 239), kListLine);
    EXPECT_NE(At(150, 199), kListLine);
    EXPECT_EQ(At(150, 200), kListLine);

    // The layers are changed directly on the page; the repaint has to notice without being told.
    page.LayerAt(5)->prop.visible = false;
    page.layers.set_selected(3, true);   // G joins the selection
    list.OnMouseMove(&canvas, 150, 170); // over Ink's body
    Paint();
    EXPECT_EQ(At(10, 20), kWhite) << "a hidden layer's eye";
    EXPECT_EQ(At(150, 90), Bpp32(0xFFBFE1FA)) << "a selected row";
    EXPECT_EQ(At(220, 165), Bpp32(0xFFF3F9FE)) << "the hovered row";

    // Linking the active layer with the bottom one turns the active row's tint green and colours
    // the pin on both, while F at y 60 keeps the plain pin.
    page.LayerAt(5)->group = 1;
    page.LayerAt(0)->group = 1;
    Paint();
    EXPECT_EQ(At(100, 30), Bpp32(0xFFBFEFBF)) << "the active row in a link group";
    EXPECT_EQ(At(21, 220), Bpp32(0xFFFFA000)) << "the active group's pin";
    EXPECT_EQ(At(21, 60), Bpp32(0xFFE8E8E8)) << "any other pin";
    EXPECT_EQ(At(20, 60), kWhite) << "the pin's key column shows the row";
}

TEST_F(LayerListDraw, IconsKeepTheirKeyPixelsTransparent) {
    page.LayerAt(0)->prop.locked = true;
    page.LayerAt(0)->prop.color = Bpp32(0xFF3060C0);
    Paint();
    EXPECT_EQ(At(34, 214), Bpp32(0xFF00FF00)) << "the lock";
    // Pixels in the key colour are skipped, so whatever was drawn before shows through: the pin
    // here, the row itself in the check of the pin above.
    EXPECT_EQ(At(33, 214), Bpp32(0xFFE8E8E8)) << "its key column shows the pin below";
    // The colour of a 1- or 8-bit layer in a swatch at the right end of the row.
    EXPECT_EQ(At(234 - 15 + 5, 200 + 40 - 16 + 5), Bpp32(0xFF3060C0));
    // The swatch's corner is its outline; the layer colour begins further inside.
    EXPECT_EQ(At(234 - 15, 200 + 40 - 16), kListGrey);
    // The folder icons, open and closed.
    EXPECT_EQ(At(58, 60), Bpp32(0xFFF0D060));
    page.LayerAt(3)->SetOpenFolder(false);
    Paint();
    // G lies one folder deep, which shifts its row by 20.
    EXPECT_EQ(At(20 + 58, 100), Bpp32(0xFFC09020));
}

TEST_F(LayerListDraw, AClosedFolderHidesEveryLayerInsideIt) {
    page.LayerAt(4)->SetOpenFolder(false); // F, holding G and G's two layers
    std::vector<CMangaLayer*> layers;
    std::vector<int> indexes;
    CMangaViewLayer::LayerList(&canvas, layers, indexes);
    // The list holds layer indexes from the bottom up, leaving out 1, 2 and 3, which lie under F
    // directly or through G.
    EXPECT_EQ(indexes, (std::vector<int>{0, 4, 5}));
    Paint();
    EXPECT_EQ(At(150, 90), kWhite) << "Paper follows F";
    // Paper moved up to the third row, y 80 to 119, and draws its lower line there as the bottom
    // row.
    EXPECT_EQ(At(150, 119), kListLine) << "and is the bottom row";
    EXPECT_EQ(At(150, 125), kListGrey);
    // A layer not in the list gets the list's length, here 3, while an empty list answers -1.
    EXPECT_EQ(CMangaViewLayer::UIIndex(indexes, 2), 3) << "a hidden layer is past the list";
    EXPECT_EQ(CMangaViewLayer::UIIndex(indexes, 4), 1);
    EXPECT_EQ(CMangaViewLayer::UIIndex({}, 4), -1);
    // The way back works alike: a row past the end gives the layer count, 6, and no document gives
    // 0.
    EXPECT_EQ(CMangaViewLayer::AbsIndex(&canvas, 3), 6);
    EXPECT_EQ(CMangaViewLayer::AbsIndex(nullptr, 1), 0);
}

TEST_F(LayerListDraw, TheNameAndDetailLinesAreTheTextRenderersDrawing) {
    for (const bool detail : {true, false}) {
        list.detailView = detail;
        Paint();
        // Red is selected (bold, on the selection tint), Paper is not.
        for (const int index : {5, 0}) {
            const bool selected = index == 5;
            const int top = selected ? 0 : 200;
            CImage32 expected(234, 40);
            expected.Fill(kWhite);
            // The tint starts at 20, right of the eye column, and has to lie under the text before
            // it is drawn, since smoothed glyph edges blend with it.
            if (selected) expected.Fill(20, 0, 214, 40, UIColorHighlight(), 128);
            CTextRender render;
            render.SetCharSize(13);
            render.SetBold(selected);
            NRECT name;
            const std::wstring text = LayerRowName(page, index, detail);
            // With the detail line the name sits at 6 to leave room below; alone it sits at 13.
            render.DrawString(&expected, text.c_str(), 86, detail ? 6 : 13, &name, true);
            NRECT box = name;
            if (detail) {
                render.SetCharSize(11);
                render.SetBold(false);
                NRECT second;
                const std::wstring line = LayerRowDetail(*page.LayerAt(index));
                render.DrawString(&expected, line.c_str(), 86 + 18, 25, &second, true);
                box.Add(second);
                EXPECT_NE(line.find(L" kB"), std::wstring::npos);
            }
            // The name starts at 86 and the comparison at 104, so a name narrower than this would
            // leave the loop with nothing to compare.
            ASSERT_GT(name.width, 20);
            for (int y = box.y; y < box.Bottom(); ++y)
                for (int x = 104; x < std::min<int64_t>(box.Right(), 200); ++x)
                    ASSERT_EQ(At(x, top + y), expected.PixelGet(x, y)) << x << ", " << y << " " << index;
        }
    }
}

TEST_F(LayerListDraw, CtrlOverAThumbnailFramesItAndADragShowsWhereItWouldDrop) {
    list.OnMouseMove(&canvas, 58, 20);
    KeyEventDown(MK_Ctrl);
    // Setting the key state alone doesn't move the hover to the thumbnail; the list is told of the
    // key here, and again at the release below.
    list.OnKeyDown(&canvas);
    EXPECT_EQ(list.ThumbHoverRow(), 5);
    Paint();
    // The box of the folder icon's size over the thumbnail, outlined twice.
    EXPECT_EQ(At(38, 20), UIColorHighlight3());
    EXPECT_EQ(At(39, 20), UIColorHighlight3());
    EXPECT_EQ(At(58, 20), Bpp32(0xFFFF8080)) << "the thumbnail veiled white";
    KeyEventDown(MK_Shift);
    // Shift is taken from the key state during the repaint, so no key call is needed for the other
    // colour.
    Paint();
    EXPECT_EQ(At(38, 20), Bpp32(0xFFF05050));
    KeyEventClear();
    list.OnKeyUp();
    EXPECT_EQ(list.ThumbHoverRow(), -1);

    Press(150, 20);                      // Red, the selected row
    // y 100 is 20 pixels into G's row of 40, the middle third, which means a drop into the folder.
    list.OnMouseMove(&canvas, 150, 100); // the middle of G's row: into G
    Paint();
    EXPECT_TRUE(list.DropAllowed());
    const TBpp32 veiled = At(100, 30);
    EXPECT_GT(veiled.r, 0xBF) << "the dragged selection is veiled";
    // The outlines take y 80 to 84, and y 85 is the first untouched pixel.
    for (int inset = 0; inset < 5; ++inset) {
        const TBpp32 edge = At(150, 80 + inset);
        EXPECT_GT(edge.b, edge.r) << "five outlines around G's row";
    }
    EXPECT_EQ(At(150, 85), kWhite);
    list.OnMouseMove(&canvas, 150, 85); // the upper third of G's row: between F and G
    Paint();
    // The marker between rows is four pixels thick and straddles the border at 80, two in each
    // row.
    for (const int y : {78, 79, 80, 81}) EXPECT_GT(At(150, y).b, At(150, y).r + 100) << y;
    EXPECT_EQ(At(150, 85), kWhite);
    EXPECT_EQ(At(150, 74), kWhite);
    Release(150, 85);
    Paint();
    // Red landed between F and G, so F moved up to the first row and Red took the second; G stayed
    // at y 80, under the pointer.
    EXPECT_EQ(At(150, 81), Bpp32(0xFFF3F9FE)) << "the marker is gone, G is hovered";
}

TEST_F(LayerListDraw, IconsAreScaledOnceWhenHandedOver) {
    CImage32 icon = test::TestIcon(10, 20, 0xFF00FF00);
    CMangaViewLayer::ResizeIcon(icon);
    EXPECT_EQ(icon.width, 10);
    SetUIMag(1.3);
    CMangaViewLayer::ResizeIcon(icon);
    // At 1.3 a 10 x 20 icon becomes 13 x 26; at 1.0 it stays as it was. The pixel read below is
    // the last one, so the scaled picture must be filled to its corner.
    EXPECT_EQ(icon.width, 13);
    EXPECT_EQ(icon.height, 26);
    EXPECT_EQ(icon.PixelGet(12, 25), Bpp32(0xFF00FF00));
}

TEST_F(LayerListDraw, SizesGrowWithTheMagnificationEachTruncatedAlone) {
    SetUIMag(1.3);
    CImage32& thumb = page.LayerAt(5)->thumb; // a thumbnail filling the square
    thumb.Resize(52, 52);
    thumb.Fill(Bpp32(0xFFFF0000));
    // A list of its own is set up after the magnification changed, as icons and sizes are scaled
    // on set-up.
    CMangaViewLayer scaled;
    MakeList(scaled);
    EXPECT_EQ(scaled.H(), 52);
    EXPECT_EQ(scaled.VISIBLE_W() + scaled.LINK_W(), 46);
    // The two columns before it take 46 pixels, which leaves 2 as a margin.
    EXPECT_EQ(scaled.Surface().PixelGet(48, 26), Bpp32(0xFFFF0000)) << "the thumbnail starts at 48";
    EXPECT_NE(scaled.Surface().PixelGet(47, 26), Bpp32(0xFFFF0000));
    // A step of 20 grows to 26 and the clip offset of 10 to 13, giving 65 in all.
    EXPECT_EQ(scaled.IndentOfs(&canvas, 2), 2 * 26 + 13) << "the clipped layer";
}

} // namespace
} // namespace kiln
