// Which canvas popup menu a click opens and what it offers, from the tool, the ruler state and the
// panel under the pointer; and the division dialog's gutter texts.
#include "app/document/canvas_popup_rules.h"
#include "core/control/manga_align.h"
#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using Menu = TCanvasPopupMenu;

// Takes the setter as a member pointer so that a table row can name its tool by the call that
// selects it. The tool is built anew on every call, so no row inherits state from the row before.
CMangaTool ToolOf(void (CMangaTool::*set)()) {
    CMangaTool tool;
    (tool.*set)();
    return tool;
}

TEST(CanvasPopupRulesTest, EachToolOpensItsMenuUnlessItsWorkTakesTheRightButton) {
    struct Case {
        const char* name;
        void (CMangaTool::*tool)();
        int drawMode;
        int brushSnap;
        bool rulerSetting;
        Menu menu;
    };
    // Polyline, polygon and curve drawing give no menu, and neither do the polygon, line and frame
    // fills. A curve ruler blocks the brush menu only while rulerSetting is true; a parallel ruler
    // leaves the menu available even then. The rectangle selection and move rows carry DrawPolygon
    // to show that a draw mode left over from the brush does not suppress their menus.
    const Case cases[] = {
        {"brush", &CMangaTool::SetBrushNormal, 0, AlignBrushNone, false, Menu::Brush},
        {"eraser, straight line", &CMangaTool::SetBrushEraser, 1, AlignBrushNone, false, Menu::Brush},
        {"brush polyline", &CMangaTool::SetBrushNormal, CMangaTool::DrawPolyline, AlignBrushNone, false,
         Menu::None},
        {"brush polygon", &CMangaTool::SetBrushNormal, CMangaTool::DrawPolygon, AlignBrushNone, false,
         Menu::None},
        {"brush curve", &CMangaTool::SetBrushDot, CMangaTool::DrawCurve, AlignBrushNone, false, Menu::None},
        {"curve ruler being placed", &CMangaTool::SetBrushNormal, 0, AlignBrushCurve, true, Menu::None},
        {"curve ruler placed", &CMangaTool::SetBrushNormal, 0, AlignBrushCurve, false, Menu::Brush},
        {"parallel ruler being placed", &CMangaTool::SetBrushNormal, 0, AlignBrushPara, true, Menu::Brush},
        // The draw mode belongs to the brush alone.
        {"rectangle selection", &CMangaTool::SetSelectRect, CMangaTool::DrawPolygon, 0, false, Menu::Shape},
        {"magic wand", &CMangaTool::SetSelectWand, 0, 0, false, Menu::Shape},
        {"polygon selection", &CMangaTool::SetSelectPolygon, 0, 0, false, Menu::None},
        {"bucket", &CMangaTool::SetFillBucket, 0, 0, false, Menu::Shape},
        {"frame rectangle fill", &CMangaTool::SetFillFrameRect, 0, 0, false, Menu::Shape},
        {"polygon fill", &CMangaTool::SetFillPolygon, 0, 0, false, Menu::None},
        {"line fill", &CMangaTool::SetFillLine, 0, 0, false, Menu::None},
        {"frame fill", &CMangaTool::SetFillFrame, 0, 0, false, Menu::None},
        {"move", &CMangaTool::SetMove, CMangaTool::DrawPolygon, 0, false, Menu::Div},
        {"text", &CMangaTool::SetText, 0, 0, false, Menu::Div},
        {"gradient", &CMangaTool::SetGrad, 0, 0, false, Menu::Div},
        {"panel division", &CMangaTool::SetDiv, 0, 0, false, Menu::Div},
        {"hand", &CMangaTool::SetViewMove, 0, 0, false, Menu::None},
        {"zoom in", &CMangaTool::SetViewZoomIn, 0, 0, false, Menu::None},
        {"eyedropper", &CMangaTool::SetViewSpoit, 0, 0, false, Menu::None},
    };
    for (const Case& c : cases) {
        TCanvasPopupFacts facts;
        facts.brushDrawMode = c.drawMode;
        facts.brushSnap = c.brushSnap;
        facts.rulerSetting = c.rulerSetting;
        // The row's name goes into the failure message, because the line number is the same for
        // the whole table.
        EXPECT_EQ(CanvasPopupState(ToolOf(c.tool), facts).menu, c.menu) << c.name;
    }
}

TEST(CanvasPopupRulesTest, TheBrushMenuOffersWhatTheCurrentRulerCanTake) {
    struct Case {
        int snap;
        bool centreSet;
        bool center, way, curveCenter, curveCenterEnd, curveFixed;
    };
    // The centre flag is set in the rows without a ruler and with the 3D ruler to show that it
    // enables nothing there. With the curve ruler it makes the one difference between the two
    // rows: curveCenterEnd turns from false to true, while curveCenter and curveFixed are offered
    // either way.
    const Case cases[] = {
        {AlignBrushNone, true, false, false, false, false, false},
        {AlignBrushPara, false, false, true, false, false, false},
        {AlignBrushCross, false, false, false, false, false, false},
        {AlignBrushVanish, false, false, false, false, false, false},
        {AlignBrushRadial, false, true, false, false, false, false},
        {AlignBrushCircle, false, true, false, false, false, false},
        {AlignBrushCurve, false, false, false, true, false, true},
        {AlignBrushCurve, true, false, false, true, true, true},
        {AlignBrush3D, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        TCanvasPopupFacts facts;
        facts.brushSnap = c.snap;
        // A shape snap is filled in as well, so that checkedSnap has to be taken from brushSnap
        // when the tool is a brush.
        facts.shapeSnap = AlignShapeGrid;
        facts.curveCenterSet = c.centreSet;
        const TCanvasPopupState s = CanvasPopupState(ToolOf(&CMangaTool::SetBrushNormal), facts);
        SCOPED_TRACE(testing::Message() << "snap " << c.snap << (c.centreSet ? ", centre set" : ""));
        EXPECT_EQ(s.checkedSnap, c.snap);
        EXPECT_EQ(s.snapCenter, c.center);
        EXPECT_EQ(s.snapWay, c.way);
        EXPECT_EQ(s.curveCenter, c.curveCenter);
        EXPECT_EQ(s.curveCenterEnd, c.curveCenterEnd);
        EXPECT_EQ(s.curveFixed, c.curveFixed);
    }
    // The fixed-length tick follows curveFixedLength by itself: brushSnap keeps its default here,
    // so no curve ruler has to be chosen first.
    TCanvasPopupFacts fixed;
    fixed.curveFixedLength = true;
    EXPECT_TRUE(CanvasPopupState(ToolOf(&CMangaTool::SetBrushNormal), fixed).curveFixedChecked);
}

TEST(CanvasPopupRulesTest, ShapeMenuChecksTheShapeSnap) {
    // Both snaps are filled in, so the result tells which one the ellipse selection reads.
    TCanvasPopupFacts facts;
    facts.brushSnap = AlignBrushRadial;
    facts.shapeSnap = AlignShapeRulerMm;
    EXPECT_EQ(CanvasPopupState(ToolOf(&CMangaTool::SetSelectEllipse), facts).checkedSnap, AlignShapeRulerMm);
}

TEST(CanvasPopupRulesTest, DivisionNeedsAPanelAndTheDialogItsDialogToo) {
    // Runs the four combinations. A dialog without a panel is the telling one: divisionDialog has
    // to come out false although its own fact is true.
    for (bool panel : {false, true})
        for (bool dialog : {false, true}) {
            TCanvasPopupFacts facts;
            facts.divisionAvailable = panel;
            facts.divisionDialog = dialog;
            const TCanvasPopupState s = CanvasPopupState(ToolOf(&CMangaTool::SetMove), facts);
            EXPECT_EQ(s.division, panel);
            EXPECT_EQ(s.divisionDialog, panel && dialog) << panel << dialog;
        }
}

TEST(CanvasPopupRulesTest, MarginTextsReadAsWholeNumbers) {
    struct Case {
        const wchar_t* x;
        const wchar_t* y;
        int marginX, marginY;
    };
    // The texts are read in order, and the first one that is not a whole 32-bit number ends the
    // reading: "4" and "x" give 4 and 0, but "4.5" and "3" give 0 and 0 although "3" is valid.
    // Surrounding spaces and a sign are accepted; units, decimals, a hex prefix and a lone sign
    // are not. 2147483648 is one above the largest int and counts as unreadable instead of
    // wrapping. The smallest int is spelled -2147483647 - 1 because the literal 2147483648 does
    // not fit an int.
    const Case cases[] = {
        {L"4", L"3", 4, 3},          {L" 12 ", L"+0", 12, 0},
        {L"4.5", L"3", 0, 0},        {L"", L"3", 0, 0},
        {L"4", L"x", 4, 0},          {L"4", L"3mm", 4, 0},
        {L"-2", L"-1", -2, -1},      {L"2147483647", L"-2147483648", 2147483647, -2147483647 - 1},
        {L"2147483648", L"3", 0, 0}, {L"4", L"99999999999999999999", 4, 0},
        {L"-", L"3", 0, 0},          {L"0x10", L"3", 0, 0},
    };
    for (const Case& c : cases) {
        const TDivisionMargins m = DivisionMargins(c.x, c.y);
        // PrintToString puts the wide text in quotes, so an empty or space-padded input can be
        // recognised in the failure message.
        EXPECT_EQ(m.x, c.marginX) << testing::PrintToString(std::wstring(c.x));
        EXPECT_EQ(m.y, c.marginY) << testing::PrintToString(std::wstring(c.y));
    }
}

} // namespace
} // namespace kiln
