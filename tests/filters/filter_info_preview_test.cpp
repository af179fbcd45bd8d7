#include "core/filters/filter_info_preview.h"

#include "core/engine/manga_select.h"
#include "core/view/manga_view.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

bool PreviewCallback(CProgressCallbackInfo) {
    return true;
}

// The selection governs the preview as it governs the filter on the layer: when it holds
// something and is not everything, painted or in flat cells.
TEST(FilterInfoPreview, TheMaskGovernsWhenTheSelectionLimits) {
    CImageTile8 levelMask;
    const NRECT range(45, 40, 264, 214);
    struct Case {
        const char* what;
        void (*select)(CImageTile8& mask);
        bool masked;
    } const cases[] = {
        {"nothing selected", [](CImageTile8&) {}, false},
        {"everything, in flat cells", [](CImageTile8& m) { m.Fill(Bpp8(255)); }, false},
        {"a painted pixel", [](CImageTile8& m) { m.PixelSet(300, 300, Bpp8(128)); }, true},
        {"256 x 256 at the origin, in flat cells",
         [](CImageTile8& m) {
             for (int row : {0, 1})
                 for (int col : {0, 1}) m.SetFlat(col, row, Bpp8(255));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMangaSelect selection;
        selection.m_image.Resize(1000, 800);
        c.select(selection.m_image);
        CFilterInfo info;
        info.callback = PreviewCallback;
        SetFilterInfoPreview(&info, range, &selection, &levelMask, 5, 10);
        EXPECT_EQ(info.mask, c.masked ? &levelMask : nullptr);
        EXPECT_EQ(info.rect, range);
        EXPECT_EQ(info.ofsX, 5);
        EXPECT_EQ(info.ofsY, 10);
        EXPECT_EQ(info.callback, &PreviewCallback);
    }
    CFilterInfo info;
    SetFilterInfoPreview(&info, range, nullptr, &levelMask, 0, 0);
    EXPECT_EQ(info.mask, nullptr);
}

// The view's form takes the visible area and the mask from the view's preview part for what
// the window shows, and the selection from its page.
TEST(FilterInfoPreview, TheViewFormReadsWhatTheWindowShows) {
    test::ViewFixture f(1000, 800, 400, 300);
    f.view.Info().SetZoom(0.5);
    CFilterInfo info;
    SetFilterInfoPreview(&f.view, &info);
    EXPECT_EQ(info.mask, nullptr) << "nothing selected";
    EXPECT_EQ(info.rect, f.view.Filter().ShownClientFilter());

    f.page.ActiveSelect()->m_image.PixelSet(500, 400, Bpp8(255));
    f.page.ActiveSelect()->OnUpdate();
    SetFilterInfoPreview(&f.view, &info);
    ASSERT_NE(info.mask, nullptr);
    EXPECT_EQ(info.mask, f.view.Filter().PreviewMask());
    EXPECT_EQ(info.mask->Width(), f.page.ActiveSelect()->m_image.Width() / 2)
        << "the mask at the preview level";
}

} // namespace
} // namespace kiln
