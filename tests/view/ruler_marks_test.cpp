#include "core/view/ruler_marks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace kiln {
namespace {

std::vector<int> LabelNumbers(const TRulerMarks& marks) {
    std::vector<int> numbers;
    for (const TRulerLabel& label : marks.labels) numbers.push_back(label.centimetres);
    return numbers;
}

std::set<int> TickStarts(const TRulerMarks& marks) {
    std::set<int> starts;
    for (const TRulerTick& tick : marks.ticks) starts.insert(tick.start);
    return starts;
}

TEST(RulerMarksTest, TicksThinOutAsCentimetresShrinkOnScreen) {
    // 50 pixels per centimetre: every millimetre, long at centimetres, middle at halves.
    TRulerMarks marks = RulerMarks(100.5, 50, 200, 1, 1000);
    EXPECT_EQ(TickStarts(marks), (std::set<int>{4, 9, 14}));
    // Rightward 0 .. 180 mm fit the band, leftward 0 .. 20 mm: 0 is ticked by both passes.
    EXPECT_EQ(marks.ticks.size(), size_t(181 + 21));
    for (const TRulerTick& tick : marks.ticks) {
        const int mm = std::abs(tick.pos - 100) / 5;
        EXPECT_EQ(tick.start, mm % 10 == 0 ? 4 : mm % 5 == 0 ? 9 : 14) << tick.pos;
    }
    // Under 50 only whole centimetres.
    marks = RulerMarks(100.5, 49.9, 200, 1, 1000);
    EXPECT_EQ(TickStarts(marks), std::set<int>{4});
}

TEST(RulerMarksTest, LabelsStepByCentimetresTenCentimetresOrMetresWithThePage) {
    EXPECT_EQ(LabelNumbers(RulerMarks(0, 100, 999, 1, 450)), (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(LabelNumbers(RulerMarks(0, 100, 1000, 1, 2500)), (std::vector<int>{0, 10, 20, 0}));
    EXPECT_EQ(LabelNumbers(RulerMarks(0, 20, 10000, 1, 5000)), (std::vector<int>{0, 100, 200, 0}));
    // Doubled ticks at ten label steps: every 10 cm on a page under a metre.
    for (const TRulerTick& tick : RulerMarks(0, 100, 999, 1, 2500).ticks) {
        EXPECT_EQ(tick.doubled, tick.pos % 1000 == 0);
    }
    // Under 12 pixels per centimetre there are no labels at all.
    EXPECT_TRUE(RulerMarks(0, 11.9, 999, 1, 1000).labels.empty());
    EXPECT_FALSE(RulerMarks(0, 12, 999, 1, 1000).labels.empty());
}

TEST(RulerMarksTest, ALabelLeftOutsideTheBandStillSpacesTheNext) {
    // Page centimetres 15 pixels apart from x = -36: the origin's label lies outside the band
    // but keeps 1 cm (at -21) out, so 2 cm (at -6), 4, 6 ... get labels.
    const TRulerMarks marks = RulerMarks(-36, 15, 100, 1, 100);
    EXPECT_EQ(LabelNumbers(marks), (std::vector<int>{2, 4, 6, 8, 10}));
    EXPECT_EQ(marks.labels[0].pos, -6);
    EXPECT_FALSE(marks.labels[0].bold);
}

TEST(RulerMarksTest, AMirroredBandRunsTheOtherWay) {
    const TRulerMarks marks = RulerMarks(500, 100, 300, -1, 1000);
    // Page millimetre 10 (1 cm) lies 100 pixels left of the origin.
    std::vector<int> positions;
    for (const TRulerLabel& label : marks.labels) positions.push_back(label.pos);
    EXPECT_EQ(positions.front(), 500);
    EXPECT_TRUE(marks.labels.front().bold);
    EXPECT_EQ(positions[1], 400);
    EXPECT_EQ(marks.labels[1].centimetres, 1);
}

TEST(RulerMarksTest, TheLengthIsThePageInMillimetresMoreWhenTurned) {
    EXPECT_EQ(RulerLengthMm(2362, 600, false), 99);
    EXPECT_EQ(RulerLengthMm(2362, 600, true), 148);
    EXPECT_EQ(RulerLengthMm(23622, 600, false), 999);
}

} // namespace
} // namespace kiln
