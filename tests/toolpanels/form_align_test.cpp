/*
 * Presses the snap window's strip and switches tools, then reads the outcome from the shared
 * CMangaAlign and the window title. UpdateSnapView carries a tool change over to the strip, so a
 * test calls it before it presses again; the strip's mode decides whether a press sets the brush
 * ruler or the shape ruler. Placing a ruler needs an open document.
 */
#include "app/toolpanels/form_align.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/snap_rules.h"
#include "core/view/manga_view.h"
#include "panel_fixture.h"

#include <QToolButton>

#include <cmath>

namespace kiln {
namespace {

class SnapWindowTest : public PanelFixture {
protected:
    SnapWindowTest() : window(host, pictures, drawing) { window.FormCreate(); }
    CMangaAlign& Align() { return *AM()->Align(); }

    TFormResource pictures;
    TFormAlign window;
};

TEST_F(SnapWindowTest, StripPressesChooseTheBrushRuler) {
    // Set beforehand, so that the press itself must be what clears it.
    Align().setting = true;
    window.PressStrip(125);
    EXPECT_EQ(Align().Brush(), AlignBrush3D);
    EXPECT_FALSE(Align().setting);
    Align().setting = true;
    window.PressStrip(126);
    EXPECT_EQ(Align().Brush(), AlignBrush3D);
    EXPECT_FALSE(Align().setting);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Snap: 3D Perspective"));
    window.PressOff();
    EXPECT_EQ(Align().Brush(), AlignBrushNone);
}

TEST_F(SnapWindowTest, UnplacedRulersGoIntoPlacingAndCrisscrossHasNothingToPlace) {
    OpenDocument();
    window.PressStrip(5 * kSnapCell);
    EXPECT_EQ(Align().Brush(), AlignBrushCurve);
    EXPECT_TRUE(Align().setting);
    EXPECT_FALSE(window.SpeedButtonBrush()->isEnabled());
    window.PressStrip(1 * kSnapCell);
    EXPECT_EQ(Align().Brush(), AlignBrushCross);
    EXPECT_FALSE(Align().setting);
    EXPECT_FALSE(window.SpeedButtonBrush()->isEnabled());
    window.PressStrip(0);
    EXPECT_TRUE(window.SpeedButtonBrush()->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Snap: Parallel"));
}

TEST_F(SnapWindowTest, TheStripFollowsTheTool) {
    MangaTool()->SetSelectRect();
    window.UpdateSnapView();
    EXPECT_EQ(window.StripMode(), kSnapStripShape);
    EXPECT_TRUE(window.SpeedButtonBrush()->isHidden());
    // The same first cell chooses a grid here, not the parallel ruler, because the strip now holds
    // shape rulers.
    window.PressStrip(0);
    EXPECT_EQ(Align().Shape(), AlignShapeGrid);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Snap: Grid"));
    // View tools snap nothing: the strip stays.
    MangaTool()->SetViewMove();
    window.UpdateSnapView();
    EXPECT_EQ(window.StripMode(), kSnapStripShape);
    MangaTool()->SetBrushNormal();
    window.UpdateSnapView();
    EXPECT_EQ(window.StripMode(), kSnapStripBrush);
    EXPECT_FALSE(window.SpeedButtonBrush()->isHidden());
}

TEST_F(SnapWindowTest, ParallelPlacingStartsAtTheViewCentre) {
    window.PressStrip(0);
    window.BeginSetting();
    // Without a document there is no view to take a centre from, so placing does not start.
    EXPECT_FALSE(Align().setting);
    OpenDocument();
    double x = 0;
    double y = 0;
    document->View().GetViewCenter(&x, &y);
    window.BeginSetting();
    EXPECT_TRUE(Align().setting);
    // The centre is cut toward zero, not rounded: 10.7 gives 10 and -10.7 gives -10.
    EXPECT_EQ(Align().paraX, int(std::trunc(x)));
    EXPECT_EQ(Align().paraY, int(std::trunc(y)));
}

} // namespace
} // namespace kiln
