/*
 * Renders text objects into their pictures and checks depth, box and colour. The fixture puts one
 * text object on a vector layer of a real page; UpdateText then draws its text into the 1-bit or
 * the 32-bit picture and fits the box to the result. Properties and text settings are changed
 * between calls, so a render has to replace what the previous one left.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_vector.h"

#include "tests/engine/test_fonts.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// A fatal failure in SetUp keeps the test body from running, so the tests use the object without a
// null check. They never delete it.
struct VectorTextTest : testing::Test {
    CMangaEngine page{nullptr, nullptr};
    CMangaVector* object = nullptr;

    void SetUp() override {
        test::UseTestFonts();
        page.Initialize(1000, 1000, Layer32bpp);
        int index = 0;
        CMangaLayer* layer = page.AddLayerVector(&index, false);
        ASSERT_NE(layer, nullptr);
        object = page.AddVector(layer, 0);
        ASSERT_NE(object, nullptr);
        object->SetText(L"text");
        // An offset other than zero shows that rendering changes the size of the box and keeps its
        // corner.
        object->SetOffset(30, 40);
        object->m_text.SetFont(L"DejaVu Sans", 0);
        object->m_text.AddLine(L"A");
    }

    // Whether any picture pixel has the object's colour at full coverage.
    bool InksInColour(TBpp32 colour) const {
        // The comparison includes alpha, so blended pixels at the rim of a glyph don't count.
        for (int y = 0; y < object->m_image32.Height(); ++y)
            for (int x = 0; x < object->m_image32.Width(); ++x)
                if (object->m_image32.PixelGet(x, y) == colour) return true;
        return false;
    }
};

TEST_F(VectorTextTest, PlainTextIsOneBitAndEdgedOrSmoothTextTakesTheObjectsColour) {
    ASSERT_TRUE(UpdateText(object, object->m_text));
    EXPECT_EQ(object->m_bpp, 1);
    EXPECT_EQ(object->m_box, NRECT(30, 40, object->m_image1.Width(), 83));
    EXPECT_GT(object->m_image1.Width(), 0);

    const TBpp32 red = Bpp32(0xFFFF0000);
    object->m_prop.m_color = red;
    // The edge adds 3 pixels above and below: 83 + 3 + 3 = 89. Without it the height returns to
    // 83.
    object->m_text.edgePixel = 3;
    ASSERT_TRUE(UpdateText(object, object->m_text));
    EXPECT_EQ(object->m_bpp, 32);
    // The test sets the colour in the object's properties; UpdateText carries it over to the text.
    EXPECT_EQ(object->m_text.textColor, red);
    EXPECT_FALSE(object->m_text.antiAlias);
    EXPECT_EQ(object->m_box, NRECT(30, 40, object->m_image32.Width(), 89));
    EXPECT_TRUE(InksInColour(red));

    object->m_text.edgePixel = 0;
    object->m_prop.m_aa = true;
    ASSERT_TRUE(UpdateText(object, object->m_text));
    EXPECT_EQ(object->m_bpp, 32);
    EXPECT_TRUE(object->m_text.antiAlias);
    EXPECT_EQ(object->m_box.height, 83);
}

TEST_F(VectorTextTest, UnrenderableTextLeavesThePictureAsItWas) {
    ASSERT_TRUE(UpdateText(object, object->m_text));
    const NRECT box = object->m_box;
    // These settings make the render fail. The call must then report false before it has replaced
    // the picture, its depth or the box.
    object->m_text.unit = 1;
    object->m_text.cs = 1e12;
    EXPECT_FALSE(UpdateText(object, object->m_text));
    EXPECT_EQ(object->m_bpp, 1);
    EXPECT_EQ(object->m_box, box);
}

TEST_F(VectorTextTest, ResolutionChangeRendersTextObjectsAgain) {
    ASSERT_TRUE(UpdateText(object, object->m_text));
    // No UpdateText here: the change of resolution itself has to render the text again. The height
    // goes from 83 to 41, half of it cut to a whole number, while the position isn't scaled.
    page.SetDpi(300);
    page.AfterDpiChanged();
    EXPECT_EQ(object->m_box, NRECT(30, 40, object->m_image1.Width(), 41));
}

} // namespace
} // namespace kiln
