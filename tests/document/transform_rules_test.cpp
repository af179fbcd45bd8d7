// The rotate buttons' step and the mesh division lists, without a window.
#include "app/document/transform_rules.h"
#include "core/base/numeric.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

double Degrees(double rotation) {
    return Deg(rotation);
}

TEST(TransformRulesTest, TheRotateButtonsStepFifteenDegreesRoundTheTurn) {
    double r = TransformRotClick(0.0, false, false);
    EXPECT_NEAR(Degrees(r), 345.0, 1e-9);
    for (int i = 0; i < 8; ++i) r = TransformRotClick(r, true, false);
    EXPECT_NEAR(Degrees(r), 105.0, 1e-9);
    // Round the full turn and back: 24 clicks bring any start back to it.
    double s = Rad(100.0);
    for (int i = 0; i < 24; ++i) s = TransformRotClick(s, true, false);
    EXPECT_NEAR(Degrees(s), 100.0, 1e-9);
}

// Only a result just above 0 snaps to it; one just below a full turn stays.
TEST(TransformRulesTest, AResultWithinADegreeAboveNoughtIsExactlyNought) {
    struct Case {
        double from;
        bool clockwise;
        double to;
    };
    for (const Case& c : {Case{15.5, false, 0.0}, Case{14.5, false, 359.5}, Case{344.5, true, 359.5},
                          Case{345.5, true, 0.0}, Case{15.0, false, 0.0}}) {
        const double r = TransformRotClick(Rad(c.from), c.clockwise, false);
        if (c.to == 0.0)
            EXPECT_EQ(r, 0.0) << c.from;
        else
            EXPECT_NEAR(Degrees(r), c.to, 1e-9) << c.from;
    }
}

TEST(TransformRulesTest, AMirroredViewTurnsTheOtherWay) {
    EXPECT_EQ(TransformRotStep(true, true), -TransformRotStep(true, false));
    EXPECT_EQ(TransformRotStep(false, true), TransformRotStep(true, false));
    EXPECT_NEAR(Degrees(TransformRotClick(0.0, true, true)), 345.0, 1e-9);
    EXPECT_NEAR(Degrees(TransformRotClick(0.0, false, true)), 15.0, 1e-9);
}

TEST(TransformRulesTest, BothMeshListsAtOneDivisionMoveTheOtherToTwo) {
    struct Case {
        TMeshLists before;
        bool chosenX;
        int x, y;
    };
    for (const Case& c : {Case{{0, 0}, true, 0, 1}, Case{{0, 0}, false, 1, 0}, Case{{0, 4}, true, 0, 4},
                          Case{{11, 0}, false, 11, 0}}) {
        const TMeshLists after = MeshListsAfterChoice(c.before, c.chosenX);
        EXPECT_EQ(after.x, c.x);
        EXPECT_EQ(after.y, c.y);
    }
}

TEST(TransformRulesTest, AMeshSideOfNPointsShowsAsNMinusOneDivisions) {
    EXPECT_EQ(MeshListIndex(5), 3);
    EXPECT_EQ(MeshListIndex(2), 0);
    EXPECT_EQ(MeshListIndex(13), 11);
    // Sizes the lists cannot show are shown at their nearest item.
    EXPECT_EQ(MeshListIndex(1), 0);
    EXPECT_EQ(MeshListIndex(40), 11);
}

} // namespace
} // namespace kiln
