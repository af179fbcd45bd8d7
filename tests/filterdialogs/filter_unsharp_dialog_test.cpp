// The unsharp mask dialog over a real document window: its scales and labels, the preview that
// waits for both sliders to rest, and OK as one undo step under its own label.
#include "app/filterdialogs/filter_unsharp_dialog.h"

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

// Runs the unsharp dialog on a clock the tests move by hand, so a slider's rest takes no real
// waiting. Rest advances now and calls the dialog's timer handler itself, Previews counts the
// preview lines in the log, and ExecuteOk runs the whole command with OK already queued. The tests
// then compare slider values, log counts, layer pixels and the top of the undo history.
class UnsharpDialogTest : public FilterDialogFixture {
protected:
    UnsharpDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterUnsharp>(Doc(), host);
        form->SetClock([this] { return now; });
    }
    // The form goes first, while the fixture's document and host that it was built over still
    // exist.
    ~UnsharpDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // The clock moves before each tick, so Rest(300) gives ticks at 100, 200 and 300 ms after the
    // last slider move.
    void Rest(int ms) {
        for (int t = 0; t < ms; t += 100) {
            now += 100;
            form->TimerUpdateTimer();
        }
    }
    void ExecuteOk() {
        // Queued before the command starts: the click has to come from the dialog's own event
        // loop, as the call below returns only once the dialog is closed.
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterUnsharpMaskExecute(Doc(), host, nullptr);
    }

    // Stripes of ink over opaque white: ink alone over transparency has no edge to sharpen, as
    // its blur keeps the ink's colour.
    static void PaintOverWhite(CMangaLayer& layer) {
        // White goes down before the stripes, or it would cover them. An 8-bit layer gets the
        // stripes alone.
        if (layer.type == Layer32bpp)
            for (int y = 0; y < layer.Height(); ++y)
                for (int x = 0; x < layer.Width(); ++x)
                    layer.img32.PixelSet(x, y, TBpp32{255, 255, 255, 255});
        PaintStripes(layer);
    }

    uint32_t now = 1000000;
    std::unique_ptr<TFormFilterUnsharp> form;
};

TEST_F(UnsharpDialogTest, ScalesAndLabels) {
    EXPECT_EQ(form->TrackBarRadius->value(), 4);
    // Up to position 80 the radius rises evenly from 0.5 to 10, so position 4 is 0.5 + 4 * 9.5 /
    // 80 = 0.975, which the label rounds to 1.0.
    EXPECT_NEAR(form->Radius(), 0.975, 1e-12);
    EXPECT_EQ(form->Apply(), 100);
    EXPECT_EQ(form->LabelRadiusValue->text(), QStringLiteral("1.0"));
    EXPECT_EQ(form->LabelApplyValue->text(), QStringLiteral("100 %"));
    const struct {
        int position;
        double radius;
    } scale[] = {{0, 0.5}, {80, 10}, {120, 50}, {160, 75}, {200, 100}};
    for (const auto& c : scale) {
        form->TrackBarRadius->setValue(c.position);
        EXPECT_NEAR(form->Radius(), c.radius, 1e-9) << c.position;
    }
    form->TrackBarApply->setValue(0);
    EXPECT_EQ(form->Apply(), 1) << "the amount starts at 1 %";
    // Past the slider's end, so the value is held at its maximum of 300.
    form->TrackBarApply->setValue(999);
    EXPECT_EQ(form->Apply(), 300);
}

TEST_F(UnsharpDialogTest, ThePreviewWaitsForBothSlidersToRest) {
    form->show();
    EXPECT_EQ(Previews(), 1) << "shown: previewed at once";
    form->TrackBarRadius->setValue(40);
    Rest(300);
    form->TrackBarApply->setValue(250);
    // The radius has now rested 800 ms but the amount exactly 500, so the later move decides.
    Rest(500);
    EXPECT_EQ(Previews(), 1) << "the amount moved 500 ms ago: not yet more than 500";
    Rest(100);
    EXPECT_EQ(Previews(), 2);
    EXPECT_EQ(form->LabelApplyValue->text(), QStringLiteral("250 %"));
    Rest(1000);
    EXPECT_EQ(Previews(), 2) << "the same settings once";

    // Moved and closed before the rest: the next showing is back at the previewed settings.
    form->TrackBarRadius->setValue(120);
    // No timer tick comes between these moves and hide, so 120 and 20 are never previewed and the
    // next show returns to 40 and 250.
    form->TrackBarApply->setValue(20);
    form->hide();
    form->show();
    EXPECT_EQ(form->TrackBarRadius->value(), 40);
    EXPECT_EQ(form->TrackBarApply->value(), 250);
    form->hide();
}

TEST_F(UnsharpDialogTest, OkIsOneUndoStepUnderItsOwnLabel) {
    for (TLayerType type : {Layer32bpp, Layer8bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer* layer = type == Layer32bpp ? Page().ActiveLayer() : Add(Layer8bpp);
        PaintOverWhite(*layer);
        const std::vector<uint32_t> before = LayerWords(*layer);
        // Read after Add and the painting, so anything those recorded belongs to the starting
        // state and not to the filter.
        const bool couldUndo = History().CanUndo();
        ExecuteOk();
        EXPECT_EQ(NewestLabel(), "Filter (Unsharp Mask)");
        EXPECT_TRUE(LayerWords(*layer) != before);
        document->UndoRedoAct(0);
        EXPECT_EQ(History().CanUndo(), couldUndo) << "one record";
        EXPECT_TRUE(LayerWords(*layer) == before) << "every byte back";
    }
    EXPECT_EQ(LogLines(L"UnsharpMask 32: "), 1);
    EXPECT_EQ(LogLines(L"UnsharpMask 8: "), 1);

    for (TLayerType type : {Layer1bpp, LayerVector, LayerText, LayerFolder}) {
        SCOPED_TRACE(int(type));
        Add(type);
        // The top record itself is compared, which also catches a record added on top of existing
        // ones, where CanUndo would stay true.
        const TUndoData* top = History().NextUndo();
        ExecuteOk();
        EXPECT_EQ(History().NextUndo(), top) << "no record";
    }
}

TEST_F(UnsharpDialogTest, ACopyThatCannotBeHadLeavesTheLayerAsItWas) {
    document.reset();
    host.active = nullptr;
    OpenDocumentFor<TFormFilterUnsharp>(200, 150);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintOverWhite(layer);
    // The command goes in as a callable, so the helper decides when, and how often, OK is run.
    ExpectEveryFailureKeepsTheLayer(*document, History(), layer, [this] { ExecuteOk(); });
}

} // namespace
} // namespace kiln
