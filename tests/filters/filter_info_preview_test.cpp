#include "core/filters/filter_info_preview.h"

#include "core/engine/manga_select.h"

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

} // namespace
} // namespace kiln
