// The gradient, path, move and division pages of the tool options window: the gradient preview
// with the preset window, what reaches the gradient tool, the commit of a pending move, the
// division's greyed gaps and the path mode's caption.
#include "app/docwindow/doc_canvas.h"
#include "app/projects/form_grad_edit.h"
#include "app/toolpanels/option_page_tools.h"
#include "core/control/manga_caption.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "option_window_fixture.h"

#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QSpinBox>

#include <cstdlib>

namespace kiln {
namespace {

// Works on the widgets by object name and reads the outcome from State(), from the preview's
// pixels or from the open document. The preset window is a child of the options form and exists
// before it is first opened, so its title can be read at once.
class ToolPages : public OptionWindowFixture {
protected:
    bool Enabled(const char* name) const { return Find(name)->isEnabled(); }
    // The pointer is used without a check, so the form must already own a preset window.
    TFormGradEdit& Presets() const { return *form->findChild<TFormGradEdit*>(); }
    void PressPreview() { QTest::mousePress(Find("PaintBoxGrad"), Qt::LeftButton, {}, QPoint(80, 20)); }
    // The preview as the screen shows it.
    QColor PreviewAt(int x, int y) const { return Find("PaintBoxGrad")->grab().toImage().pixelColor(x, y); }
};

// Compares the three colour channels and leaves alpha out. The tolerance allows for rounding in
// the gradient; 0 asks for an exact match.
bool Near(const QColor& got, uint32_t argb, int tolerance = 3) {
    const QColor want = QColor::fromRgb(argb);
    return std::abs(got.red() - want.red()) <= tolerance &&
           std::abs(got.green() - want.green()) <= tolerance &&
           std::abs(got.blue() - want.blue()) <= tolerance;
}

// The same test for an entry of the gradient table, whose pixels are of type TBpp32.
bool Near(TBpp32 got, uint32_t argb, int tolerance = 3) {
    return Near(QColor(got.r, got.g, got.b), argb, tolerance);
}

TEST_F(ToolPages, APressOnThePreviewTurnsToTheMapsAndOpensThePresets) {
    SetTool(&CMangaTool::SetGrad);
    ASSERT_EQ(Value("ComboBoxGradColor"), 0);
    EXPECT_TRUE(Enabled("ComboBoxGradType"));
    bool opened = false;
    // Set up before the press, since the press opens the dialog and returns only after the dialog
    // is accepted. The checks inside see the page while the presets are still open.
    WhenDialogOpens<TFormGradEdit>([&](TFormGradEdit* d) {
        opened = true;
        // The press itself has moved the list from 0 to 3, before any preset is chosen. In that
        // mode type and wrap are grey because the preset brings its own.
        EXPECT_EQ(Value("ComboBoxGradColor"), 3);
        EXPECT_FALSE(Enabled("ComboBoxGradType"));
        EXPECT_FALSE(Enabled("ComboBoxGradWrap"));
        EXPECT_EQ(State().gradColor, GradCustom);
        d->accept();
    });
    PressPreview();
    EXPECT_TRUE(opened);
    Choose("ComboBoxGradColor", 1);
    EXPECT_TRUE(Enabled("ComboBoxGradType"));
    EXPECT_TRUE(Enabled("ComboBoxGradWrap"));
}

TEST_F(ToolPages, AStoredMapModeOpensWithTheFirstPresetInThePreview) {
    // Saves a full set of values first, so that the mode is the only thing changed by hand in the
    // config.
    form->SaveConfig();
    ConfigSetNum(host.config.config, "ControlWindow", "GradColor", 3);
    State().SetColor(Bpp32(0xFF2060C0));
    Restart(false);
    SetTool(&CMangaTool::SetGrad);
    EXPECT_FALSE(Enabled("ComboBoxGradType"));
    EXPECT_FALSE(Enabled("ComboBoxGradWrap"));
    EXPECT_EQ(Presets().windowTitle(), QStringLiteral("Black - Foreground - White"));
    // Black, the foreground, white from left to right inside the grey frame.
    EXPECT_TRUE(Near(PreviewAt(0, 20), 0xFFADADAD, 0));
    EXPECT_TRUE(Near(PreviewAt(1, 20), 0xFF000000, 6));
    // The inside of the frame runs from x 1 to 166, so 84 is about its middle, where this preset
    // has the foreground colour.
    EXPECT_TRUE(Near(PreviewAt(84, 20), 0xFF2060C0));
    EXPECT_TRUE(Near(PreviewAt(166, 20), 0xFFFFFFFF, 6));
    // The table is indexed on the next line, so a missing one has to stop the test here.
    ASSERT_NE(State().gradCustom.Table(), nullptr);
    EXPECT_TRUE(Near(State().gradCustom.Table()[kGradMapSize / 2], 0xFF2060C0));
}

TEST_F(ToolPages, ACircularRepeatingPresetAppliesWhateverTypeAndWrapShow) {
    SetTool(&CMangaTool::SetGrad);
    WhenDialogOpens<TFormGradEdit>([](TFormGradEdit* d) {
        // Scrolls to the end of the list so that the double click lands on one of the last
        // presets; the click both chooses it and closes the window.
        d->ScrollBar->setValue(d->ScrollBar->maximum());
        QTest::mouseDClick(d, Qt::LeftButton, {}, QPoint(100, 385));
    });
    PressPreview();
    EXPECT_EQ(Presets().windowTitle(), "Pastel Stripe 2");
    // The two lists keep showing 0 while the preset's circle and repeat are held in fields of
    // their own, so the user's settings for the other modes are not overwritten.
    EXPECT_EQ(Value("ComboBoxGradType"), 0);
    EXPECT_EQ(Value("ComboBoxGradWrap"), 0);
    EXPECT_EQ(State().gradCustomType, GradCircle);
    EXPECT_EQ(State().gradCustomWrap, GradRepeat);
    // Rings of the pastel colours; the middle of the preview is the centre's first stripe.
    EXPECT_TRUE(Near(State().gradCustom.Table()[1000], 0xFFC8A6D8, 0));
}

TEST_F(ToolPages, ANewForegroundReachesTheMapAtTheNextRedraw) {
    SetTool(&CMangaTool::SetGrad);
    WhenDialogOpens<TFormGradEdit>([](TFormGradEdit* d) { d->accept(); });
    PressPreview();
    // Two colours are tried in turn, so the second pass shows that the map is made anew and not
    // just filled once. The first preset has the foreground in its middle, which is the entry
    // checked.
    for (const uint32_t fore : {0xFF00A000u, 0xFFA000A0u}) {
        State().SetColor(Bpp32(fore));
        // What the colour panel calls after a change.
        form->UpdateView();
        EXPECT_TRUE(Near(State().gradCustom.Table()[kGradMapSize / 2], fore));
        EXPECT_TRUE(Near(PreviewAt(84, 20), fore));
    }
}

TEST_F(ToolPages, AMoveLeftPendingIsCommittedByDeterminePosition) {
    OpenDocument();
    SetTool(&CMangaTool::SetMove);
    QWidget* button = Find("ButtonLayerDone");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(Value("CheckBoxMoveUndo"), 0);
    QWidget* canvas = document->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    // The drag goes in steps of 10 pixels, from (300, 210) to (340, 210), so the canvas sees a
    // movement and not a single jump.
    for (int x = 300; x <= 340; x += 10) QTest::mouseMove(canvas, QPoint(x, 210));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(340, 210));
    // Releasing the mouse does not finish the move: it stays pending, and that is what lights the
    // button. Clicking the button commits it and turns the button grey again.
    ASSERT_TRUE(document->Document().Dispatcher().Mouse().layerMovePending);
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(static_cast<QAbstractButton*>(button), Qt::LeftButton);
    EXPECT_FALSE(document->Document().Dispatcher().Mouse().layerMovePending);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(ToolPages, TheEnvironmentBoxGreysTheGapsWhichAreStillCopied) {
    SetTool(&CMangaTool::SetDiv);
    const char* gaps[] = {"LabelDivWidth",  "UpDownDivWidth",  "ComboBoxDivWidthUnit",
                          "LabelDivHeight", "UpDownDivHeight", "ComboBoxDivHeightUnit"};
    // The environment box is ticked at the start, so the gap fields begin grey.
    for (const char* name : gaps) EXPECT_FALSE(Enabled(name)) << name;
    // Qt blocks only user input on a disabled widget, so values can still be set from code. They
    // must reach the tools all the same: the width becomes 12, while the height keeps its 4.
    Find<QSpinBox>("UpDownDivWidth")->setValue(12);
    Choose("ComboBoxDivHeightUnit", 1);
    form->UpdateTimer();
    EXPECT_TRUE(State().divEnv);
    EXPECT_EQ(State().divWidth, 12);
    EXPECT_EQ(State().divHeight, 4);
    EXPECT_EQ(State().divHeightUnit, 1);
    Click("CheckBoxEnvDiv");
    for (const char* name : gaps) EXPECT_TRUE(Enabled(name)) << name;
    form->UpdateTimer();
    EXPECT_FALSE(State().divEnv);
}

TEST_F(ToolPages, DeleteVertexSetsThePathModeAndResetsTheDocumentsCaption) {
    OpenDocument();
    CMangaEvent& dispatcher = document->Document().Dispatcher();
    // The hint of the tool before: stale once the path tool is set without the caption.
    dispatcher.SetCaptionDefault();
    SetTool(&CMangaTool::SetPath);
    // Makes sure the stored caption really is out of date; if it already matched, the comparison
    // after the click would prove nothing.
    ASSERT_NE(dispatcher.CaptionDefault(), CMangaCaption::Default(&dispatcher));
    Click("RadioButtonVertexDelete");
    // The delete button stands for mode 2 of the path group and the plain vertex button for mode
    // 0.
    EXPECT_EQ(MangaTool()->GetMode(CMangaTool::GroupPath), 2);
    EXPECT_EQ(dispatcher.CaptionDefault(), CMangaCaption::Default(&dispatcher));
    Click("RadioButtonVertex");
    EXPECT_EQ(MangaTool()->GetMode(CMangaTool::GroupPath), 0);
}

TEST_F(ToolPages, NewTextsTakeTheTextPagesAntiAliasBox) {
    // The box starts unticked, and the answer is taken from the window registered in the host's
    // panels, so it changes with the click below.
    EXPECT_FALSE(NewTextAntiAlias(host.panels));
    SetTool(&CMangaTool::SetText);
    Click("CheckBoxTextAA");
    EXPECT_TRUE(NewTextAntiAlias(host.panels));
    // Without the window new texts are smooth.
    EXPECT_TRUE(NewTextAntiAlias(TPanels{}));
}

} // namespace
} // namespace kiln
