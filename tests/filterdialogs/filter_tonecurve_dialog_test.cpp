// The tone-curve dialog over a real document window: straight curves on "RGB" at every opening,
// the master copied into the channels while a channel keeps its own edit, the channel choice of
// colour layers only, the preview at each release and never at a channel change, and OK as one
// undo step, also with straight curves.
#include "app/filterdialogs/filter_tonecurve_dialog.h"

#include "filter_dialog_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class ToneCurveDialogTest : public FilterDialogFixture {
protected:
    ToneCurveDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterTonecurve>(Doc(), host);
    }
    ~ToneCurveDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // A left drag on the editor from (x, y) to (x, toY), in the box's pixels (y down).
    void Drag(int x, int y, int toY) {
        QWidget* box = form->PaintBoxView;
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(x, y));
        const QPointF to(x, toY);
        QMouseEvent move(QEvent::MouseMove, to, box->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(box, &move);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(x, toY));
    }
    void Choose(int channel) {
        form->ComboBoxCh->setCurrentIndex(channel);
        emit form->ComboBoxCh->activated(channel);
    }
    double At(int curve, int v) { return form->Model().Editor().Data(curve).Curve(v); }

    std::unique_ptr<TFormFilterTonecurve> form;
};

TEST_F(ToneCurveDialogTest, TheMasterRewritesTheChannelsAndAChannelKeepsItsOwn) {
    form->Open(true);
    Drag(128, 127, 77); // a point added on the straight line at 128, raised to 178
    for (int curve : {0, 1, 2, 3}) EXPECT_NEAR(At(curve, 128), 178, 1) << curve;
    Choose(1);
    Drag(128, 77, 177); // the red point down to 78
    EXPECT_NEAR(At(1, 128), 78, 1);
    EXPECT_NEAR(At(0, 128), 178, 1) << "the master keeps its own";
    EXPECT_NEAR(At(2, 128), 178, 1);
    EXPECT_NEAR(At(3, 128), 178, 1);
    Choose(0);
    Drag(128, 77, 100); // the master's point to 155: red follows again
    for (int curve : {0, 1, 2, 3}) EXPECT_NEAR(At(curve, 128), 155, 1) << curve;

    // A right click takes the inner point away again.
    QTest::mouseClick(form->PaintBoxView, Qt::RightButton, {}, QPoint(128, 100));
    EXPECT_NEAR(At(0, 128), 128, 1);
    EXPECT_NEAR(At(2, 128), 128, 1);
}

// What the editor's box paints: the active curve through its points, here a point raised from
// the diagonal at 128 to 178.
TEST_F(ToneCurveDialogTest, TheBoxShowsTheCurveAsEdited) {
    form->Open(true);
    form->show();
    auto dark = [](const QImage& shot, int x, int y) { return qGray(shot.pixel(x, y)) < 80; };
    QImage shot = form->PaintBoxView->grab().toImage();
    EXPECT_TRUE(dark(shot, 64, 191)) << "the diagonal";
    EXPECT_FALSE(dark(shot, 64, 120));
    Drag(128, 127, 77);
    shot = form->PaintBoxView->grab().toImage();
    EXPECT_TRUE(dark(shot, 128, 77)) << "the raised point";
    EXPECT_FALSE(dark(shot, 128, 127)) << "the diagonal left";
    form->hide();
}

TEST_F(ToneCurveDialogTest, EveryOpeningStartsStraightOnRgbAndADensityHasOneCurve) {
    EXPECT_EQ(form->PaintBoxView->size(), QSize(256, 256));
    form->Open(true);
    Choose(2);
    Drag(64, 191, 150);
    form->Open(true);
    EXPECT_EQ(form->ComboBoxCh->currentIndex(), 0);
    EXPECT_EQ(form->Model().Channel(), 0);
    for (int curve : {0, 1, 2, 3})
        for (int v : {0, 64, 200, 255}) EXPECT_EQ(At(curve, v), v) << curve;
    EXPECT_TRUE(form->ComboBoxCh->isEnabled());

    CMangaLayer& ink = *Add(Layer8bpp);
    ink.img8.PixelSet(10, 10, TBpp8{128});
    ink.OnUpdate();
    QTimer::singleShot(0, form.get(), [this] {
        EXPECT_FALSE(form->ComboBoxCh->isEnabled());
        EXPECT_FALSE(form->LabelEdit->isEnabled());
        Drag(128, 127, 77);
        form->BitBtnOk->click();
    });
    FilterTonecurveExecute(Doc(), host, nullptr);
    EXPECT_EQ(NewestLabel(), "Filter (Tonecurve)");
    EXPECT_NEAR(ink.img8.PixelGet(10, 10).v, 178, 1) << "the master curve on the density";
    EXPECT_EQ(ink.img8.PixelGet(11, 10).v, 0);
}

TEST_F(ToneCurveDialogTest, ThePreviewFollowsEachReleaseOnly) {
    CMangaLayer& layer = *Page().ActiveLayer();
    layer.img32.PixelSet(5, 5, TBpp32{128, 128, 128, 255});
    layer.OnUpdate();
    form->Open(true);
    ViewFilter().WorkUpdate(32);
    QWidget* box = form->PaintBoxView;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(128, 127));
    QMouseEvent move(QEvent::MouseMove, QPointF(128, 60), box->mapToGlobal(QPointF(128, 60)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(box, &move);
    EXPECT_EQ(Previews(), 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(128, 60));
    EXPECT_EQ(Previews(), 1);
    EXPECT_NEAR(ViewFilter().work32.PixelGet(5, 5).r, 195, 1);
    Choose(3);
    EXPECT_EQ(Previews(), 1) << "a channel choice alone";
    ViewFilter().WorkClear();
}

// OK with straight curves still makes its undo step, with the pixels as they were.
TEST_F(ToneCurveDialogTest, OkOnStraightCurvesRecordsAndChangesNothing) {
    CMangaLayer& layer = *Page().ActiveLayer();
    layer.img32.PixelSet(5, 5, TBpp32{30, 60, 90, 255});
    layer.img32.PixelSet(6, 5, TBpp32{30, 60, 90, 100});
    layer.OnUpdate();
    QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
    FilterTonecurveExecute(Doc(), host, nullptr);
    EXPECT_EQ(NewestLabel(), "Filter (Tonecurve)");
    EXPECT_EQ(layer.img32.PixelGet(5, 5), (TBpp32{30, 60, 90, 255}));
    EXPECT_EQ(layer.img32.PixelGet(6, 5), (TBpp32{30, 60, 90, 100}));
    EXPECT_EQ(LogLines(L"Tonecurve 32: "), 1);
}

} // namespace
} // namespace kiln
