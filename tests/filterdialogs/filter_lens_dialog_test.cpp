// The lens blur dialog over a real document window: its scales and labels, the preview that
// grows one slice per timer tick and restarts once the sliders rest, and OK as one undo step.
#include "app/filterdialogs/filter_lens_dialog.h"

#include "core/base/tick.h"
#include "filter_dialog_fixture.h"
#include "filter_memory_failure.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {
namespace {

// The blur's clock: each reading 30 ms after the one before, so a 100 ms slice of the pool runs
// four batches of 12 rows.
uint32_t g_sliceNow = 0;
// Each call moves the counter on by itself, so slice length depends on how often the blur reads
// the clock, not on the machine's speed. The counter runs on from test to test.
uint32_t SliceTick() {
    return g_sliceNow += 30;
}
// With 30 ms per reading, 30, 60 and 90 ms stay under the 100 ms slice and 120 ends it: four
// batches of 12 rows, 48 in all.
constexpr int kRowsPerSlice = 48;

class LensDialogTest : public FilterDialogFixture {
protected:
    LensDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterLens>(Doc(), host);
        // Two clocks are at work: this one, moved only by Tick, times the rest of the sliders,
        // while SliceTick times the work inside a slice.
        form->SetClock([this] { return now; });
        NSetTickSource(SliceTick);
    }
    // The tick source is global, so it is cleared here; the form goes while the fixture's document
    // and host still exist.
    ~LensDialogTest() override {
        NSetTickSource(nullptr);
        form.reset();
    }

    // One timer tick, ms after the last one.
    void Tick(int ms = 100) {
        // Time moves first, so the handler already sees the new reading.
        now += ms;
        form->TimerUpdateTimer();
    }
    void ExecuteOk() {
        // Queued before the call, because the click has to arrive while the dialog is running
        // inside FilterLensExecute.
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterLensExecute(Doc(), host, nullptr);
    }

    // Declared before form and so destroyed after it, since the form's clock reads it.
    uint32_t now = 1000000;
    std::unique_ptr<TFormFilterLens> form;
};

TEST_F(LensDialogTest, ScalesAndLabels) {
    EXPECT_EQ(form->TrackBarRadius->value(), 0);
    EXPECT_DOUBLE_EQ(form->Value(), 1.0);
    EXPECT_DOUBLE_EQ(form->Bright(), 2.0);
    EXPECT_EQ(form->LabelRadiusValue->text(), QStringLiteral("1.0"));
    EXPECT_EQ(form->LabelBrightValue->text(), QStringLiteral("2.0"));
    form->show();
    form->TrackBarRadius->setValue(80);
    form->TrackBarAdjust->setValue(100);
    Tick();
    EXPECT_DOUBLE_EQ(form->Value(), 10.0);
    EXPECT_EQ(form->LabelRadiusValue->text(), QStringLiteral("10"));
    EXPECT_EQ(form->LabelBrightValue->text(), QStringLiteral("4.0"));
    // The brightness values fit 2 + position / 50: 100 gives 4.0 and 35 gives 2.7.
    form->TrackBarAdjust->setValue(35);
    Tick();
    EXPECT_EQ(form->LabelBrightValue->text(), QStringLiteral("2.7"));
    form->hide();
}

TEST_F(LensDialogTest, ThePreviewGrowsASlicePerTickAndRestartsAfterRest) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    const CImageTile32& work = ViewFilter().work32;
    form->show();
    EXPECT_EQ(form->PreviewRows(), kRowsPerSlice) << "shown: the first slice at once";
    form->TrackBarRadius->setValue(60);
    // One past the 300 ms rest, so this tick restarts; merely going on would give 96 rows.
    Tick(301);
    EXPECT_EQ(form->PreviewRows(), kRowsPerSlice) << "restarted at the new radius";
    EXPECT_NE(work.PixelGet(6, 10), layer.img32.PixelGet(6, 10)) << "the slice is on the canvas";
    // Row 106 lies beyond the 48 rows done, so it still shows the layer.
    EXPECT_EQ(work.PixelGet(6, 2 * kRowsPerSlice + 10), layer.img32.PixelGet(6, 2 * kRowsPerSlice + 10));
    Tick();
    EXPECT_EQ(form->PreviewRows(), 2 * kRowsPerSlice);

    // Moved: the preview goes on growing for 300 ms and starts afresh at 301.
    form->TrackBarRadius->setValue(62);
    // Three slices join the two already there, 96 + 144 = 240 rows, as exactly 300 ms does not yet
    // count as rest.
    Tick(100);
    Tick(100);
    Tick(100);
    EXPECT_EQ(form->PreviewRows(), 5 * kRowsPerSlice);
    Tick(1);
    EXPECT_EQ(form->PreviewRows(), kRowsPerSlice) << "restarted";
    Tick();
    EXPECT_EQ(form->PreviewRows(), 2 * kRowsPerSlice);

    // Ticks until it is whole: every row of the layer is blurred on the canvas.
    for (int i = 0; i < 50 && form->PreviewInProgress(); ++i) Tick();
    EXPECT_FALSE(form->PreviewInProgress());
    EXPECT_NE(work.PixelGet(6, layer.Height() - 3), layer.img32.PixelGet(6, layer.Height() - 3));
    form->hide();
}

TEST_F(LensDialogTest, AnUntickedBoxShowsTheLayerAndTickedAgainGoesOn) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    const CImageTile32& work = ViewFilter().work32;
    form->show();
    form->TrackBarRadius->setValue(60);
    Tick(301);
    form->CheckBoxPreview->click();
    EXPECT_EQ(work.PixelGet(6, 10), layer.img32.PixelGet(6, 10));
    Tick();
    EXPECT_EQ(form->PreviewRows(), kRowsPerSlice) << "nothing computed meanwhile";
    form->CheckBoxPreview->click();
    // The click itself computes the next slice, without a tick, and the first 48 rows are kept: 48
    // + 48 = 96.
    EXPECT_EQ(form->PreviewRows(), 2 * kRowsPerSlice);
    EXPECT_NE(work.PixelGet(6, 10), layer.img32.PixelGet(6, 10));
    form->hide();
}

TEST_F(LensDialogTest, OkIsOneUndoStepOn32BitLayersOnly) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    const std::vector<uint32_t> before = LayerWords(layer);
    const bool couldUndo = History().CanUndo();
    // No slider is moved: the blur at its starting values already changes the stripes.
    ExecuteOk();
    EXPECT_EQ(NewestLabel(), "Filter (Lens Blur)");
    EXPECT_TRUE(LayerWords(layer) != before);
    EXPECT_EQ(LogLines(L"Lens Blur 32: "), 1);
    document->UndoRedoAct(0);
    EXPECT_EQ(History().CanUndo(), couldUndo) << "one record";
    EXPECT_TRUE(LayerWords(layer) == before) << "every byte back";

    for (TLayerType type : {Layer8bpp, Layer1bpp, LayerVector, LayerText, LayerFolder}) {
        SCOPED_TRACE(int(type));
        Add(type);
        // Read after Add, so that a record made by adding the layer cannot be mistaken for one
        // from OK.
        const TUndoData* top = History().NextUndo();
        ExecuteOk();
        EXPECT_EQ(History().NextUndo(), top) << "no record";
    }
}

TEST_F(LensDialogTest, CopiesThatCannotBeHadLeaveTheLayerAsItWas) {
    document.reset();
    host.active = nullptr;
    OpenDocumentFor<TFormFilterLens>(200, 150);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    // Each call of ExecuteOk queues its own click, so the helper can run the whole dialog as often
    // as it needs.
    ExpectEveryFailureKeepsTheLayer(*document, History(), layer, [this] { ExecuteOk(); });
}

} // namespace
} // namespace kiln
