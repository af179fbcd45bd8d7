// The effect-line dialogs over a real document window: value labels, the wave controls, Reset,
// the preview on the stepped clock, and OK as one undo step into 32-, 8- and 1-bit layers, inside
// a selection, with the same lines again until Init Random.
#include "app/filterdialogs/effect_line_radial_dialog.h"
#include "app/filterdialogs/effect_line_urchin_dialog.h"
#include "core/control/progress_hooks.h"
#include "effect_line_fixture.h"
#include "engine/stop_at_report.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

class EffectLineDialogTest : public EffectLineFixture {
protected:
    EffectLineDialogTest() { OpenDocument(); }
    // The label is looked up by object name and used unchecked, so the name must exist in the
    // form.
    QString Text(QWidget& form, const char* label) { return form.findChild<QLabel*>(label)->text(); }
};

TEST_F(EffectLineDialogTest, LabelsShowPositionsAndTheWidthInPixelsAndMillimetres) {
    auto form = Make<TFormFilterConcent>();
    form->UpdateLabel();
    // The width slider stands at 33 and counts half pixels, hence 16.50. The 0.70 mm agree with a
    // page of 600 dpi: 16.5 / 600 * 25.4 = 0.699.
    EXPECT_EQ(Text(*form, "LabelWidthValue"), QStringLiteral("16.50 px / 0.70 mm"));
    EXPECT_EQ(Text(*form, "LabelLengthValue"), QStringLiteral("50"));
    EXPECT_EQ(Text(*form, "LabelDensityRandomValue"), QStringLiteral("20"));
    form->TrackBarAspect->setValue(-40);
    form->findChild<QSlider*>("TrackBarWavePhase")->setValue(7);
    // The resolution changes no slider, so the label follows at the next UpdateLabel: 16.5 / 300 *
    // 25.4 = 1.397, shown as 1.40, with the pixel value unchanged.
    Page().SetDpi(300);
    form->UpdateLabel();
    EXPECT_EQ(Text(*form, "LabelAspectValue"), QStringLiteral("-40"));
    EXPECT_EQ(Text(*form, "LabelWavePhaseValue"), QStringLiteral("7"));
    EXPECT_EQ(Text(*form, "LabelWidthValue"), QStringLiteral("16.50 px / 1.40 mm"));
}

TEST_F(EffectLineDialogTest, WavePowerAndPhaseFollowWaveNumberZeroWithinOneTick) {
    auto radial = Make<TFormFilterConcent>();
    auto urchin = Make<TFormFilterUni>();
    for (CEffectLineForm* form :
         {static_cast<CEffectLineForm*>(radial.get()), static_cast<CEffectLineForm*>(urchin.get())}) {
        SCOPED_TRACE(form->objectName().toStdString());
        // Two sliders and their four labels. Counting the enabled ones gives 0 or 6, and a number
        // in between means that some widget was left behind.
        const std::vector<QWidget*> wave = {form->TrackBarWavePower,
                                            form->TrackBarWavePhase,
                                            form->findChild<QLabel*>("LabelWavePower"),
                                            form->findChild<QLabel*>("LabelWavePowerValue"),
                                            form->findChild<QLabel*>("LabelWavePhase"),
                                            form->findChild<QLabel*>("LabelWavePhaseValue")};
        auto enabled = [&] {
            int n = 0;
            for (QWidget* w : wave) n += w->isEnabled();
            return n;
        };
        form->show();
        EXPECT_EQ(enabled(), 0);
        form->UpDownWaveNum->setValue(3);
        // The widgets change on the form's tick and not inside setValue, so the stepped clock has
        // to advance before they are counted.
        Rest(*form, 100);
        EXPECT_EQ(enabled(), 6);
        form->UpDownWaveNum->setValue(0);
        Rest(*form, 100);
        EXPECT_EQ(enabled(), 0);
        // Hidden before the other form takes its turn, so that one form at a time is showing.
        form->hide();
    }
}

TEST_F(EffectLineDialogTest, ASliderPreviewsAtOnceAndInFullPast800Ms) {
    auto form = Make<TFormFilterConcent>();
    form->show();
    // Showing the form repaints at least once, so the later counts are taken relative to this one.
    const int shown = document->repaints;
    EXPECT_GE(shown, 1) << "shown: a full preview";
    form->TrackBarLen->setValue(60);
    EXPECT_EQ(document->repaints, shown + 1) << "a fast preview at once";
    // At 800 ms the full preview is still due; it comes with the next 100 ms.
    Rest(*form, 800);
    EXPECT_EQ(document->repaints, shown + 1);
    Rest(*form, 100);
    EXPECT_EQ(document->repaints, shown + 2) << "the full preview past 800 ms";
    form->hide();
}

TEST_F(EffectLineDialogTest, ResetRestoresTheDefaultsWithOneFullPreview) {
    auto form = Make<TFormFilterConcent>();
    form->show();
    // Drives the sliders to their minimum first, so that Reset has to put the defaults back and
    // not merely leave them alone.
    for (QSlider* slider : form->findChildren<QSlider*>()) slider->setValue(slider->minimum());
    form->UpDownWaveNum->setValue(12);
    form->CheckBoxAADraw->setChecked(false);
    const int before = document->repaints;
    form->ButtonReset->click();
    // The click sets many controls, yet their changes must end in a single repaint.
    EXPECT_EQ(document->repaints, before + 1);
    const std::vector<std::pair<const char*, int>> defaults = {
        {"TrackBarLen", 50},       {"TrackBarWidth", 33},      {"TrackBarDensity", 25},
        {"TrackBarLenRandom", 20}, {"TrackBarWidthRandom", 0}, {"TrackBarDensityRandom", 20},
        {"TrackBarAspect", 0},     {"TrackBarWavePower", 10},  {"TrackBarWavePhase", 0}};
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(form->findChild<QSlider*>(name)->value(), value) << name;
    EXPECT_EQ(form->UpDownWaveNum->value(), 0);
    // Far beyond the 800 ms delay: a reset still seen as a pending change would have caused
    // another full preview by now.
    Rest(*form, 2000);
    EXPECT_EQ(document->repaints, before + 1) << "the snapshot follows the reset";
    form->hide();
}

// OK paints the lines into a layer of each depth as one record, which undo takes back whole.
TEST_F(EffectLineDialogTest, OkIsOneUndoStepOnEveryRasterDepth) {
    auto radial = Make<TFormFilterConcent>();
    auto urchin = Make<TFormFilterUni>();
    // Pairs each form with the command that runs it and with the label its undo record must carry,
    // so one loop body serves both.
    const struct {
        CEffectLineForm* form;
        void (*execute)(CDocument&, CStatusSink&, QWidget*, const CMangaControl&);
        const char* label;
    } forms[] = {{radial.get(), FilterConcentExecute, "Filter (Line)"},
                 {urchin.get(), FilterUniExecute, "Filter (Uni)"}};
    for (TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp}) {
        // The document already has an active 32-bit layer; for the other depths a layer is added.
        CMangaLayer* layer = type == Layer32bpp ? Page().ActiveLayer() : Add(type);
        for (const auto& f : forms) {
            SCOPED_TRACE(std::string(f.label) + " on type " + std::to_string(int(type)));
            const std::vector<uint32_t> before = Pixels(*layer);
            // Remembered instead of assumed, because the history may hold earlier records by the
            // time a later round starts.
            const bool couldUndo = History().CanUndo();
            // Emptied so that the list below holds just what this OK sends; a second update would
            // fail the comparison.
            host.updates.clear();
            Answer(*f.form, f.execute);
            EXPECT_EQ(NewestLabel(), f.label);
            EXPECT_EQ(host.updates, std::vector<int>{0x21});
            EXPECT_TRUE(Pixels(*layer) != before);
            EXPECT_FALSE(ViewFilter().Shown()) << "the preview ended";
            // One step back must restore both the pixels and CanUndo. A second record from OK
            // would leave CanUndo true where it had been false.
            document->UndoRedoAct(0);
            EXPECT_EQ(History().CanUndo(), couldUndo) << "one record";
            EXPECT_TRUE(Pixels(*layer) == before) << "every byte back";
        }
    }
}

TEST_F(EffectLineDialogTest, CancelLeavesThePageAsItWas) {
    auto form = Make<TFormFilterConcent>();
    const std::vector<uint32_t> before = Pixels(*Page().ActiveLayer());
    // The last argument, false, answers the dialog with Cancel instead of OK.
    Answer(*form, FilterConcentExecute, false);
    EXPECT_TRUE(Pixels(*Page().ActiveLayer()) == before);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(ViewFilter().Shown());
}

// OK is answered here as well, but a layer without pixels has nothing to paint into, and an empty
// undo step must not appear.
TEST_F(EffectLineDialogTest, AVectorLayerGetsNoRecord) {
    auto form = Make<TFormFilterConcent>();
    Add(LayerVector);
    Answer(*form, FilterConcentExecute);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(EffectLineDialogTest, ReopeningDrawsTheSameLinesUntilInitRandom) {
    auto form = Make<TFormFilterConcent>();
    const CMangaLayer& layer = *Page().ActiveLayer();
    Answer(*form, FilterConcentExecute);
    const std::vector<uint32_t> first = Pixels(layer);
    // The second run has to start from the same pixels, or its lines would fall on top of the
    // first ones and the comparison would say nothing about the seed.
    document->UndoRedoAct(0);
    Answer(*form, FilterConcentExecute);
    EXPECT_TRUE(Pixels(layer) == first) << "the same seed and settings";
    document->UndoRedoAct(0);
    // Moves the stepped clock, so that a seed taken from the time cannot repeat the old one.
    now += 777;
    const uint32_t seed = form->Seed();
    form->ButtonRnd->click();
    EXPECT_NE(form->Seed(), seed);
    Answer(*form, FilterConcentExecute);
    EXPECT_TRUE(Pixels(layer) != first);
}

// The preview draws what OK draws: at zoom 1 without anti-aliasing the work image shows the very
// pixels OK puts into the layer.
TEST_F(EffectLineDialogTest, ThePreviewShowsTheLinesOkDraws) {
    auto form = Make<TFormFilterConcent>();
    // Without anti-aliasing a pixel is either inked or not, so preview and layer can be compared
    // by that alone.
    form->CheckBoxAADraw->setChecked(false);
    // Cancelled: the centre is where the command puts it.
    Answer(*form, FilterConcentExecute, false);
    // The work image must be ready before UpdateChild draws into it.
    ViewFilter().WorkUpdate(32);
    form->UpdateChild(false);
    CImageTile32 preview;
    // A copy is kept because the work image is cleared before OK runs.
    ASSERT_TRUE(preview.Copy(ViewFilter().work32));
    ViewFilter().WorkClear();
    Answer(*form, FilterConcentExecute);
    const CMangaLayer& layer = *Page().ActiveLayer();
    int inked = 0, differing = 0;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x) {
            inked += Inked(layer, x, y);
            // Counts the pixels where one of the two images is inked and the other is not.
            differing += (preview.PixelGet(x, y).a != 0) != Inked(layer, x, y);
        }
    // Two empty images would also agree, so the comparison counts only if enough lines were drawn.
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(differing, 0);
}

// A selection of whole cells: OK inks only inside it, where the lines still reach.
TEST_F(EffectLineDialogTest, OkPaintsOnlyInsideTheSelection) {
    auto form = Make<TFormFilterConcent>();
    CMangaSelect* select = Page().ActiveSelect();
    // SetFlat takes cell indexes. Cells 0 and 1 of the first row, 128 pixels square, select x from
    // 0 to 255 and y from 0 to 127, the bounds the count below uses.
    select->m_image.SetFlat(0, 0, TBpp8{255});
    select->m_image.SetFlat(1, 0, TBpp8{255});
    // The mask was written directly, so the selection has to be told of the change before the
    // command uses it.
    select->OnUpdate();
    const CMangaLayer& layer = *Page().ActiveLayer();
    Answer(*form, FilterConcentExecute);
    int inside = 0, outside = 0;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x) (x < 256 && y < 128 ? inside : outside) += Inked(layer, x, y);
    // Without ink inside, an OK that painted nothing would pass the check for the outside.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(EffectLineDialogTest, TheAntiAliasBoxIsOffOnlyForOneBitLayers) {
    auto form = Make<TFormFilterConcent>();
    for (TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp}) {
        if (type != Layer32bpp) Add(type);
        // Cancel is enough, because the box gets its state when the command opens the dialog,
        // whatever the answer is.
        Answer(*form, FilterConcentExecute, false);
        EXPECT_EQ(form->CheckBoxAADraw->isEnabled(), type != Layer1bpp) << int(type);
    }
}

// A 1-bit layer is previewed in its coverage level below full size, in the layer itself above.
TEST_F(EffectLineDialogTest, AOneBitLayerPreviewsInTheWorkImageOfItsLevel) {
    auto form = Make<TFormFilterConcent>();
    Add(Layer1bpp);
    Answer(*form, FilterConcentExecute, false);
    // Generic because the two work images compared below have different pixel types, each with a
    // value v.
    auto inked = [](const auto& work) {
        int n = 0;
        for (int y = 0; y < work.Height(); ++y)
            for (int x = 0; x < work.Width(); ++x) n += work.PixelGet(x, y).v != 0;
        return n;
    };
    form->UpdateChild(false);
    EXPECT_GT(inked(ViewFilter().work1), 1000);
    // Emptied between the two zooms, so that ink found at the second cannot be left over from the
    // first.
    ViewFilter().WorkClear();
    document->Zoom(0.5);
    form->UpdateChild(false);
    // Half the zoom leaves a quarter of the pixels, so the floor of 1000 drops to 250.
    EXPECT_GT(inked(ViewFilter().work8), 250);
    ViewFilter().WorkClear();
}

// The progress window as OK meets it, installed while it lives: Cancel's state as the work sets
// it, and every report answered by the stop-at-report callback.
class CStoppingProgress : public CProgressWindow {
public:
    // The window is registered for exactly the object's lifetime, so no pointer to it stays behind
    // when a test ends.
    CStoppingProgress() { SetProgressWindow(this); }
    ~CStoppingProgress() override { SetProgressWindow(nullptr); }
    // Not copyable: a copy's destructor would unregister the window while the original is still in
    // use.
    CStoppingProgress(const CStoppingProgress&) = delete;
    CStoppingProgress& operator=(const CStoppingProgress&) = delete;
    void Initialize() override {}
    void SetCancelEnabled(bool enabled) override { cancelStates.push_back(enabled); }
    void Show() override {}
    void Hide() override {}
    bool Visible() const override { return true; }
    void ProcessMessages() override {}
    // Passes the report on to the callback of the stop-at-report helper, so the test chooses the
    // stopping point without touching this class.
    bool Report(const CProgressCallbackInfo& info) override { return test::CStopAtReport::Callback()(info); }
    std::vector<bool> cancelStates;
};

// OK draws the lines aside under the progress window with Cancel enabled, one report a line.
// Stopped at any of them, the layer and the history (the step to redo included) stay as they
// were; run to the end, Cancel is greyed for the fill, which cannot stop.
TEST_F(EffectLineDialogTest, OkStoppedAtAnyReportLeavesLayerAndHistory) {
    auto form = Make<TFormFilterConcent>();
    const CMangaLayer& layer = *Page().ActiveLayer();
    CStoppingProgress progress;
    int reports = 0;
    {
        // Zero never stops the work, so this run goes to its end and merely counts the reports.
        const test::CStopAtReport never(0);
        Answer(*form, FilterConcentExecute);
        // Read inside the block, since the counter ends with it.
        reports = never.Reports();
    }
    EXPECT_EQ(progress.cancelStates, (std::vector<bool>{true, false}));
    // Undone so that a step to redo exists. A stopped run that recorded anything would lose it,
    // and the history comparison would show that.
    document->UndoRedoAct(0);
    ASSERT_TRUE(History().CanRedo());
    const std::vector<uint32_t> before = Pixels(layer);
    const test::THistory history = test::History(History());
    EXPECT_GT(reports, 10);
    // The first, the second, the middle and the last report: with 40 of them, 1, 2, 20 and 40. The
    // count from the full run stays valid because the seed and the settings are the same.
    for (int stopAt : {1, 2, reports / 2, reports}) {
        SCOPED_TRACE(stopAt);
        const test::CStopAtReport stop(stopAt);
        // Each pass expects just its own calls, so those of the pass before are dropped.
        progress.cancelStates.clear();
        Answer(*form, FilterConcentExecute);
        // Even a stop at the last report comes before the fill, so the call that greys Cancel must
        // be absent in each pass.
        EXPECT_EQ(progress.cancelStates, std::vector<bool>{true}) << "enabled, never greyed";
        EXPECT_TRUE(Pixels(layer) == before);
        EXPECT_TRUE(test::History(History()) == history);
    }
}

} // namespace
} // namespace kiln
