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

TEST(FilterInfoPreview, TheMaskGovernsOnlyWhenTheSelectionHoldsATile) {
    CMangaSelect selection;
    selection.m_image.Resize(1000, 800);
    CImageTile8 levelMask;
    CFilterInfo info;
    info.callback = PreviewCallback;
    const NRECT range(45, 40, 264, 214);

    // Flat cells alone, even a whole selected page, count as no selection.
    selection.m_image.Fill(Bpp8(255));
    SetFilterInfoPreview(&info, range, &selection, &levelMask, 5, 10);
    EXPECT_EQ(info.mask, nullptr);
    EXPECT_EQ(info.rect, range);
    EXPECT_EQ(info.ofsX, 5);
    EXPECT_EQ(info.ofsY, 10);
    EXPECT_EQ(info.callback, &PreviewCallback);

    selection.m_image.Fill(Bpp8(0));
    selection.m_image.PixelSet(300, 300, Bpp8(128));
    SetFilterInfoPreview(&info, range, &selection, &levelMask, 5, 10);
    EXPECT_EQ(info.mask, &levelMask);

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
    EXPECT_EQ(info.mask, nullptr) << "no selection tile";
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
