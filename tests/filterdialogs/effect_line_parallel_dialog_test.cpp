// The parallel lines dialog: presets, the angle box and the arrow drag, the preset list deaf to
// wheel and keys, and the halftone box that screens the coverage of a 1-bit layer into dots.
#include "app/filterdialogs/effect_line_parallel_dialog.h"
#include "effect_line_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

class ParallelLinesDialogTest : public EffectLineFixture {
protected:
    ParallelLinesDialogTest() {
        OpenDocument();
        form = Make<TFormFilterRyusen>();
    }
    ~ParallelLinesDialogTest() override { form.reset(); }

    std::array<int, 6> Sliders() const {
        return {form->TrackBarLen->value(),           form->TrackBarWidth->value(),
                form->TrackBarDensity->value(),       form->TrackBarLenRandom->value(),
                form->TrackBarDensityRandom->value(), form->TrackBarWidthRandom->value()};
    }

    std::unique_ptr<TFormFilterRyusen> form;
};

TEST_F(ParallelLinesDialogTest, PresetsFillEveryControl) {
    EXPECT_EQ(Sliders(), (std::array<int, 6>{75, 33, 25, 20, 20, 0}));
    EXPECT_EQ(form->ComboBoxRad->currentText(), QStringLiteral("90"));
    form->ComboBoxType->setCurrentIndex(1);
    form->ComboBoxTypeSelect();
    EXPECT_EQ(Sliders(), (std::array<int, 6>{100, 25, 25, 0, 0, 0}));
    EXPECT_EQ(form->ComboBoxRad->currentText(), QStringLiteral("0"));
    EXPECT_FALSE(form->CheckBoxNuki->isChecked());
    form->TrackBarLen->setValue(40);
    form->ComboBoxType->setCurrentIndex(0);
    form->ButtonReset->click();
    EXPECT_EQ(Sliders(), (std::array<int, 6>{75, 33, 25, 20, 20, 0}));
    EXPECT_EQ(form->ComboBoxRad->currentText(), QStringLiteral("90"));
    EXPECT_TRUE(form->CheckBoxNuki->isChecked());
}

TEST_F(ParallelLinesDialogTest, TheAngleIsTypedOrDragged) {
    form->ComboBoxRad->setEditText(QStringLiteral("-45"));
    EXPECT_DOUBLE_EQ(form->Rad(), -std::numbers::pi / 4);
    form->ComboBoxRad->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(form->Rad(), 0.0);
    const int cx = form->PaintBox->width() / 2, cy = form->PaintBox->height() / 2;
    form->PaintBoxMouseMove(cx - 50, cy);
    EXPECT_EQ(form->ComboBoxRad->currentText(), QStringLiteral("180"));
    form->PaintBoxMouseMove(cx, cy - 50);
    EXPECT_EQ(form->ComboBoxRad->currentText(), QStringLiteral("-90"));
}

TEST_F(ParallelLinesDialogTest, ADragEndedPreviewsInFullAfterTheQuietTime) {
    form->show();
    const int shown = document->repaints;
    QTest::mousePress(form->PaintBox, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(form->PaintBox, QPoint(20, 146));
    EXPECT_EQ(form->ComboBoxRad->currentText(), QStringLiteral("180"));
    EXPECT_EQ(document->repaints, shown + 1) << "a fast preview while dragging";
    QTest::mouseRelease(form->PaintBox, Qt::LeftButton, {}, QPoint(20, 146));
    Rest(*form, 900);
    EXPECT_EQ(document->repaints, shown + 2);
    form->hide();
}

TEST_F(ParallelLinesDialogTest, ThePresetListIgnoresWheelAndKeys) {
    form->show();
    form->ComboBoxType->setFocus();
    QTest::keyClick(form->ComboBoxType, Qt::Key_Down);
    QTest::keyClick(form->ComboBoxType, Qt::Key_End);
    const QPointF at(5, 5);
    QWheelEvent wheel(at, form->ComboBoxType->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->ComboBoxType, &wheel);
    EXPECT_EQ(form->ComboBoxType->currentIndex(), 0);
    EXPECT_EQ(form->TrackBarLen->value(), 75);
    // Nor does Enter over the list reach the default button.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(form->ComboBoxType, key);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    form->hide();
}

TEST_F(ParallelLinesDialogTest, TheHalftoneBoxIsForOneBitLayersAndTellsWhatItDoes) {
    for (TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp}) {
        if (type != Layer32bpp) Add(type);
        Answer(*form, FilterRyusenExecute, false);
        EXPECT_EQ(form->CheckBoxHalftone->isEnabled(), type == Layer1bpp) << int(type);
    }
    form->CheckBoxHalftone->click();
    EXPECT_EQ(form->StatusBar->currentMessage(),
              QStringLiteral("ハーフトーン処理で線の抜きを滑らかに出します (600dpi 以上推奨)"));
    form->CheckBoxHalftone->click();
    EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("ハーフトーン処理OFF"));
    form->ButtonReset->click();
    EXPECT_EQ(form->StatusBar->currentMessage(), QString()) << "the snapshot clears it";
}

// On a 1-bit layer the halftone box screens the soft coverage into dots, anti-aliased whatever
// the box says; without it the coverage is cut at half.
TEST_F(ParallelLinesDialogTest, HalftoneScreensTheTaperedEndsIntoDots) {
    const CMangaLayer& layer = *Add(Layer1bpp);
    auto run = [&](bool halftone, bool aa) {
        form->CheckBoxHalftone->setChecked(halftone);
        form->CheckBoxAADraw->setChecked(aa);
        Answer(*form, FilterRyusenExecute);
        std::vector<uint32_t> pixels = Pixels(layer);
        document->UndoRedoAct(0);
        return pixels;
    };
    const std::vector<uint32_t> screened = run(true, false);
    EXPECT_TRUE(run(true, true) == screened) << "anti-aliasing forced on";
    const std::vector<uint32_t> cut = run(false, true);
    EXPECT_TRUE(screened != cut);
    // Where the hard fill has solid ink the screen leaves gaps (dots), and it sets ink in the
    // tapering ends' grey where the cut has none... but never far from a line.
    int gaps = 0, extra = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        gaps += cut[i] && !screened[i];
        extra += !cut[i] && screened[i];
    }
    EXPECT_GT(gaps, 0);
    EXPECT_GT(extra, 0);
    // The 8-bit layer ignores the box.
    CMangaLayer& grey = *Add(Layer8bpp);
    form->CheckBoxHalftone->setChecked(true);
    Answer(*form, FilterRyusenExecute);
    const std::vector<uint32_t> withBox = Pixels(grey);
    document->UndoRedoAct(0);
    form->CheckBoxHalftone->setChecked(false);
    Answer(*form, FilterRyusenExecute);
    EXPECT_TRUE(Pixels(grey) == withBox);
}

// The default angle 90 with tapering: lines start above the page and thin out downward, so the
// top rows hold more ink than the bottom ones.
TEST_F(ParallelLinesDialogTest, DefaultLinesRunDownwardAndTaper) {
    form->CheckBoxAADraw->setChecked(false);
    Answer(*form, FilterRyusenExecute);
    const CMangaLayer& layer = *Page().ActiveLayer();
    auto rowInk = [&](int y) {
        int n = 0;
        for (int x = 0; x < layer.Width(); ++x) n += Inked(layer, x, y);
        return n;
    };
    EXPECT_GT(rowInk(0), rowInk(200));
    EXPECT_GT(rowInk(0), 0);
}

} // namespace
} // namespace kiln
