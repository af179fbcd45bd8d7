// The mosaic dialog: its sizes and preview rules headless on a stepped clock, its form over a
// real document window, OK as one undo step, and whole cells past the selection's cells that
// undo still gives back.
#include "app/filterdialogs/filter_mosaic_dialog.h"

#include "app/filterdialogs/filter_mosaic_settings.h"
#include "filter_dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiln {
namespace {

// Both sides are held in 2..255, so 300 is stored as 255 and 1 as 2. While linked is off each
// setter moves its own side only; once it is on, setting either side writes the other as well. The
// second argument is the time of the change, which has no effect here because Tick is not called.
TEST(CMosaicSettings, SizesClampAndFollowEachOtherWhileLinked) {
    CMosaicSettings settings;
    EXPECT_EQ(settings.Width(), 2);
    EXPECT_EQ(settings.mode, 1);
    settings.SetWidth(300, 0);
    settings.SetHeight(1, 0);
    EXPECT_EQ(settings.Width(), 255);
    EXPECT_EQ(settings.Height(), 2);
    settings.linked = true;
    settings.SetWidth(40, 0);
    EXPECT_EQ(settings.Height(), 40);
    settings.SetHeight(7, 0);
    EXPECT_EQ(settings.Width(), 7);
    // The scaled cell is cut to a whole number and never falls below 1: 3 * 0.25 = 0.75 gives 1, 7
    // * 0.5 = 3.5 gives 3, and 255 * 0.125 = 31.875 gives 31.
    const struct {
        int size;
        double scale;
        int cell;
    } cases[] = {{2, 0.25, 1}, {3, 0.25, 1}, {16, 0.5, 8}, {7, 0.5, 3}, {255, 1.0, 255}, {255, 0.125, 31}};
    for (const auto& c : cases) EXPECT_EQ(CMosaicSettings::PreviewSize(c.size, c.scale), c.cell) << c.size;
}

// The preview follows sizes that have rested more than half a second, each new pair once.
TEST(CMosaicSettings, ThePreviewWaitsForTheSizesToRest) {
    CMosaicSettings settings;
    // Marks the starting pair as already shown; the first Tick below relies on it to have nothing
    // due.
    settings.Previewed();
    uint32_t now = 10000;
    EXPECT_FALSE(settings.Tick(now, true)) << "shown and previewed";
    settings.SetWidth(9, now);
    EXPECT_FALSE(settings.Tick(now + 500, true));
    // A tick refused because the preview is off does not use up the change: the next call, at the
    // same time, still reports it.
    EXPECT_FALSE(settings.Tick(now + 600, false)) << "preview unticked";
    // A Tick that returns true also notes the pair as previewed. The test does not call Previewed
    // again, yet the following Tick is false.
    EXPECT_TRUE(settings.Tick(now + 600, true));
    EXPECT_FALSE(settings.Tick(now + 700, true)) << "once";
    // The height goes from 2 to 9 and back, so the pair is 9 x 2 again, as last previewed.
    // Although 1100 ms pass after the last change, nothing is due, because the sizes are compared
    // and not merely the time of input.
    settings.SetHeight(9, now + 800);
    settings.SetHeight(2, now + 900);
    EXPECT_FALSE(settings.Tick(now + 2000, true)) << "back at what was previewed";
}

class MosaicDialogTest : public FilterDialogFixture {
protected:
    MosaicDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterMosaic>(Doc(), host);
        // The clock reads the fixture's now through this, so adding to now moves the form's time
        // without any real waiting.
        form->SetClock([this] { return now; });
    }
    // The form was built on the base fixture's document and its clock reads a member here, so it
    // is destroyed before either of them goes.
    ~MosaicDialogTest() override { form.reset(); }

    // Filter > Pixel > Mosaic at cells of w x h, answered with OK.
    void MosaicOk(int w, int h) {
        // Queued before the command, since the command returns only once the dialog has been
        // answered; the timer then fires from the dialog's own event loop. The command is handed
        // no form, so this depends on it showing the very form the lambda drives.
        QTimer::singleShot(0, form.get(), [this, w, h] {
            shapeEnabled = form->ComboBoxType->isEnabled();
            form->UpDownX->setValue(w);
            form->UpDownY->setValue(h);
            form->BitBtnOk->click();
        });
        FilterMosaicExecute(Doc(), host, nullptr);
    }
    // Pixel (x, y) lands at index y * Width() + x, which the tests use to look up single pixels.
    // 8-bit values are widened so that both depths compare as the same vector type.
    static std::vector<uint32_t> MosaicWords(const CMangaLayer& layer) {
        std::vector<uint32_t> words;
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x)
                words.push_back(layer.type == Layer32bpp ? layer.img32.PixelGet(x, y).Word()
                                                         : layer.img8.PixelGet(x, y).v);
        return words;
    }

    uint32_t now = 1000000;
    // Starts true so that the test expecting a disabled list also fails if the queued callback
    // never ran.
    bool shapeEnabled = true;
    std::unique_ptr<TFormFilterMosaic> form;
};

TEST_F(MosaicDialogTest, TheShapeListNamesBothRulesAndWaitsForASelection) {
    ASSERT_EQ(form->ComboBoxType->count(), 2);
    EXPECT_EQ(form->ComboBoxType->itemText(0), QStringLiteral("Prioritize Selected Area"));
    EXPECT_EQ(form->ComboBoxType->itemText(1), QStringLiteral("Keep the Square"));
    EXPECT_EQ(form->ComboBoxType->currentIndex(), 1);
    EXPECT_EQ(form->UpDownX->minimum(), 2);
    EXPECT_EQ(form->UpDownX->maximum(), 255);
    form->CheckBoxSync->setChecked(true);
    form->UpDownX->setValue(12);
    EXPECT_EQ(form->UpDownY->value(), 12);
    form->CheckBoxSync->setChecked(false);
    form->UpDownY->setValue(5);
    EXPECT_EQ(form->UpDownX->value(), 12);

    OpenDocumentFor<TFormFilterMosaic>(300, 200);
    QTimer::singleShot(0, form.get(), [this] {
        // Joined with || so that either the list or its label being enabled is enough to fail the
        // check.
        shapeEnabled = form->ComboBoxType->isEnabled() || form->LabelShape->isEnabled();
        form->BitBtnCancel->click();
    });
    FilterMosaicExecute(Doc(), host, nullptr);
    EXPECT_FALSE(shapeEnabled);
    // One painted mask pixel is enough for the list to be enabled at the next showing; MosaicOk
    // reads the state while the dialog is up.
    Page().ActiveSelect()->m_image.PixelSet(3, 3, TBpp8{255});
    MosaicOk(4, 4);
    EXPECT_TRUE(shapeEnabled);
}

// OK on a 32- and an 8-bit layer: cells of 16 x 16 from the layer origin, one undo step, and
// undo gives every byte back.
TEST_F(MosaicDialogTest, OkPixelatesAsOneUndoStep) {
    // Neither side is a multiple of 16 (300 = 18 * 16 + 12, 200 = 12 * 16 + 8), so the cut cells
    // at the right and bottom edges are checked too.
    OpenDocumentFor<TFormFilterMosaic>(300, 200);
    for (const TLayerType type : {Layer32bpp, Layer8bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer& layer = type == Layer32bpp ? *Page().ActiveLayer() : *Add(Layer8bpp);
        PaintStripes(layer);
        const std::vector<uint32_t> before = MosaicWords(layer);
        // Where this is false, a second record pushed by OK would leave CanUndo true after the
        // single undo below.
        const bool couldUndo = History().CanUndo();
        MosaicOk(16, 16);
        EXPECT_EQ(NewestLabel(), "Filter (Mosaic)");
        const std::vector<uint32_t> after = MosaicWords(layer);
        int mixed = 0;
        // Each pixel is compared with the top left pixel of its cell: (37, 20) belongs to the cell
        // at (32, 16), whose index is 16 * 300 + 32 = 4832.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                mixed += after[size_t(y) * 300 + size_t(x)] !=
                         after[size_t(y / 16 * 16) * 300 + size_t(x / 16 * 16)];
        EXPECT_EQ(mixed, 0) << "every cell one colour";
        EXPECT_TRUE(after != before);
        document->UndoRedoAct(0);
        EXPECT_EQ(History().CanUndo(), couldUndo);
        EXPECT_TRUE(MosaicWords(layer) == before);
    }
}

// Whole cells reach past the selection's 128-pixel cells where the mask is 0; undo still
// restores them.
TEST_F(MosaicDialogTest, WholeCellsPastTheSelectionUndoToo) {
    OpenDocumentFor<TFormFilterMosaic>(400, 300);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    CMangaSelect* select = Page().ActiveSelect();
    // The mask covers x 200..250, all inside the 128-pixel column 128..255. The mosaic cell
    // 200..299 crosses into the column 256..383, where nothing is selected.
    for (int y = 0; y < 100; ++y)
        for (int x = 200; x < 251; ++x) select->m_image.PixelSet(x, y, TBpp8{255});
    select->OnUpdate();
    const std::vector<uint32_t> before = MosaicWords(layer);
    MosaicOk(100, 100);
    EXPECT_NE(layer.img32.PixelGet(280, 50).Word(), before[50 * 400 + 280]) << "the cell 200..299 is whole";
    EXPECT_EQ(layer.img32.PixelGet(280, 50), layer.img32.PixelGet(200, 0));
    // x = 320 shares the 128-pixel column 256..383 with x = 280 but lies in the mosaic cell
    // 300..399, which holds no selected pixel. The change must therefore stop at the mosaic cell's
    // edge.
    EXPECT_EQ(layer.img32.PixelGet(320, 50).Word(), before[50 * 400 + 320]);
    document->UndoRedoAct(0);
    EXPECT_TRUE(MosaicWords(layer) == before) << "every byte back, past the selection's cells too";
}

TEST_F(MosaicDialogTest, ThePreviewFollowsRestedSizesOnTheWorkImage) {
    OpenDocumentFor<TFormFilterMosaic>(300, 200);
    PaintStripes(*Page().ActiveLayer());
    form->UpDownX->setValue(12);
    form->UpDownY->setValue(12);
    ViewFilter().WorkUpdate(32);
    form->show();
    // The count after showing is the base for the later checks, which look only at what the timer
    // adds.
    const int shown = LogLines(L"[Filter Preview] Work: ");
    EXPECT_GE(shown, 1);
    now += 100;
    form->UpDownX->setValue(30);
    // The size changed just before this loop, so its five ticks end exactly 500 ms after the
    // change; the single tick that follows, at 600 ms, is the first one late enough.
    for (int t = 0; t < 5; ++t) {
        now += 100;
        form->TimerUpdateTimer();
    }
    EXPECT_EQ(LogLines(L"[Filter Preview] Work: "), shown) << "500 ms is not yet more";
    now += 100;
    form->TimerUpdateTimer();
    EXPECT_EQ(LogLines(L"[Filter Preview] Work: "), shown + 1);
    form->hide();
    ViewFilter().WorkClear();
}

} // namespace
} // namespace kiln
