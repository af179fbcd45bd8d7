// The posterise dialog over a real document window: previews when shown and at every change,
// the step count and preview switch kept between uses, and OK on colour and density layers as
// one undo step, even when nothing changes.
#include "app/filterdialogs/filter_poster_dialog.h"

#include "filter_dialog_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class PosterDialogTest : public FilterDialogFixture {
protected:
    PosterDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterPoster>(Doc(), host);
        CMangaLayer& layer = *Page().ActiveLayer();
        layer.img32.PixelSet(1, 1, TBpp32{127, 128, 255, 255});
        layer.img32.PixelSet(2, 1, TBpp32{0, 100, 200, 255});
        layer.OnUpdate();
    }
    ~PosterDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // Filter > Color > Posterization with these steps, answered with OK or Cancel.
    void Execute(int steps, bool ok) {
        QTimer::singleShot(0, form.get(), [this, steps, ok] {
            form->EditStep->setValue(steps);
            (ok ? form->BitBtnOk : form->BitBtnCancel)->click();
        });
        FilterPosterExecute(Doc(), host, nullptr);
    }

    std::unique_ptr<TFormFilterPoster> form;
};

TEST_F(PosterDialogTest, PreviewsWhenShownAndAtEveryChange) {
    EXPECT_EQ(form->EditStep->value(), 2);
    EXPECT_TRUE(form->CheckBoxPreview->isChecked());
    const CImageTile32& work = ViewFilter().work32;
    form->show();
    EXPECT_EQ(Previews(), 1);
    EXPECT_EQ(work.PixelGet(1, 1), (TBpp32{0, 255, 255, 255}));
    const QWidget* focused = form->focusWidget();
    EXPECT_TRUE(focused && (focused == form->EditStep || focused->parent() == form->EditStep))
        << "the step count takes the keys";
    QTest::keyClick(form->EditStep, Qt::Key_Up);
    EXPECT_EQ(Previews(), 2);
    EXPECT_EQ(work.PixelGet(2, 1), (TBpp32{0, 127, 255, 255})) << "3 steps";
    QTest::keyClick(form->EditStep, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->EditStep, "5");
    EXPECT_EQ(form->EditStep->value(), 5);
    EXPECT_EQ(Previews(), 3);
    EXPECT_EQ(work.PixelGet(2, 1), (TBpp32{0, 63, 191, 255}));
    form->CheckBoxPreview->click();
    EXPECT_EQ(Previews(), 4);
    EXPECT_EQ(work.PixelGet(2, 1), (TBpp32{0, 100, 200, 255})) << "unticked: the layer as it is";
    form->CheckBoxPreview->click();
    EXPECT_EQ(work.PixelGet(2, 1), (TBpp32{0, 63, 191, 255})) << "ticked again: at once";
    form->hide();
}

TEST_F(PosterDialogTest, StepsAndSwitchAreKeptBetweenUses) {
    Execute(7, false);
    form->CheckBoxPreview->setChecked(false);
    int shown = 0;
    QTimer::singleShot(0, form.get(), [&] {
        shown = form->EditStep->value();
        form->BitBtnCancel->click();
    });
    FilterPosterExecute(Doc(), host, nullptr);
    EXPECT_EQ(shown, 7);
    EXPECT_FALSE(form->CheckBoxPreview->isChecked());
    EXPECT_EQ(Page().ActiveLayer()->img32.PixelGet(2, 1), (TBpp32{0, 100, 200, 255}))
        << "Cancel changed nothing";
}

// Two steps split each channel at 128; the density of an 8-bit layer goes through the same
// table; 256 steps change nothing but still make the undo step. Undo gives every byte back.
TEST_F(PosterDialogTest, OkPosterisesEachDepthAsOneUndoStep) {
    CMangaLayer& colour = *Page().ActiveLayer();
    Execute(2, true);
    EXPECT_EQ(NewestLabel(), "Filter (Poster)");
    EXPECT_EQ(colour.img32.PixelGet(1, 1), (TBpp32{0, 255, 255, 255}));
    EXPECT_EQ(colour.img32.PixelGet(2, 1), (TBpp32{0, 0, 255, 255}));
    document->UndoRedoAct(0);
    EXPECT_EQ(colour.img32.PixelGet(1, 1), (TBpp32{127, 128, 255, 255}));

    CMangaLayer& ink = *Add(Layer8bpp);
    ink.img8.PixelSet(5, 5, TBpp8{100});
    ink.img8.PixelSet(6, 5, TBpp8{200});
    ink.OnUpdate();
    Execute(3, true);
    EXPECT_EQ(ink.img8.PixelGet(5, 5).v, 127);
    EXPECT_EQ(ink.img8.PixelGet(6, 5).v, 255);
    EXPECT_EQ(ink.img8.PixelGet(7, 5).v, 0);
    EXPECT_EQ(LogLines(L"Poster 8: "), 1);

    const bool couldUndo = History().CanUndo();
    ASSERT_TRUE(couldUndo);
    Execute(256, true);
    EXPECT_EQ(NewestLabel(), "Filter (Poster)");
    EXPECT_EQ(ink.img8.PixelGet(5, 5).v, 127);
    document->UndoRedoAct(0);
    document->UndoRedoAct(0);
    EXPECT_EQ(ink.img8.PixelGet(5, 5).v, 100);
    EXPECT_EQ(ink.img8.PixelGet(6, 5).v, 200);
}

} // namespace
} // namespace kiln
