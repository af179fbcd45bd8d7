/*
 * Checks the tool selection object through a table that pairs a way of choosing a tool with the
 * predicate that should recognise it. A tool is held as a current group plus a mode remembered for
 * the group, so choosing one changes both, and switching groups leaves the other modes in place.
 * The first two tests run over the table, while the later ones follow sequences of calls on one
 * object, where the order matters. A fresh CMangaTool is the normal brush, which several tests
 * rely on.
 */
#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

// The setter is a std::function so that a row can hold either a member function or a lambda of
// several calls. The predicate is a plain member pointer, called with the .* operator.
struct ToolRow {
    const char* name;
    std::function<void(CMangaTool&)> set;
    bool (CMangaTool::*is)() const;
};

const std::vector<ToolRow>& Tools() {
    // The static vector is built on the first call and then shared, so a row keeps one address for
    // the whole run. The pairwise test below identifies rows by that address.
    static const std::vector<ToolRow> rows = {
        {"brush", &CMangaTool::SetBrushNormal, &CMangaTool::IsBrushBrush},
        {"dot", &CMangaTool::SetBrushDot, &CMangaTool::IsBrushDot},
        {"stamp", &CMangaTool::SetBrushStamp, &CMangaTool::IsBrushStamp},
        {"eraser", &CMangaTool::SetBrushEraser, &CMangaTool::IsBrushErase},
        {"fill rect", &CMangaTool::SetFillRect, &CMangaTool::IsFillRect},
        {"fill ellipse", &CMangaTool::SetFillEllipse, &CMangaTool::IsFillEllipse},
        {"fill polygon", &CMangaTool::SetFillPolygon, &CMangaTool::IsFillPolygon},
        {"fill line", &CMangaTool::SetFillLine, &CMangaTool::IsFillLine},
        {"bucket", &CMangaTool::SetFillBucket, &CMangaTool::IsFillBucket},
        {"frame", &CMangaTool::SetFillFrame, &CMangaTool::IsFillFrame},
        {"frame rect", &CMangaTool::SetFillFrameRect, &CMangaTool::IsFillFrameRect},
        {"path vertex",
         [](CMangaTool& t) {
             // SetMode acts on the group that is current, so SetPath has to come first. The
             // reverse order would change the mode of the brush group and then open the path group
             // in whatever mode it held.
             t.SetPath();
             t.SetMode(0);
         },
         &CMangaTool::IsPathVertex},
        {"path add",
         [](CMangaTool& t) {
             t.SetPath();
             t.SetMode(1);
         },
         &CMangaTool::IsPathAdd},
        {"path delete",
         [](CMangaTool& t) {
             t.SetPath();
             t.SetMode(2);
         },
         &CMangaTool::IsPathDelete},
        {"path pick",
         [](CMangaTool& t) {
             t.SetPath();
             t.SetMode(3);
         },
         &CMangaTool::IsPathPick},
        {"div", &CMangaTool::SetDiv, &CMangaTool::IsDiv},
        {"select rect", &CMangaTool::SetSelectRect, &CMangaTool::IsSelectRect},
        {"select ellipse", &CMangaTool::SetSelectEllipse, &CMangaTool::IsSelectEllipse},
        {"select polygon", &CMangaTool::SetSelectPolygon, &CMangaTool::IsSelectPolygon},
        {"lasso", &CMangaTool::SetSelectRope, &CMangaTool::IsSelectRope},
        {"wand", &CMangaTool::SetSelectWand, &CMangaTool::IsSelectWand},
        {"select pen", &CMangaTool::SetSelectPen, &CMangaTool::IsSelectPen},
        {"move", &CMangaTool::SetMove, &CMangaTool::IsMoveMove},
        {"rotate", &CMangaTool::SetRot, &CMangaTool::IsMoveRot},
        {"hand", &CMangaTool::SetViewMove, &CMangaTool::IsViewMove},
        {"view rotate", &CMangaTool::SetViewRot, &CMangaTool::IsViewRot},
        {"eyedropper", &CMangaTool::SetViewSpoit, &CMangaTool::IsViewSpoit},
        {"zoom in", &CMangaTool::SetViewZoomIn, &CMangaTool::IsViewZoomIn},
        {"zoom out", &CMangaTool::SetViewZoomOut, &CMangaTool::IsViewZoomOut},
        {"ruler", &CMangaTool::SetViewRuler, &CMangaTool::IsViewRuler},
        {"text", &CMangaTool::SetText, &CMangaTool::IsText},
        {"gradation", &CMangaTool::SetGrad, &CMangaTool::IsGrad},
    };
    return rows;
}

TEST(MangaToolTest, EachSetterAnswersToItsOwnPredicateOnly) {
    for (const ToolRow& chosen : Tools()) {
        // A new tool for each row keeps the modes left by earlier rows out of the result.
        CMangaTool tool;
        chosen.set(tool);
        // Asks the full square of pairs. The expected answer is true just where both loops stand
        // on the same row, so a predicate that is too wide fails here as surely as one that misses
        // its own tool.
        for (const ToolRow& asked : Tools())
            EXPECT_EQ((tool.*asked.is)(), &asked == &chosen) << chosen.name << " asked " << asked.name;
    }
}

TEST(MangaToolTest, QuestionsOfTheInputHandling) {
    // Columns: UIRect, UIShiftSnap, TypeEdit, TypeBrush, TypeBrushScript, BrushSnappable,
    // ShapeSnappable.
    struct Case {
        const char* name;
        bool answers[7];
    };
    // The columns are independent questions, not levels of one scale. The select pen counts as a
    // brush type but not as an edit, while the dot tool is an edit and can snap as a brush without
    // being a brush type. No row is snappable both as brush and as shape, and the hand and ruler
    // are neither.
    const Case cases[] = {
        {"brush", {0, 0, 1, 1, 1, 1, 0}},        {"dot", {0, 0, 1, 0, 0, 1, 0}},
        {"stamp", {0, 0, 1, 1, 0, 1, 0}},        {"eraser", {0, 0, 1, 1, 0, 1, 0}},
        {"fill rect", {1, 0, 1, 0, 0, 0, 1}},    {"fill ellipse", {1, 0, 1, 0, 0, 0, 1}},
        {"fill polygon", {0, 0, 1, 0, 0, 0, 1}}, {"frame rect", {1, 0, 1, 0, 0, 0, 1}},
        {"path add", {0, 0, 1, 0, 0, 0, 1}},     {"div", {0, 1, 0, 0, 0, 0, 1}},
        {"select rect", {1, 0, 0, 0, 0, 0, 1}},  {"select ellipse", {1, 0, 0, 0, 0, 0, 1}},
        {"wand", {0, 0, 0, 0, 0, 0, 1}},         {"select pen", {0, 0, 0, 1, 1, 1, 0}},
        {"move", {0, 0, 1, 0, 0, 0, 1}},         {"hand", {0, 0, 0, 0, 0, 0, 0}},
        {"ruler", {0, 1, 0, 0, 0, 0, 0}},        {"text", {0, 0, 1, 0, 0, 0, 1}},
        {"gradation", {0, 1, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        CMangaTool tool;
        // Rows are found by name. A name that matches nothing would leave the fresh normal brush
        // in place, so the spelling must agree with Tools().
        for (const ToolRow& row : Tools())
            if (std::string(row.name) == c.name) row.set(tool);
        const bool answers[7] = {tool.UIRect(),        tool.UIShiftSnap(),     tool.TypeEdit(),
                                 tool.TypeBrush(),     tool.TypeBrushScript(), tool.BrushSnappable(),
                                 tool.ShapeSnappable()};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(answers[i], c.answers[i]) << c.name << " question " << i;
    }
}

TEST(MangaToolTest, PolygonAndCurveInputFollowTheBrushDrawMode) {
    CMangaTool tool;
    // The fresh tool is the normal brush, whose input style comes from the draw mode passed in: 2
    // and 3 collect polygon points, 6 collects a curve, and 0, 1, 4 and 5 do neither.
    for (int drawMode = 0; drawMode <= 6; ++drawMode) {
        EXPECT_EQ(tool.UIPolygon(drawMode), drawMode == 2 || drawMode == 3) << drawMode;
        EXPECT_EQ(tool.UICurve(drawMode), drawMode == 6) << drawMode;
    }
    // Other tools ignore the draw mode.
    tool.SetFillLine();
    // The arguments are chosen to contradict the tool: 0 would mean no polygon and 6 would mean a
    // curve if the brush were current.
    EXPECT_TRUE(tool.UIPolygon(0));
    EXPECT_FALSE(tool.UICurve(6));
    tool.SetSelectPolygon();
    EXPECT_TRUE(tool.UIPolygon(6));
    tool.SetFillRect();
    EXPECT_FALSE(tool.UIPolygon(2));
}

TEST(MangaToolTest, GroupsKeepTheirModes) {
    CMangaTool tool;
    tool.SetSelectWand();
    tool.SetBrushNormal();
    // The wand is mode 4 of the selection group. It is still stored after the switch to the brush,
    // although IsSelect now answers false because it looks at the current group.
    EXPECT_EQ(tool.GetMode(CMangaTool::GroupSelect), 4);
    EXPECT_FALSE(tool.IsSelect());

    tool.SetPath();
    tool.SetMode(2);
    // The detour through the eraser shows that returning with SetPath alone restores delete, mode
    // 2, and does not reset the group to mode 0.
    tool.SetBrushEraser();
    tool.SetPath();
    EXPECT_TRUE(tool.IsPathDelete());

    tool.SetDiv();
    // A snapshot taken after SetDiv, so that any difference found below must come from SetMode.
    const CMangaTool before = tool;
    tool.SetMode(1); // the panel-division group has no modes
    for (int group : {0, 1, 3, 5, 6, 7}) EXPECT_EQ(tool.GetMode(group), before.GetMode(group)) << group;
    EXPECT_EQ(tool.GetMode(CMangaTool::GroupDiv), 0);
    EXPECT_TRUE(tool.IsDiv());
}

TEST(MangaToolTest, CopyTakesTheToolButNotTheKeepEdgeFlag) {
    CMangaTool saved;
    saved.SetViewRuler();
    saved.selectOp = 2;
    saved.keepEdge = true;
    CMangaTool current;
    // The source has keepEdge set and the target does not, so a plain member-by-member assignment
    // would fail here.
    current.Copy(&saved);
    EXPECT_TRUE(current.IsViewRuler());
    EXPECT_EQ(current.selectOp, 2);
    EXPECT_FALSE(current.keepEdge);
    // The same check the other way round: the source's false must not clear a flag that the target
    // has set.
    current.keepEdge = true;
    const CMangaTool fresh;
    current.Copy(&fresh);
    EXPECT_TRUE(current.IsBrushBrush());
    EXPECT_TRUE(current.keepEdge);
}

TEST(MangaToolTest, ExtensionToolsAreMatchedById) {
    CMangaTool tool;
    // Id 0 is a possible extension id, so a tool that is not an extension must not match it by
    // default.
    EXPECT_FALSE(tool.IsExt(0));
    tool.SetExt(3);
    EXPECT_TRUE(tool.IsExt(3));
    EXPECT_FALSE(tool.IsExt(0));
    // Repeated calls return the same pointer, so callers share one current tool.
    EXPECT_EQ(MangaTool(), MangaTool());
}

} // namespace
} // namespace kiln
