// The image-size and canvas-size dialogs offscreen, driven with keys and clicks as Image Size and
// Canvas Size show them.
#include "app/projects/form_canvas_reso.h"
#include "app/projects/form_canvas_size.h"
#include "app/widgets/bitmap_box.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class SizeDialogs : public ::testing::Test {
protected:
    SizeDialogs() { SetSLocale(kLanguageEnglish); }
    QApplication& app = TestApp();
};

void ChooseUnit(QComboBox* box, const char* unit) {
    const int index = box->findText(QLatin1String(unit));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

TEST_F(SizeDialogs, ImageSizeTakesFiftyPercentOfTheWidthWithTheAspect) {
    TFormCanvasReso dialog;
    WhenDialogOpens<TFormCanvasReso>([](TFormCanvasReso* d) {
        EXPECT_EQ(d->windowTitle(), "Change Image Size");
        EXPECT_TRUE(d->EditDpi->isEnabled());
        ChooseUnit(d->ComboBoxX, "%");
        EXPECT_EQ(d->ComboBoxY->currentText(), "%");
        d->EditWidth->selectAll();
        QTest::keyClicks(d->EditWidth, "50");
        EXPECT_EQ(d->EditHeight->text().toDouble(), 50);
        QTest::keyClick(d->EditWidth, Qt::Key_Return);
    });
    const std::optional<TCanvasResoAnswer> answer = dialog.AskImageSize(1000, 500, 350);
    ASSERT_TRUE(answer);
    EXPECT_DOUBLE_EQ(answer->width, 500);
    EXPECT_DOUBLE_EQ(answer->height, 250);
    EXPECT_EQ(answer->dpiText, L"350");

    // The next showing starts in pixels at the size loaded; the aspect tick stays.
    WhenDialogOpens<TFormCanvasReso>([](TFormCanvasReso* d) {
        EXPECT_EQ(d->windowTitle(), "Scale Layer Size");
        EXPECT_EQ(d->ComboBoxX->currentText(), "pixel");
        EXPECT_EQ(d->EditWidth->text(), "300");
        EXPECT_FALSE(d->EditDpi->isEnabled());
        d->CheckBoxAspect->click();
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.AskLayerSize(300, 100, 350));
    EXPECT_FALSE(dialog.CheckBoxAspect->isChecked());
}

TEST_F(SizeDialogs, ClearingTheResolutionConvertsCentimetresAt600) {
    TFormCanvasReso dialog;
    WhenDialogOpens<TFormCanvasReso>([](TFormCanvasReso* d) {
        ChooseUnit(d->ComboBoxX, "cm");
        d->EditDpi->selectAll();
        QTest::keyClick(d->EditDpi, Qt::Key_Delete);
        d->EditWidth->selectAll();
        QTest::keyClicks(d->EditWidth, "2.54");
        d->BitBtnOk->click();
    });
    const std::optional<TCanvasResoAnswer> answer = dialog.AskImageSize(1000, 1000, 72);
    ASSERT_TRUE(answer);
    EXPECT_NEAR(answer->width, 600, 1e-9);
    EXPECT_EQ(answer->dpiText, L"");
}

// Anchor 8 picked at the picker's lower right corner; anchor and both ticks persist between uses.
TEST_F(SizeDialogs, CanvasSizeKeepsItsAnchorAndTicks) {
    TFormCanvasSize dialog;
    CImage32 thumbnail;
    ASSERT_TRUE(thumbnail.Resize(180, 90));
    thumbnail.Fill(TBpp32{0, 255, 0, 255});
    WhenDialogOpens<TFormCanvasSize>([](TFormCanvasSize* d) {
        EXPECT_EQ(d->windowTitle(), "Change Canvas Size");
        QTest::mouseClick(d->PaintBox, Qt::LeftButton, {}, QPoint(59, 59));
        d->CheckBoxCrop->click();
        d->CheckBoxAspect->click();
        d->EditWidth->selectAll();
        QTest::keyClicks(d->EditWidth, "2000");
        EXPECT_EQ(d->EditHeight->text(), "1000");
        // The canvas reaches left of the thumbnail: its edge is off the preview, the thumbnail
        // keeps its green at the preview's left.
        EXPECT_EQ(d->PreviewBitmap().PixelGetNC(0, 100).g, 255);
        d->BitBtnOk->click();
    });
    std::optional<TCanvasSizeAnswer> answer = dialog.AskCanvasSize(1000, 500, 600, thumbnail);
    ASSERT_TRUE(answer);
    EXPECT_DOUBLE_EQ(answer->width, 2000);
    EXPECT_DOUBLE_EQ(answer->height, 1000);
    EXPECT_EQ(answer->anchor, 8);
    EXPECT_FALSE(answer->crop);

    WhenDialogOpens<TFormCanvasSize>([](TFormCanvasSize* d) {
        EXPECT_EQ(d->EditWidth->text(), "1000");
        EXPECT_TRUE(d->CheckBoxAspect->isChecked());
        // (0, 0) would mean the box's centre to QTest.
        QTest::mouseClick(d->PaintBox, Qt::LeftButton, {}, QPoint(1, 1));
        d->BitBtnOk->click();
    });
    answer = dialog.AskCanvasSize(1000, 500, 600, thumbnail);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->anchor, 0);
    EXPECT_FALSE(answer->crop);
}

} // namespace
} // namespace kiln
