/*
 * ExpectSamePages compares the page sizes and layer counts, then passes each pair of layers at the
 * same index to ExpectSameLayer. Fatal checks stand where later lines depend on them: the count
 * bounds the loop, and the type selects which image is compared. A fatal failure leaves only the
 * function it occurs in, so the layers after a differing one are still checked.
 */
#pragma once
// One check that two pages hold the same stack: kinds, ids, folders, properties, sizes,
// offsets and every pixel; used to show that a page opens as it was saved.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "fileio/layer_pixels.h"

#include <gtest/gtest.h>

namespace kiln::test {

inline void ExpectSameLayer(const CMangaLayer& a, const CMangaLayer& b, int index) {
    // Adds the layer index to each failure reported below, as the checks themselves do not name
    // the layer.
    SCOPED_TRACE("layer " + std::to_string(index));
    ASSERT_EQ(a.type, b.type);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.parentId, b.parentId);
    EXPECT_EQ(a.group, b.group);
    EXPECT_TRUE(a.prop.name == b.prop.name);
    EXPECT_EQ(a.prop.mode, b.prop.mode);
    EXPECT_EQ(a.prop.visible, b.prop.visible);
    EXPECT_EQ(a.prop.alpha, b.prop.alpha);
    EXPECT_EQ(a.prop.draft, b.prop.draft);
    EXPECT_EQ(a.prop.locked, b.prop.locked);
    EXPECT_EQ(a.prop.clipping, b.prop.clipping);
    EXPECT_EQ(a.prop.masking, b.prop.masking);
    EXPECT_EQ(a.prop.maskingType, b.prop.maskingType);
    EXPECT_EQ(a.OfsX(), b.OfsX());
    EXPECT_EQ(a.OfsY(), b.OfsY());
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    switch (a.type) {
    // Text layers are compared through img32, the same image that 32-bit layers use.
    case Layer32bpp:
    case LayerText:
        EXPECT_TRUE(PixelBytes(a.img32) == PixelBytes(b.img32));
        break;
    case Layer8bpp:
        // The layer colour is compared only for the 8-bit and 1-bit types.
        EXPECT_EQ(a.prop.color.Word(), b.prop.color.Word());
        EXPECT_TRUE(PixelBytes(a.img8) == PixelBytes(b.img8));
        break;
    case Layer1bpp:
        EXPECT_EQ(a.prop.color.Word(), b.prop.color.Word());
        EXPECT_TRUE(PixelBytes(a.img1) == PixelBytes(b.img1));
        break;
    default:
        break;
    }
}

inline void ExpectSamePages(const CMangaEngine& a, const CMangaEngine& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    ASSERT_EQ(a.LayerCount(), b.LayerCount());
    for (int i = 0; i < a.LayerCount(); ++i) ExpectSameLayer(*a.LayerAt(i), *b.LayerAt(i), i);
}

} // namespace kiln::test
