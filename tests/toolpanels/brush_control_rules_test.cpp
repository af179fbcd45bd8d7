/*
 * Checks the rules behind the brush control panel and the brush size list without opening a
 * window: captions, the reset region and its hints, the picker's place, the panel height, and the
 * way between sizes and lines of text. Plain values go in and come out, so most tests are tables
 * of cases. The captions also depend on the shared language index, which their fixture switches to
 * English and puts back.
 */
#include "app/toolpanels/brush_control_rules.h"
#include "app/toolpanels/brush_size_list_text.h"
#include "core/brush/brush_info.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kiln {
namespace {

class BrushControlRules : public ::testing::Test {
protected:
    // The index is saved in the initializer list, before the body changes it; saving it afterwards
    // would make the destructor restore English.
    BrushControlRules() : m_language(SLocale()) { SetSLocale(kLanguageEnglish); }
    ~BrushControlRules() override { SetSLocale(m_language); }

private:
    int m_language;
};

TEST_F(BrushControlRules, CaptionsSpellTheValueOut) {
    struct Case {
        int row;
        double size, minRatio, opacity;
        std::optional<int> dpi;
        const wchar_t* text;
    };
    // Row 0 shows one decimal below 100 and cuts the decimals off from 100 on, so 150.7 reads 150.
    // With a resolution it adds millimetres, size * 25.4 / dpi: 12.5 * 25.4 / 600 = 0.529, shown
    // as 0.53. Rows 1 and 2 are percentages and ignore the resolution, and a row outside 0 to 2
    // has no caption.
    const Case cases[] = {
        {0, 99.5, 0, 1, std::nullopt, L"Diameter: 99.5 [px]"},
        {0, 7, 0, 1, std::nullopt, L"Diameter: 7.0 [px]"},
        {0, 100, 0, 1, std::nullopt, L"Diameter: 100 [px]"},
        {0, 150.7, 0, 1, std::nullopt, L"Diameter: 150 [px]"},
        {0, 12.5, 0, 1, 600, L"Diameter: 12.5 [px]  0.53 [mm]"},
        {0, 2000, 0, 1, 350, L"Diameter: 2000 [px]  145.14 [mm]"},
        // A page without a resolution measures nothing rather than dividing by it.
        {0, 12.5, 0, 1, 0, L"Diameter: 12.5 [px]  0.00 [mm]"},
        // Halves go away from zero.
        {1, 10, 0.125, 1, 600, L"Min Width: 13 [%]"},
        {1, 10, 0.004, 1, std::nullopt, L"Min Width: 0 [%]"},
        {2, 10, 0, 0.625, std::nullopt, L"Opacity: 63 [%]"},
        {2, 10, 0, 1, std::nullopt, L"Opacity: 100 [%]"},
        {3, 10, 0, 1, 600, L""},
        {-1, 10, 0, 1, 600, L""},
    };
    for (const Case& c : cases) {
        CBrushInfo brush;
        brush.size = c.size;
        brush.minRatio = c.minRatio;
        brush.opacity = c.opacity;
        EXPECT_EQ(BrushControlCaption(c.row, brush, c.dpi), c.text) << c.row << " " << c.size;
    }
}

TEST(BrushControlRegion, TheResetRegionIsTheTopLeft64Pixels) {
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case& c : {Case{0, 0, true}, Case{63, 63, true}, Case{64, 10, false}, Case{10, 64, false},
                          Case{100, 30, false}})
        EXPECT_EQ(InResetRegion(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(BrushControlRegion, HintsWaitHalfASecondAfterAReset) {
    // A difference of exactly 500 still gives no hint (-1); 501 is the first that does.
    EXPECT_EQ(ResetRegionHint(true, 10'500, 10'000), -1);
    EXPECT_EQ(ResetRegionHint(false, 10'500, 10'000), -1);
    EXPECT_EQ(ResetRegionHint(true, 10'501, 10'000), 1);
    EXPECT_EQ(ResetRegionHint(false, 10'501, 10'000), 5);
    // The tick wraps after 49 days; the pause is measured across it.
    EXPECT_EQ(ResetRegionHint(true, 100, 0xFFFFFF00u), -1);
    // The unsigned difference runs across the wrap: 0xFFFFFF00 is 256 ticks before zero, so 600 +
    // 256 = 856 has passed here and 100 + 256 = 356 in the call above. A plain now > then test
    // would fail on both.
    EXPECT_EQ(ResetRegionHint(true, 600, 0xFFFFFF00u), 1);
}

TEST(BrushControlRegion, ThePickerOpensLeftWhenThereIsRoomElseBelow) {
    struct Case {
        int left;
        TPanelRect place;
    };
    // Left of the panel, the picker needs its own width and a gap of 10: 300 - 200 - 10 = 90. At
    // 211 that leaves 1, at 210 it leaves 0, which no longer counts as room, so the picker goes
    // below at the panel's own left edge.
    const TPanelRect picker{0, 0, 200, 150};
    for (const Case& c : {Case{300, {90, 40, 200, 150}}, Case{211, {1, 40, 200, 150}},
                          Case{210, {210, 40 + 102 + 10, 200, 150}}, Case{150, {150, 152, 200, 150}}})
        EXPECT_EQ(PickerPlace({c.left, 40, 212, 102}, picker), c.place) << c.left;
}

TEST(BrushControlRegion, ClientHeightFollowsTheParameterRows) {
    CBrushInfo brush;
    EXPECT_EQ(BrushControlClientHeight(&brush, 19), 83);
    // No brush counts as a brush without parameters. The first parameter row adds 17 to the height
    // and the next two add 16 each, so the height is not a single multiple of the rows.
    EXPECT_EQ(BrushControlClientHeight(nullptr, 19), 83);
    brush.property.count = 1;
    EXPECT_EQ(BrushControlClientHeight(&brush, 19), 100);
    brush.property.count = 3;
    EXPECT_EQ(BrushControlClientHeight(&brush, 19), 132);
}

TEST(BrushSizeListText, SizesShowAsTheArtistTypesThem) {
    EXPECT_EQ(BrushSizeLines({0.5, 3, 0.1, 12.25, 2000, 1.0 / 3}),
              (std::vector<std::wstring>{L"0.5", L"3", L"0.1", L"12.25", L"2000", L"0.3333333333333333"}));
    EXPECT_TRUE(BrushSizeLines({}).empty());
}

TEST(BrushSizeListText, LinesThatAreNumbersComeBackInRange) {
    struct Case {
        std::vector<std::wstring> lines;
        std::vector<double> sizes;
    };
    // Numbers out of range are pulled to the nearest end, 0.1 or 2000, while lines that are not
    // wholly a number vanish, so the result can be shorter than the input. Blanks around a number
    // are allowed, and a comma is not a decimal point.
    const Case cases[] = {
        {{L"abc", L"0"}, {0.1}},
        {{L"12", L"", L" 7.5 ", L"5000", L"-3", L"1e2"}, {12, 7.5, 2000, 0.1, 100}},
        // Words, partly numbers, non-numbers and other scripts are dropped.
        {{L"12px", L"nan", L"inf", L"１２", L"3,5"}, {}},
        {{}, {}},
        // Order and repeats are the artist's.
        {{L"20", L"5", L"20"}, {20, 5, 20}},
    };
    for (const Case& c : cases) EXPECT_EQ(BrushSizesFromLines(c.lines), c.sizes) << c.lines.size();
    // What the editor shows reads back as it was.
    const std::vector<double> sizes{0.5, 3, 12.25, 1.0 / 3, 1999.9};
    // The comparison is exact, so the text must carry enough digits to give back the same double
    // even for 1/3. All five sizes lie within range, so clamping cannot change them.
    EXPECT_EQ(BrushSizesFromLines(BrushSizeLines(sizes)), sizes);
}

} // namespace
} // namespace kiln
