/*
 * Checks how a text balloon turns its lines and settings into pixels, in colour and in one bit.
 * The tests set the fields of one balloon, render it at a fixed resolution and compare sizes, ink
 * rectangles or the coverage inside them, so glyph shapes can be matched wherever they stand.
 * Expected shapes come from outside the balloon where possible: an exact image turn, or a glyph
 * drawn by FreeType with its vertical form looked up through HarfBuzz. Settings stay in force
 * until changed, so the order of assignments within a test matters.
 */
#include "core/engine/text_balloon.h"

#include "core/engine/text_render.h"
#include "core/image/rotate.h"
#include "tests/engine/test_fonts.h"

#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>
#include <hb-ft.h>
#include <hb-ot.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

// At this resolution 10 points are 10 * 600 / 72 = 83.33 pixels, which is where the 83-pixel line
// height and column width in these tests come from.
constexpr int kDpi = 600;

// GoogleTest builds a new fixture for each test, so settings changed by one test do not reach the
// next.
struct TextBalloon : ::testing::Test {
    CTextBalloon text;
    void SetUp() override {
        test::UseTestFonts();
        text.SetFont(L"IPAGothic", kShiftJisCharset);
    }
    CImage32 Render() {
        CImage32 image;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the test goes on with whatever the image holds.
        EXPECT_TRUE(text.UpdateImage(&image, kDpi));
        return image;
    }
};

// The smallest rectangle holding every pixel with alpha above 0.
NRECT InkBox(const CImage32& image) {
    NRECT box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.PixelGetNC(x, y).a) box.Add(x, y);
    return box;
}

// The alpha of the inked rectangle, row by row, for comparing glyph shapes wherever they stand.
std::vector<uint8_t> InkAlpha(const CImage32& image) {
    const NRECT box = InkBox(image);
    std::vector<uint8_t> alpha;
    // Right and Bottom are exclusive, one past the last inked pixel.
    for (int y = box.y; y < box.Bottom(); ++y)
        for (int x = box.x; x < box.Right(); ++x) alpha.push_back(image.PixelGetNC(x, y).a);
    return alpha;
}

TEST_F(TextBalloon, SizesConvertToPixels) {
    EXPECT_NEAR(text.SizeToPixel(10, 600), 83.33, 0.01);
    // 1000 points would be 8333 pixels, so sizes in points are capped at 512. With unit 1 the size
    // is already in pixels and 1000 passes unchanged.
    EXPECT_EQ(text.SizeToPixel(1000, 600), 512);
    text.unit = 1;
    EXPECT_EQ(text.SizeToPixel(1000, 600), 1000);
    EXPECT_EQ(text.SizeToPseudoPt(1000, 600), 1000);
}

TEST_F(TextBalloon, EmptyLineIsOneFontHighWithEdgeAndItalicAllowances) {
    EXPECT_EQ(Render().width, 1); // no lines: one transparent pixel
    EXPECT_TRUE(Render().IsNull());
    text.AddLine(L"");
    struct {
        int edge;
        bool italic;
        int w, h;
    } const cases[] = {{0, false, 1, 83}, {3, false, 7, 89}, {0, true, 42, 83}};
    // An edge of 3 adds 3 pixels on each side: 1 + 6 = 7 wide and 83 + 6 = 89 high. Italic widens
    // the line by 41, half the font height rounded down, and leaves the height alone.
    for (const auto& c : cases) {
        text.edgePixel = c.edge;
        text.italic = c.italic;
        const CImage32 image = Render();
        EXPECT_EQ(image.width, c.w) << c.edge << c.italic;
        EXPECT_EQ(image.height, c.h) << c.edge << c.italic;
    }
}

TEST_F(TextBalloon, LinesMarginsAndAlignment) {
    text.unit = 1;
    text.cs = 83;
    CTextRender render;
    render.SetFont(L"IPAGothic", kShiftJisCharset);
    render.SetCharSize(83);
    NRECT a;
    // The expected widths are built from this measured letter, so the test does not depend on the
    // font's exact advance.
    render.MeasureString(L"A", 0, 0, &a);
    text.AddLine(L"AAA");
    text.cm = -2;
    // A negative character margin applies only between characters, here two gaps of -2. A positive
    // one follows each character, the last included, which gives three times 3 below.
    EXPECT_EQ(Render().width, 3 * a.width - 4);
    text.cm = 3;
    EXPECT_EQ(Render().width, 3 * (a.width + 3));
    text.cm = 0;

    // Two lines, 20 apart, or overlapping by 20.
    text.AddLine(L"A");
    text.lm = 20;
    // A positive line margin is added after the last line too: 2 * (83 + 20). A negative one does
    // not shrink the image: lines overlapping by 20 need only 146 rows, yet the height stays 166.
    EXPECT_EQ(Render().height, 2 * 103);
    text.lm = -20;
    EXPECT_EQ(Render().height, 2 * 83);
    text.lm = 0;
    // The short second line at the start, centre and end of the long one.
    const int left[] = {0, (3 * a.width) / 2 - a.width / 2, 2 * a.width};
    for (int align = 0; align < 3; ++align) {
        text.align = align;
        const CImage32 image = Render();
        // Copies the second line alone, which starts at row 83 while the line margin is 0, so that
        // the long first line does not count in the ink box.
        CImage32 second(image.width, 83);
        for (int y = 0; y < 83; ++y)
            for (int x = 0; x < image.width; ++x) *second.PixelAddressNC(x, y) = image.PixelGetNC(x, y + 83);
        const NRECT ink = InkBox(second);
        // The ink need not fill the letter's cell, so the check is that it lies inside the cell
        // expected for this alignment.
        EXPECT_GE(ink.x, left[align]) << align;
        EXPECT_LE(ink.Right(), left[align] + a.width) << align;
    }
}

TEST_F(TextBalloon, AlphaIsTheCoverageAndTheEdgeSurroundsTheText) {
    text.AddLine(L"あ");
    // The colour's own alpha of 0x80 must not reach the image: fully covered pixels still come out
    // at 255, and only the lower 24 bits are taken over.
    text.textColor = Bpp32(0x80204060);
    const CImage32 plain = Render();
    int full = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const TBpp32 p = plain.PixelGetNC(x, y);
            full += p.a == 255;
            if (p.a) {
                ASSERT_EQ(p.Word() & 0xffffff, 0x204060u);
            }
        }
    EXPECT_GT(full, 200);

    text.textColor = Bpp32(0xff000000);
    text.edgeColor = Bpp32(0xffff0000);
    text.edgePixel = 3;
    const CImage32 edged = Render();
    ASSERT_EQ(edged.width, plain.width + 6);
    ASSERT_EQ(edged.height, plain.height + 6);
    const NRECT inner = InkBox(plain), outer = InkBox(edged);
    // The position stays the same because two shifts cancel: the edge allowance moves the text 3
    // right and down, and the ring reaches 3 further left and up.
    EXPECT_EQ(outer, NRECT(inner.x, inner.y, inner.width + 6, inner.height + 6));
    // Fully inked pixels keep the text colour; the ring beyond the ink is the edge colour.
    int ring = 0;
    for (int y = 0; y < edged.height; ++y)
        for (int x = 0; x < edged.width; ++x) {
            const TBpp32 p = edged.PixelGetNC(x, y);
            // Subtracting 3 maps a pixel of the edged image back to the plain one. In the border
            // this goes outside the plain image, from -3 upwards, so PixelGet is used here rather
            // than PixelGetNC.
            const uint8_t ink = plain.PixelGet(x - 3, y - 3).a;
            // Pixels with partial ink blend text and edge colour, so neither branch checks them.
            if (ink == 255) {
                ASSERT_EQ(p.Word(), 0xff000000u) << x << "," << y;
            } else if (ink == 0 && p.a) {
                ASSERT_EQ(p.Word() & 0xffffff, 0xff0000u) << x << "," << y;
                ++ring;
            }
        }
    EXPECT_GT(ring, 500);
}

TEST_F(TextBalloon, OneBitFormIgnoresEdgeColourAndRotation) {
    text.AddLine(L"あA");
    text.antiAlias = false;
    const CImage32 aliased = Render();
    CImage1 bits;
    ASSERT_TRUE(text.UpdateImage(&bits, kDpi));
    ASSERT_EQ(bits.width, aliased.width);
    ASSERT_EQ(bits.height, aliased.height);
    int set = 0;
    for (int y = 0; y < bits.height; ++y)
        for (int x = 0; x < bits.width; ++x) {
            // Without smoothing, a bit must be set exactly where the colour form has alpha above
            // 0.
            ASSERT_EQ(bits.PixelGet(x, y).v, aliased.PixelGetNC(x, y).a ? 1 : 0) << x << "," << y;
            set += bits.PixelGet(x, y).v;
        }
    EXPECT_GT(set, 500);
    // If the edge of 5 were honoured, the image would grow by 10 in both directions, so the
    // comparison with the earlier bits would fail.
    text.edgePixel = 5;
    text.rotRad = 1;
    text.textColor = Bpp32(0xff00ff00);
    CImage1 same;
    ASSERT_TRUE(text.UpdateImage(&same, kDpi));
    EXPECT_TRUE(same.IsSame(bits));
}

TEST_F(TextBalloon, ColumnsRunRightToLeftAndRotationTurnsClockwise) {
    text.column = true;
    // The empty line still takes a full column, which makes the image two columns wide and shows
    // on which side the first line stands.
    text.textLines = {L"あ", L""};
    const CImage32 first = Render();
    ASSERT_EQ(first.width, 2 * 83);
    EXPECT_GE(InkBox(first).x, 83); // the first line is the right-hand column
    text.textLines = {L"", L"あ"};
    EXPECT_LT(InkBox(Render()).Right(), 83);

    // A quarter turn by rotation is the exact clockwise turn, no larger.
    text.column = false;
    text.textLines = {L"ーあ"};
    text.antiAlias = false;
    CImage32 flat = Render(), scratch;
    // The double nearest to a quarter turn has a cosine of about 6e-17 instead of 0. A size simply
    // rounded up from that would gain a pixel, and IsSame would then fail.
    text.rotRad = std::numbers::pi / 2;
    const CImage32 turned = Render();
    // RotRight leaves its result in its first argument, so flat holds the expected picture
    // afterwards.
    ASSERT_TRUE(RotRight(&flat, &scratch, nullptr));
    EXPECT_TRUE(turned.IsSame(flat));
}

TEST_F(TextBalloon, AtFacesAndColumnTextStandUpright) {
    text.AddLine(L"あ");
    const std::vector<uint8_t> upright = InkAlpha(Render());
    // "@IPAGothic" lays wide characters on their side in horizontal text ...
    text.font = L"@IPAGothic";
    CImage32 lying = Render(), scratch;
    EXPECT_NE(InkAlpha(lying), upright);
    ASSERT_TRUE(RotRight(&lying, &scratch, nullptr));
    EXPECT_EQ(InkAlpha(lying), upright);
    // ... so that columns, which turn the text clockwise, show them upright, centred in the
    // column; so do columns in the plain face.
    text.column = true;
    const CImage32 column = Render();
    EXPECT_EQ(InkAlpha(column), upright);
    const NRECT ink = InkBox(column);
    // Centred means equal space at the left and right of the ink, with 3 pixels allowed for
    // rounding and the glyph's own bearings.
    EXPECT_NEAR(ink.x, column.width - ink.Right(), 3);
    text.font = L"IPAGothic";
    EXPECT_TRUE(Render().IsSame(column));
}

// The glyph the face's 'vert' lookups turn the glyph of c into, found through the GSUB
// closure rather than by shaping.
unsigned VerticalAlternate(FT_Face face, char32_t c) {
    // The HarfBuzz font takes its own reference to the FreeType face, and destroying it gives that
    // back, so the caller still owns the face. The pointer from hb_font_get_face is borrowed and
    // is not destroyed.
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_face_t* hbFace = hb_font_get_face(font);
    const hb_tag_t features[] = {HB_TAG('v', 'e', 'r', 't'), HB_TAG_NONE};
    hb_set_t* lookups = hb_set_create();
    // The feature list ends at HB_TAG_NONE. Null for scripts and languages collects the lookups of
    // all of them.
    hb_ot_layout_collect_lookups(hbFace, HB_OT_TAG_GSUB, nullptr, nullptr, features, lookups);
    hb_set_t* glyphs = hb_set_create();
    const unsigned nominal = FT_Get_Char_Index(face, c);
    hb_set_add(glyphs, nominal);
    hb_ot_layout_lookups_substitute_closure(hbFace, lookups, glyphs);
    unsigned alternate = 0;
    // HB_SET_VALUE_INVALID starts the walk, which goes upwards, so the highest glyph other than
    // the nominal one is kept. Without a substitute the answer stays 0.
    for (hb_codepoint_t g = HB_SET_VALUE_INVALID; hb_set_next(glyphs, &g);)
        if (g != nominal) alternate = g;
    hb_set_destroy(glyphs);
    hb_set_destroy(lookups);
    hb_font_destroy(font);
    return alternate;
}

// FreeType's own grey rendering of one glyph of IPAGothic with its cell at 83 pixels.
std::vector<uint8_t> FreeTypeGlyph(FT_Library library, unsigned (*pick)(FT_Face)) {
    FT_Face face;
    EXPECT_EQ(FT_New_Face(library, test::kIpaGothicFile, 0, &face), 0);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Scales the font so that its Windows ascent plus descent, not its em, is 83 pixels high. With
    // 1000 units per em and a cell of 1100, the em is 75.45 pixels, or 4829 in 64ths. At 72 dpi a
    // point equals a pixel.
    const double cell = double(os2->usWinAscent) + os2->usWinDescent;
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(83.0 * face->units_per_EM / cell * 64.0)), 72, 72);
    FT_Load_Glyph(face, pick(face), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    std::vector<uint8_t> coverage;
    const FT_Bitmap& b = face->glyph->bitmap;
    // Cropped to its ink as InkAlpha crops ours.
    int x0 = int(b.width), y0 = int(b.rows), x1 = -1, y1 = -1;
    // The bounds start inverted, so a bitmap without ink gives an empty result. Rows are stepped
    // by pitch because it can differ from the width.
    for (int y = 0; y < int(b.rows); ++y)
        for (int x = 0; x < int(b.width); ++x)
            if (b.buffer[y * b.pitch + x])
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) coverage.push_back(b.buffer[y * b.pitch + x]);
    // The bitmap belongs to the face's glyph slot, so the coverage is copied out before the face
    // is released.
    FT_Done_Face(face);
    return coverage;
}

TEST_F(TextBalloon, ColumnTextTakesTheFacesVerticalForms) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const auto vertical = FreeTypeGlyph(library, [](FT_Face f) { return VerticalAlternate(f, U'「'); });
    const auto horizontal = FreeTypeGlyph(library, [](FT_Face f) { return FT_Get_Char_Index(f, U'「'); });
    FT_Done_FreeType(library);
    // If both forms were the same picture, the comparisons below could not tell which glyph the
    // balloon had drawn.
    ASSERT_NE(vertical, horizontal);

    text.AddLine(L"「");
    EXPECT_EQ(InkAlpha(Render()), horizontal);
    text.column = true;
    EXPECT_EQ(InkAlpha(Render()), vertical);
}

TEST_F(TextBalloon, UntrustedSizesRenderNothingAndAnswerFalse) {
    text.AddLine(L"あ");
    CImage32 before(5, 6);
    before.Fill(Bpp32(0x12345678));
    text.unit = 1;
    // Tries both image forms with the balloon's settings at the time of the call. A refusal must
    // leave the colour image as it was, size and pixels, and the one-bit image at its old width.
    auto refused = [&](const char* what) {
        CImage32 image(before);
        CImage1 bits(3, 3);
        EXPECT_FALSE(text.UpdateImage(&image, kDpi)) << what;
        EXPECT_TRUE(image.IsSame(before)) << what;
        EXPECT_FALSE(text.UpdateImage(&bits, kDpi)) << what;
        EXPECT_EQ(bits.width, 3) << what;
    };
    // One setting is spoiled at a time and put right before the next, so each refusal has a single
    // cause.
    text.cs = 1e12;
    refused("size 1e12 px");
    text.cs = std::nan("");
    refused("size NaN");
    text.cs = 0.4;
    refused("size below a pixel");
    text.cs = 83;
    text.cm = 1e12;
    refused("character margin");
    text.cm = 0;
    text.lm = -1e12;
    refused("line margin");
    text.lm = 30000;
    // Here the total is what is too large: 5000 lines of 83 + 30000 pixels make over 150 million
    // rows.
    text.textLines.assign(5000, L"あ");
    refused("five thousand tall lines");
    text.lm = 0;
    text.textLines = {std::wstring(5000, L'あ')};
    text.cm = 30000;
    refused("a line wider than any page");
    text.cm = 0;
    text.textLines = {L"あ"};
    CImage32 ok;
    // A success in between shows that the settings are good again, so the refusals that follow
    // come from the edge and the rotation.
    EXPECT_TRUE(text.UpdateImage(&ok, kDpi));
    text.edgePixel = 1000000000;
    EXPECT_FALSE(text.UpdateImage(&ok, kDpi));
    text.edgePixel = -1;
    EXPECT_FALSE(text.UpdateImage(&ok, kDpi));
    text.edgePixel = 0;
    text.rotRad = INFINITY;
    EXPECT_FALSE(text.UpdateImage(&ok, kDpi));
    // Back to points, so that the conversion to pixels also meets an absurd size.
    text.unit = 0;
    text.rotRad = 0;
    text.cs = -1e300;
    EXPECT_FALSE(text.UpdateImage(&ok, kDpi));
}

TEST(TextBalloonLines, LineAccessorsAndCopy) {
    CTextBalloon text;
    EXPECT_EQ(text.FirstLine(), L"");
    EXPECT_EQ(text.JoinedText(L"\n"), L"");
    text.AddLine(L"one");
    text.AddLine(L"two");
    EXPECT_EQ(text.LineNum(), 2);
    EXPECT_EQ(text.Line(1), L"two");
    EXPECT_EQ(text.FirstLine(), L"one");
    EXPECT_EQ(text.JoinedText(L", "), L"one, two");
    text.SetFont(L"@IPAGothic", 128);
    CTextBalloon copy;
    // The target starts with a line of its own, so the comparison shows that Copy replaces the
    // lines instead of appending to them.
    copy.AddLine(L"old");
    copy.Copy(text);
    EXPECT_EQ(copy.textLines, text.textLines);
    EXPECT_EQ(copy.font, L"@IPAGothic");
    EXPECT_EQ(copy.charSet, 128u);
}

} // namespace
} // namespace kiln
