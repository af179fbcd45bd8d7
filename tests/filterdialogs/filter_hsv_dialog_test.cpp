// The hue, saturation and value dialog over a real document window: its slider mapping and
// labels, a preview at every change but none while the sliders are placed, and OK as one undo
// step on 32-bit layers only.
#include "app/filterdialogs/filter_hsv_dialog.h"

#include "filter_dialog_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiln {
namespace {

TEST(HsvDialogHue, TheCentreTurnsNothingAndBothEndsHalfWay) {
    const struct {
        int position, hue;
    } cases[] = {{180, 0}, {0, 180}, {360, 180}, {181, 1}, {179, 359}, {270, 90}};
    for (const auto& c : cases) EXPECT_EQ(TFormFilterHSV::GetHue(c.position), c.hue) << c.position;
}

class HsvDialogTest : public FilterDialogFixture {
protected:
    HsvDialogTest() {
        OpenDocument(300, 200);
        form = std::make_unique<TFormFilterHSV>(Doc(), host);
    }
    ~HsvDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // Filter > Hue/Saturation/Value, with keys on the slider that has the focus, then OK.
    void ExecuteWithKeys(std::vector<Qt::Key> keys) {
        QTimer::singleShot(0, form.get(), [this, keys] {
            for (Qt::Key key : keys) QTest::keyClick(form->focusWidget(), key);
            QTest::keyClick(form.get(), Qt::Key_Return);
        });
        FilterHSVExecute(Doc(), host, nullptr);
    }
    std::vector<uint32_t> LayerWords() {
        std::vector<uint32_t> words;
        const CMangaLayer& layer = *Page().ActiveLayer();
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x) words.push_back(layer.img32.PixelGet(x, y).Word());
        return words;
    }

    std::unique_ptr<TFormFilterHSV> form;
};

TEST_F(HsvDialogTest, PreviewsEveryChangeButNotThePlacing) {
    form->TrackBarH->setValue(200);
    form->TrackBarS->setValue(50);
    EXPECT_EQ(Previews(), 2);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("20"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("50 %"));
    form->InitSliders();
    EXPECT_EQ(Previews(), 2) << "placed under the guard";
    EXPECT_EQ(form->TrackBarH->value(), 180);
    EXPECT_EQ(form->TrackBarS->value(), 100);
    EXPECT_EQ(form->TrackBarV->value(), 100);
    form->show();
    EXPECT_EQ(Previews(), 3) << "shown: previewed at once";
    EXPECT_EQ(form->Label1->text(), QStringLiteral("0"));
    form->hide();
}

// Home on the hue slider, which has the keys, then Enter: red turns cyan as one undo step;
// undo gives every byte back; the next opening starts at no change again.
TEST_F(HsvDialogTest, HomeAndEnterTurnRedToCyanAsOneStep) {
    CMangaLayer& layer = *Page().ActiveLayer();
    for (int y = 20; y < 60; ++y)
        for (int x = 30; x < 90; ++x) layer.img32.PixelSet(x, y, TBpp32{0, 0, 255, 255});
    layer.OnUpdate();
    const std::vector<uint32_t> before = LayerWords();
    const bool couldUndo = History().CanUndo();
    ExecuteWithKeys({Qt::Key_Home});
    EXPECT_EQ(layer.img32.PixelGet(50, 40), (TBpp32{255, 255, 0, 255}));
    EXPECT_EQ(layer.img32.PixelGet(10, 10), TBpp32{}) << "transparent stays";
    EXPECT_EQ(NewestLabel(), "Filter (HSV)");
    EXPECT_EQ(LogLines(L"Hue 32: "), 1);
    document->UndoRedoAct(0);
    EXPECT_EQ(History().CanUndo(), couldUndo);
    EXPECT_TRUE(LayerWords() == before);
    form->TrackBarV->setValue(150);
    QTimer::singleShot(0, form.get(), [this] { form->BitBtnCancel->click(); });
    FilterHSVExecute(Doc(), host, nullptr);
    EXPECT_EQ(form->TrackBarV->value(), 100);
}

// An 8-bit or 1-bit layer: the preview leaves the work image as the layer shows, and OK records
// nothing.
TEST_F(HsvDialogTest, OtherDepthsNeitherPreviewNorRecord) {
    for (TLayerType type : {Layer8bpp, Layer1bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer* layer = Add(type);
        if (type == Layer8bpp) PaintStripes(*layer);
        const TUndoData* newest = History().NextUndo();
        ExecuteWithKeys({Qt::Key_Home, Qt::Key_End});
        EXPECT_EQ(History().NextUndo(), newest);
        if (type == Layer8bpp) {
            EXPECT_EQ(layer->img8.PixelGet(0, 0).v, 200);
        }
    }
    EXPECT_EQ(LogLines(L"Hue "), 0);
}

} // namespace
} // namespace kiln
