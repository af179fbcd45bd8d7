/*
 * Checks the size, placement and ink of text drawn by CTextRender, using fonts the tests choose
 * themselves. Most checks compare boxes, which come from measuring or from drawing; the others
 * draw white-on-black coverage into an 8-bit mask and sum it, so they need no stored reference
 * pictures. The fixture sets a face, a character size of 83 and antialiasing, and each test
 * changes settings from there. A derived fixture swaps in a larger font set and must put the
 * standard one back, because that choice is made outside the renderer.
 */
#include "core/engine/text_render.h"

#include "tests/engine/test_fonts.h"

#include <gtest/gtest.h>

#include <map>

namespace kiln {
namespace {

// GoogleTest builds a new fixture for each test, so a margin, style or clip left set on render
// does not reach the next test.
struct TextRender : ::testing::Test {
    CTextRender render;
    void SetUp() override {
        test::UseTestFonts();
        render.SetFont(L"IPAGothic", kShiftJisCharset);
        render.SetCharSize(83);
        render.SetAA(true);
    }
    NRECT Measure(const wchar_t* text) {
        NRECT box;
        render.MeasureString(text, 0, 0, &box);
        return box;
    }
    // The coverage of text drawn at the origin of a mask of w x h.
    CImage8 Coverage(const wchar_t* text, int w, int h, NRECT* box = nullptr) {
        CImage8 mask(w, h);
        mask.Fill(Bpp8(0));
        render.DrawString(&mask, text, 0, 0, box, true);
        return mask;
    }
};

bool Same(const CImage8& a, const CImage8& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.PixelGet(x, y).v != b.PixelGet(x, y).v) return false;
    return true;
}

// A fully covered pixel counts 255, so a limit written 255 * 200 means the ink of 200 solid
// pixels. The rectangle is not clipped here, so callers keep it within the mask.
int64_t InkIn(const CImage8& mask, const NRECT& r) {
    int64_t sum = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) sum += mask.PixelGet(x, y).v;
    return sum;
}

TEST_F(TextRender, EveryLineIsExactlyTheCharacterSizeInEveryFace) {
    for (const wchar_t* face : {L"IPAGothic", L"DejaVu Sans", L"MS UI Gothic", L""})
        for (const int size : {1, 7, 83, 512}) {
            render.SetFont(face, kShiftJisCharset);
            render.SetCharSize(size);
            EXPECT_EQ(Measure(L"Ag").height, size) << face;
            EXPECT_EQ(Measure(L"").height, size) << face;
        }
    // The loops end on the empty face name at size 512, which is where this height comes from;
    // empty text still measures one pixel wide.
    EXPECT_EQ(Measure(L""), NRECT(0, 0, 1, 512));
    render.SetCharSize(0);
    EXPECT_FALSE(render.SetStyle());
}

TEST_F(TextRender, MarginsMoveCharactersAndWidenNonNegativeOnes) {
    for (const wchar_t* face : {L"IPAGothic", L"DejaVu Sans"}) {
        render.SetFont(face, 0);
        // This is the advance without a margin, which holds for the second face only because the
        // loop ends by setting the margin back to 0.
        const int a = Measure(L"A").width;
        ASSERT_GT(a, 10) << face;
        render.SetCharMargin(-2);
        // A negative margin counts only between characters: with a = 40, three letters give 120 -
        // 4 = 116. The positive one below also counts after the last letter, giving 3 * 43 = 129.
        EXPECT_EQ(Measure(L"AAA").width, 3 * a - 4) << face;
        render.SetCharMargin(3);
        EXPECT_EQ(Measure(L"AAA").width, 3 * (a + 3)) << face;
        render.SetCharMargin(0);
    }
}

TEST_F(TextRender, MissingCharactersComeFromTheNextFaceThatHasThem) {
    render.SetFont(L"DejaVu Sans", 0);
    NRECT kana, latin;
    // DrawChar is given false for its style argument here, so the style is set once for both calls
    // and released after them. Calls elsewhere that pass true have no SetStyle before them but are
    // still followed by ReleaseStyle.
    render.SetStyle();
    render.DrawChar(static_cast<CImage8*>(nullptr), L"あ", 0, 0, false, &kana, false);
    render.DrawChar(static_cast<CImage8*>(nullptr), L"A", 0, 0, false, &latin, false);
    render.ReleaseStyle();
    ASSERT_GT(kana.width, latin.width); // the kana's advance is IPAGothic's, not a missing-glyph box's
    const CImage8 mask = Coverage(L"あA", kana.width + latin.width, 83);
    // Splitting the mask at the kana's advance shows that each character left ink in its own cell,
    // so neither can pass on the other's behalf.
    EXPECT_GT(InkIn(mask, NRECT(0, 0, kana.width, 83)), 255 * 200);
    EXPECT_GT(InkIn(mask, NRECT(kana.width, 0, latin.width, 83)), 255 * 200);

    // Windows' Japanese face names and the Japanese character set both find IPAGothic.
    render.SetFont(L"IPAGothic", kShiftJisCharset);
    // The masks compared with this one must also be 200 x 83, since Same treats a difference in
    // size as a difference in content.
    const CImage8 ipa = Coverage(L"あA", 200, 83);
    for (const auto& [face, charset] : {std::pair{L"MS UI Gothic", kShiftJisCharset},
                                        {L"ＭＳ Ｐゴシック", 0u},
                                        {L"No Such Face", kShiftJisCharset}}) {
        render.SetFont(face, charset);
        EXPECT_TRUE(Same(Coverage(L"あA", 200, 83), ipa)) << face;
    }
}

// With IPAGothic's proportional sister installed as well, as fonts-ipafont-gothic installs them.
struct ProportionalTextRender : TextRender {
    void SetUp() override {
        TextRender::SetUp();
        // This must follow the base SetUp, which installs the smaller test set and would otherwise
        // replace these files.
        test::UseFontFiles({test::kIpaGothicFile, test::kIpaPGothicFile, test::kDejaVuSansFile});
    }
    void TearDown() override { test::UseStandardTestFonts(); }
    std::map<wchar_t, int> Advances(const std::wstring& letters) {
        std::map<wchar_t, int> widths;
        for (const wchar_t c : letters) {
            const wchar_t one[] = {c, 0};
            NRECT box;
            render.DrawChar(static_cast<CImage8*>(nullptr), one, 0, 0, true, &box, false);
            render.ReleaseStyle();
            widths[c] = box.width;
        }
        return widths;
    }
};

// The letters' advances in font units, as FreeType reads them from the font file.
std::map<wchar_t, long> FontUnitAdvances(const char* file, const std::wstring& letters) {
    std::map<wchar_t, long> advances;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return advances;
    FT_Face face;
    if (FT_New_Face(library, file, 0, &face) == 0) {
        // Unscaled loading gives font units without a pixel size being set. A letter that fails to
        // load is left out of the map, and a library or file failure leaves it empty; the caller
        // notices either by comparing sizes.
        for (const wchar_t c : letters)
            if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_NO_SCALE) == 0) advances[c] = face->glyph->advance.x;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return advances;
}

TEST_F(ProportionalTextRender, LatinLettersOfProportionalFacesAdvanceByTheirOwnWidths) {
    // Windows' proportional Japanese faces, and a face that is not installed, are set in a
    // proportional face: "Hello" has no wide gaps around its narrow "l"s.
    const std::wstring letters = L"Helo";
    // The letters are distinct so that the map can have as many entries as the string; "Hello"
    // would give four entries for five characters.
    const auto own = FontUnitAdvances(test::kIpaPGothicFile, letters);
    ASSERT_EQ(own.size(), letters.size());
    for (const wchar_t* face : {L"MS UI Gothic", L"ＭＳ Ｐゴシック", L"Meiryo", L"No Such Face"}) {
        render.SetFont(face, kShiftJisCharset);
        const auto widths = Advances(letters);
        ASSERT_GT(widths.at(L'H'), 40) << face;
        // Each width is predicted from that of H by the ratio in the font file. If H were 50
        // pixels and 1400 units, a letter of 560 units should be 20 pixels wide, give or take one
        // for rounding.
        for (const wchar_t c : letters)
            EXPECT_NEAR(widths.at(c), double(widths.at(L'H')) * own.at(c) / own.at(L'H'), 1.0)
                << face << " '" << char(c) << "'";
    }
    // A fixed-pitch face keeps its even cells: Windows' fixed Gothic, and IPAGothic named.
    for (const wchar_t* face : {L"MS Gothic", L"IPAGothic"}) {
        render.SetFont(face, kShiftJisCharset);
        const auto widths = Advances(letters);
        for (const wchar_t c : letters)
            EXPECT_EQ(widths.at(c), widths.at(L'H')) << face << " '" << char(c) << "'";
    }
}

TEST_F(TextRender, BoldAndItalicAreSynthesised) {
    const CImage8 regular = Coverage(L"工", 120, 83);
    render.SetBold(true);
    const CImage8 bold = Coverage(L"工", 120, 83);
    // Bold must add more than a tenth: regular ink of 100000 needs over 110000.
    EXPECT_GT(InkIn(bold, NRECT(0, 0, 120, 83)), InkIn(regular, NRECT(0, 0, 120, 83)) * 11 / 10);
    render.SetBold(false);
    render.SetItalic(true);
    const CImage8 italic = Coverage(L"工", 120, 83);
    // The leaning glyph's top stands further right of its bottom than the upright one's.
    auto lean = [](const CImage8& m) {
        // The mean x of the ink in rows y0 up to but not including y1, weighted by coverage; rows
        // without ink give 0 instead of a division by zero.
        auto centre = [&m](int y0, int y1) {
            int64_t sum = 0, weight = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < m.width; ++x)
                    sum += int64_t(x) * m.PixelGet(x, y).v, weight += m.PixelGet(x, y).v;
            return weight ? double(sum) / double(weight) : 0.0;
        };
        return centre(0, 30) - centre(50, 83);
    };
    EXPECT_GT(lean(italic), lean(regular) + 5);
}

TEST_F(TextRender, ACharacterOutsideTheBasicPlaneHasOneAdvance) {
    // U+20B9F, as one code point and as the surrogate pair UTF-16 text arrives in.
    const wchar_t single[] = {wchar_t(0x20B9F), 0};
    // 0x20B9F less 0x10000 is 0x10B9F; its upper bits 0x42 added to 0xD800 and its low ten bits
    // 0x39F added to 0xDC00 make this pair.
    const wchar_t pair[] = {wchar_t(0xD842), wchar_t(0xDF9F), 0};
    NRECT one;
    render.DrawChar(static_cast<CImage8*>(nullptr), single, 0, 0, true, &one, false);
    render.ReleaseStyle();
    ASSERT_GT(one.width, 0);
    EXPECT_EQ(Measure(single).width, one.width);
    EXPECT_EQ(Measure(pair).width, one.width);
}

TEST_F(TextRender, ClipDrawsOnlyCharactersWhollyInsideButMeasuresAll) {
    const NRECT first = Measure(L"A");
    // The renderer holds a pointer to first, so first has to outlive the drawing below.
    render.clip = &first;
    NRECT box;
    const CImage8 mask = Coverage(L"AA", 2 * first.width, 83, &box);
    EXPECT_EQ(box, NRECT(0, 0, 2 * first.width, 83));
    EXPECT_GT(InkIn(mask, first), 0);
    EXPECT_EQ(InkIn(mask, NRECT(first.width, 0, first.width, 83)), 0);
}

TEST_F(TextRender, AlignedStringsAndTargets) {
    const NRECT size = Measure(L"A");
    const NRECT frame(10, 20, 300, 200);
    // The frame spans x 10 to 310 and y 20 to 220. Centring halves in integers, so y is 20 + 100 -
    // 41 = 79, and the bottom-right case has y = 220 - 83 = 137.
    struct {
        int align, x, y;
    } const cases[] = {
        {0, 10, 20}, {4, 10 + 150 - size.width / 2, 20 + 100 - 83 / 2}, {8, 310 - size.width, 220 - 83}};
    for (const auto& c : cases) {
        CImage32 image(320, 240);
        image.Fill(TBpp32{});
        NRECT box;
        render.SetColor(Bpp32(0xff102030));
        render.DrawStringAlign(&image, L"A", frame, c.align, &box);
        EXPECT_EQ(box, NRECT(c.x, c.y, size.width, 83)) << c.align;
        // Opaque text colour inside the glyph, nothing outside the box.
        int solid = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const TBpp32 p = image.PixelGetNC(x, y);
                if (p.a && !box.Inside(x, y)) ADD_FAILURE() << "ink outside at " << x << "," << y;
                // Only the exact text colour counts, so partly covered edge pixels are not taken
                // for solid ones.
                solid += p.Word() == 0xff102030u;
            }
        EXPECT_GT(solid, 100) << c.align;
    }
    // Bits are set where the grey coverage is at least half, near enough.
    CImage1 bits(120, 83);
    bits.Fill(false);
    render.DrawString(&bits, L"A", 0, 0, nullptr, true);
    const CImage8 grey = Coverage(L"A", 120, 83);
    int differ = 0, ink = 0;
    for (int y = 0; y < 83; ++y)
        for (int x = 0; x < 120; ++x) {
            ink += bits.PixelGet(x, y).v;
            differ += bits.PixelGet(x, y).v != (grey.PixelGet(x, y).v >= 128);
        }
    EXPECT_GT(ink, 300);
    // Edge pixels may round differently in the two renderings: with 400 bits set, fewer than 80
    // may disagree. The minimum ink above keeps an empty glyph from passing.
    EXPECT_LT(differ, ink / 5);
}

TEST_F(TextRender, UnderlineAndStrikeOutCrossTheAdvance) {
    const NRECT size = Measure(L"あ");
    const int64_t plain = InkIn(Coverage(L"あ", size.width, 83), NRECT(0, 0, size.width, 83));
    for (const bool under : {true, false}) {
        render.SetUnderline(under);
        render.SetStrikeOut(!under);
        const CImage8 mask = Coverage(L"あ", size.width, 83);
        EXPECT_GT(InkIn(mask, NRECT(0, 0, size.width, 83)), plain);
        int fullRows = 0;
        // A row sums to 255 times the width only if every pixel in it is fully covered, so the
        // line must reach both ends of the advance.
        for (int y = 0; y < 83; ++y) fullRows += InkIn(mask, NRECT(0, y, size.width, 1)) == 255 * size.width;
        EXPECT_GE(fullRows, 1) << (under ? "underline" : "strike-out");
    }
}

} // namespace
} // namespace kiln
