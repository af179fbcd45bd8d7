/*
 * Checks that drawing text through CTextStamps gives the same pixels and the same box as drawing
 * it directly with CTextRender. Both are drawn over equal copies of one varied background, and the
 * two images are then compared whole. Measure is called afterwards with the same text settings and
 * has to agree on the width.
 */
#include "core/panelviews/text_stamps.h"

#include "engine/test_fonts.h"

#include <gtest/gtest.h>

namespace kiln::text_stamps_test {
namespace {

// A background of varied colours and alphas, so that every composite shows.
CImage32 Background() {
    // Rows from 20 down have alpha 100 instead of 255, so the text at y 22 is composited onto a
    // translucent ground. The colour ramps stay within a byte: 59 * 4 is 236 and 29 * 8 is 232.
    CImage32 image(60, 30);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.PixelSetNC(
                x, y, TBpp32{uint8_t(x * 4), uint8_t(y * 8), uint8_t(x + y), uint8_t(y < 20 ? 255 : 100)});
    return image;
}

TEST(TextStamps, AStampedTextIsTheTextDrawnAfresh) {
    test::UseTestFonts();
    struct Case {
        const wchar_t* text;
        int x, y, size;
        bool bold;
        uint32_t colour;
    };
    const Case cases[] = {
        {L"B4 [12]", 3, 5, 12, false, 0xFF000000},
        {L"2000", 3, 5, 12, true, 0xFFFF0000},
        {L"混合难易度", 10, 2, 12, false, 0xFF404040},
        {L"gjpqy", -4, 22, 13, false, 0xFF102030},                  // cut at the left and the bottom
        {L"Wide text past the edge", 30, -6, 12, true, 0x80FF8000}, // half-transparent colour
        {L"", 3, 3, 12, false, 0xFF000000},
    };
    // One object serves all cases and both rounds. Creating it inside the loop would leave the
    // second round nothing kept to draw from.
    CTextStamps stamps;
    for (int round = 0; round < 2; ++round) // the second round draws kept stamps
        for (size_t k = 0; k < std::size(cases); ++k) {
            const Case& c = cases[k];
            CImage32 drawn = Background(), stamped = Background();
            CTextRender render;
            render.SetCharSize(c.size);
            render.SetBold(c.bold);
            render.SetColor(Bpp32(c.colour));
            NRECT expected, box;
            render.DrawString(&drawn, c.text, c.x, c.y, &expected, true);
            stamps.Draw(&stamped, c.text, c.x, c.y, c.size, c.bold, Bpp32(c.colour), &box);
            EXPECT_EQ(box.x, expected.x);
            EXPECT_EQ(box.y, expected.y);
            EXPECT_EQ(box.width, expected.width);
            EXPECT_EQ(box.height, expected.height);
            EXPECT_TRUE(drawn.IsSame(stamped)) << "case " << k << ", round " << round;
            NRECT measured = stamps.Measure(c.text, c.x, c.y, c.size, c.bold);
            EXPECT_EQ(measured.width, expected.width);
        }
}

} // namespace
} // namespace kiln::text_stamps_test
