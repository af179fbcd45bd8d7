// The levels dialog over a real document window: the gamma of the middle handle, the neutral
// start of every opening, the handles dragged with the mouse (the middle kept half-way, the
// output crossed to invert) with a preview at every step, the histogram's source and OK as one
// undo step, or none on a layer it cannot adjust.
#include "app/filterdialogs/filter_level_dialog.h"

#include "app/widgets/image_paint_box.h"
#include "filter_dialog_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <numeric>

namespace kiln {
namespace {

TEST(FilterLevelModelTest, TheMiddleHandleGivesTheGamma) {
    struct Case {
        double black, middle, white;
        double gamma;
    } const cases[] = {
        {0, 64, 255, 0.5},          // a quarter of the way from black
        {0, 192, 255, 3.0},         // three quarters
        {0, 127, 255, 1.0},         // within a pixel of the centre
        {0, 129, 255, 1.0},         //
        {0, 126, 255, 126.0 / 128}, // just outside it
        {0, 1, 255, 2.0 / 256},     //
        {100, 150, 199, 1.0},       //
        {100, 125, 199, 0.5},       //
        {100, 199, 200, (99.0 / 101 - 0.5) * 8 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.black) + " " + std::to_string(c.middle) + " " +
                     std::to_string(c.white));
        CFilterLevelModel model;
        model.Input().SetPosForce(0, c.black);
        model.Input().SetPosForce(2, c.white);
        model.Input().SetPosForce(1, c.middle);
        EXPECT_NEAR(model.Gamma(), c.gamma, 1e-9);
        EXPECT_EQ(model.Record().gamma, model.Gamma());
        EXPECT_EQ(model.Record().inputMiddle, int(c.middle));
    }
    CFilterLevelModel model;
    model.Input().SetPosForce(1, 64);
    EXPECT_EQ(model.GammaText(L"Gamma"), L"Gamma: 0.50");
}

class LevelDialogTest : public FilterDialogFixture {
protected:
    LevelDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterLevel>(Doc(), host);
    }
    ~LevelDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // A press at from, moves through the steps, a release at the last, on a slider's box.
    static void Drag(QWidget* box, int from, std::initializer_list<int> steps) {
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(from, 10));
        int at = from;
        for (int x : steps) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), box->mapToGlobal(QPointF(x, 10)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(box, &move);
            at = x;
        }
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(at, 10));
    }
    void ExecuteOk(int mode = -1) {
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterLevelExecute(Doc(), host, nullptr, mode);
    }
    void FillGrey(CMangaLayer& layer, uint8_t v) {
        if (layer.type == Layer8bpp)
            layer.img8.Fill(TBpp8{v});
        else
            layer.img32.Fill(TBpp32{v, v, v, 255});
        layer.OnUpdate();
    }

    std::unique_ptr<TFormFilterLevel> form;
};

TEST_F(LevelDialogTest, EveryOpeningStartsNeutralAndKeepsTheChartModeUnlessGiven) {
    EXPECT_EQ(form->PaintBox3->size(), QSize(256, 100));
    EXPECT_EQ(form->PaintBox1->size(), QSize(256, 21));
    EXPECT_EQ(form->PaintBox2->size(), QSize(256, 21));
    EXPECT_EQ(form->ComboBoxHist->count(), 2);
    EXPECT_EQ(form->ComboBoxHist->itemText(0), QStringLiteral("Default"));
    EXPECT_EQ(form->LabelGamma->text(), QStringLiteral("Gamma: 1.00"));
    CFilterLevelModel& m = form->Model();
    m.Input().SetPosForce(0, 20);
    m.Input().SetPosForce(1, 40);
    m.Output().SetPosForce(1, 10);
    form->UpdateControl();
    EXPECT_EQ(form->EditLow->text(), QStringLiteral("20"));
    form->ComboBoxHist->setCurrentIndex(1);

    form->Open(-1);
    const QString texts[] = {form->EditLow->text(), form->EditMid->text(), form->EditHigh->text(),
                             form->EditLow2->text(), form->EditHigh2->text()};
    const QString neutral[] = {"0", "128", "255", "0", "255"};
    EXPECT_TRUE(std::equal(std::begin(texts), std::end(texts), std::begin(neutral)));
    EXPECT_EQ(form->LabelGamma->text(), QStringLiteral("Gamma: 1.00"));
    EXPECT_EQ(m.ChartMode(), LevelChartChannels) << "kept";
    form->Open(0);
    EXPECT_EQ(form->ComboBoxHist->currentIndex(), 0);
    EXPECT_EQ(m.ChartMode(), LevelChartCombined);
}

// Every press, drag step and release previews; dragging an end handle puts the middle one
// half-way, so the gamma returns to 1.
TEST_F(LevelDialogTest, DraggingPreviewsEachStepAndAnEndHandleCentresTheMiddle) {
    form->Open(-1);
    const int before = Previews();
    Drag(form->PaintBox1, 128, {64}); // the middle to a quarter
    EXPECT_EQ(Previews(), before + 3);
    EXPECT_NEAR(form->Model().Gamma(), 0.5, 0.01);
    EXPECT_EQ(form->EditMid->text(), QStringLiteral("63"));
    Drag(form->PaintBox1, 255, {230, 210, 200}); // the white handle
    EXPECT_EQ(Previews(), before + 3 + 5);
    EXPECT_EQ(form->EditHigh->text(), QStringLiteral("199"));
    EXPECT_EQ(form->EditMid->text(), QStringLiteral("99"));
    EXPECT_EQ(form->LabelGamma->text(), QStringLiteral("Gamma: 1.00"));
    // A move without a drag changes nothing and previews nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(20, 10), form->PaintBox1->mapToGlobal(QPointF(20, 10)),
                      Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(form->PaintBox1, &hover);
    EXPECT_EQ(Previews(), before + 8);
    EXPECT_EQ(form->EditLow->text(), QStringLiteral("0"));
}

// The middle handle darkens or brightens the preview; crossed output handles invert the layer
// on OK, as one undo step that gives every byte back.
TEST_F(LevelDialogTest, GammaPreviewsAndCrossedOutputsInvertTheLayer) {
    CMangaLayer& layer = *Page().ActiveLayer();
    FillGrey(layer, 128);
    layer.img32.PixelSet(3, 3, TBpp32{40, 90, 200, 255});
    form->Open(-1);
    Drag(form->PaintBox1, 128, {64});
    EXPECT_EQ(ViewFilter().work32.PixelGet(10, 10).g, 63) << "mid-tones darker";
    Drag(form->PaintBox1, 64, {192});
    EXPECT_GT(ViewFilter().work32.PixelGet(10, 10).g, 200) << "mid-tones brighter";

    form->Open(-1);
    Drag(form->PaintBox2, 255, {100, -40}); // white to 0
    Drag(form->PaintBox2, 0, {120, 300});   // then black, the nearer on a tie, to 255
    EXPECT_EQ(form->EditLow2->text(), QStringLiteral("255"));
    EXPECT_EQ(form->EditHigh2->text(), QStringLiteral("0"));
    EXPECT_EQ(ViewFilter().work32.PixelGet(3, 3), (TBpp32{215, 165, 55, 255})) << "previewed inverted";
    form->Open(-1); // ExecuteOk opens it again: cross them once more after it opens
    const bool couldUndo = History().CanUndo();
    QTimer::singleShot(0, form.get(), [this] {
        Drag(form->PaintBox2, 255, {-40});
        Drag(form->PaintBox2, 0, {300});
        form->BitBtnOk->click();
    });
    FilterLevelExecute(Doc(), host, nullptr);
    EXPECT_EQ(NewestLabel(), "Filter (Level)");
    EXPECT_EQ(layer.img32.PixelGet(3, 3), (TBpp32{215, 165, 55, 255}));
    EXPECT_EQ(layer.img32.PixelGet(100, 100), (TBpp32{127, 127, 127, 255}));
    EXPECT_EQ(LogLines(L"Level 32: "), 1);
    document->UndoRedoAct(0);
    EXPECT_EQ(History().CanUndo(), couldUndo);
    EXPECT_EQ(layer.img32.PixelGet(3, 3), (TBpp32{40, 90, 200, 255}));
    EXPECT_EQ(layer.img32.PixelGet(100, 100), (TBpp32{128, 128, 128, 255}));
}

// The histogram counts the first mipmap level at most 1536 pixels on a side: a layer 3200 wide
// is counted at a quarter of its size. An 8-bit layer fills only the combined histogram; a
// 1-bit layer none, and OK leaves it without an undo record.
TEST_F(LevelDialogTest, HistogramsComeFromTheLayerOfEachDepth) {
    OpenDocument(3200, 100);
    form = std::make_unique<TFormFilterLevel>(Doc(), host);
    CMangaLayer& colour = *Page().ActiveLayer();
    colour.img32.Fill(TBpp32{10, 20, 30, 255});
    colour.OnUpdate();
    form->Open(-1);
    const auto& hist = form->Model().Histograms();
    const uint64_t quarter = 800 * 25;
    EXPECT_EQ(hist[0][10], quarter);
    EXPECT_EQ(hist[0][30], quarter);
    EXPECT_EQ(hist[1][30], quarter) << "red";
    EXPECT_EQ(hist[3][10], quarter) << "blue";
    // The chart shows them: full bars at 10, 20 and 30, the bottom row alone elsewhere.
    const QImage chart = form->PaintBox3->grab().toImage();
    EXPECT_LT(qGray(chart.pixel(20, 10)), 80);
    EXPECT_GT(qGray(chart.pixel(15, 10)), 200);
    EXPECT_LT(qGray(chart.pixel(15, 99)), 80);

    CMangaLayer& ink = *Add(Layer8bpp);
    FillGrey(ink, 77);
    form->Open(-1);
    EXPECT_EQ(hist[0][77], quarter);
    EXPECT_EQ(std::accumulate(hist[1].begin(), hist[1].end(), uint64_t(0)), 0u);

    Add(Layer1bpp);
    form->Open(-1);
    for (const THistogram& bins : hist) EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), uint64_t(0)), 0u);
    const bool couldUndo = History().CanUndo();
    const std::string label = NewestLabel();
    ExecuteOk();
    EXPECT_EQ(History().CanUndo(), couldUndo);
    EXPECT_EQ(NewestLabel(), label);
}

TEST_F(LevelDialogTest, ADensityLayerTakesTheSameRecord) {
    CMangaLayer& ink = *Add(Layer8bpp);
    FillGrey(ink, 100);
    QTimer::singleShot(0, form.get(), [this] {
        Drag(form->PaintBox1, 0, {100}); // black to 99: the middle follows, gamma 1
        form->BitBtnOk->click();
    });
    FilterLevelExecute(Doc(), host, nullptr);
    EXPECT_EQ(NewestLabel(), "Filter (Level)");
    EXPECT_EQ(ink.img8.PixelGet(50, 50).v, 1) << "100 sits just above the new black at 99";
    EXPECT_EQ(LogLines(L"Level 8: "), 1);
}

} // namespace
} // namespace kiln
