/*
 * Checks which option page each tool opens and how large the options window becomes for it. A
 * setter puts a tool in place, ChooseOptionPage turns it into a page and a brush type flag, and
 * OptionClientSize turns that choice into a client size.
 */
#include "app/toolpanels/tool_option_pages.h"
#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The setter is held as a member pointer, so one loop can drive every tool in the table.
struct TToolPageCase {
    const char* tool;
    void (CMangaTool::*choose)();
    TOptionPage page;
    bool brushType;
    int height;
};

TEST(ToolOptionPages, EachToolShowsItsPageAtItsSize) {
    using P = TOptionPage;
    // Only the four painting tools have the brush type flag. The width stays 185 and the height
    // alone varies, with 65 for the empty page. SetRot and SetViewRot are easy to confuse: the
    // first opens the Move page, the second the empty one.
    const TToolPageCase cases[] = {
        {"brush", &CMangaTool::SetBrushNormal, P::Brush, true, 142},
        {"eraser", &CMangaTool::SetBrushEraser, P::Erase, true, 148},
        {"dot", &CMangaTool::SetBrushDot, P::Dot, true, 97},
        {"stamp", &CMangaTool::SetBrushStamp, P::Stamp, true, 177},
        {"bucket", &CMangaTool::SetFillBucket, P::Bucket, false, 194},
        {"frame", &CMangaTool::SetFillFrame, P::Fill, false, 161},
        {"gradation", &CMangaTool::SetGrad, P::Grad, false, 162},
        {"wand", &CMangaTool::SetSelectWand, P::Wand, false, 194},
        {"selection pen", &CMangaTool::SetSelectPen, P::SelectPen, false, 111},
        {"lasso", &CMangaTool::SetSelectRope, P::Select, false, 113},
        {"path", &CMangaTool::SetPath, P::Path, false, 126},
        {"eyedropper", &CMangaTool::SetViewSpoit, P::Spoit, false, 91},
        {"hand", &CMangaTool::SetViewMove, P::None, false, 65},
        {"view rotation", &CMangaTool::SetViewRot, P::None, false, 65},
        {"zoom", &CMangaTool::SetViewZoomIn, P::None, false, 65},
        {"ruler", &CMangaTool::SetViewRuler, P::None, false, 65},
        {"rotation", &CMangaTool::SetRot, P::Move, false, 121},
        {"division", &CMangaTool::SetDiv, P::Div, false, 126},
        {"text", &CMangaTool::SetText, P::Text, false, 68},
    };
    for (const TToolPageCase& c : cases) {
        CMangaTool tool;
        (tool.*c.choose)();
        const TOptionPageChoice choice = ChooseOptionPage(tool);
        EXPECT_EQ(choice, (TOptionPageChoice{c.page, c.brushType})) << c.tool;
        EXPECT_EQ(OptionClientSize(choice), (TOptionClientSize{185, c.height})) << c.tool;
    }
}

// Only the page is compared here; the brush type flag is left open.
TEST(ToolOptionPages, AnExtensionToolShowsTheEmptyPage) {
    CMangaTool tool;
    tool.SetExt(1);
    EXPECT_EQ(ChooseOptionPage(tool).page, TOptionPage::None);
}

} // namespace
} // namespace kiln
