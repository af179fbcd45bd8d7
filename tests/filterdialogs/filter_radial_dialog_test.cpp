// The radial blur dialog: the centre from the page or the selection, the thumbnail's fit, clicks
// that place the centre (outside the layer beside the thumbnail), the canvas left unfiltered, and
// OK as one undo step.
#include "app/filterdialogs/filter_radial_dialog.h"

#include "app/filterdialogs/filter_radial_model.h"
#include "filter_dialog_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

class RadialDialogTest : public FilterDialogFixture {
protected:
    RadialDialogTest() {
        OpenDocument(600, 400);
        form = std::make_unique<TFormFilterRadial>(Doc(), host);
    }
    ~RadialDialogTest() override { form.reset(); }

    void ExecuteOk() {
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterRadialExecute(Doc(), host, nullptr);
    }

    std::unique_ptr<TFormFilterRadial> form;
};

TEST_F(RadialDialogTest, StartsAtStrengthTwentyFive) {
    EXPECT_EQ(form->TrackBarStrength->minimum(), 1);
    EXPECT_EQ(form->TrackBarStrength->maximum(), 256);
    EXPECT_EQ(form->TrackBarStrength->value(), 25);
    EXPECT_EQ(form->LabelStrengthValue->text(), QStringLiteral("25"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("放射状ぼかし"));
}

// The layer fits the picture keeping its aspect; the centre is the page's, or the selection's
// exact bounds' in layer coordinates; a click maps back through the thumbnail's scale.
TEST_F(RadialDialogTest, TheCentreComesFromThePageTheSelectionOrAClick) {
    form->Initialize();
    const CRadialBlurModel& model = form->Model();
    EXPECT_EQ(model.CentreX(), 300);
    EXPECT_EQ(model.CentreY(), 200);
    EXPECT_DOUBLE_EQ(model.Scale(), 0.25);
    EXPECT_EQ(model.ThumbX(), 0);
    EXPECT_EQ(model.ThumbY(), 25);

    Page().ActiveLayer()->prop.ofsx = 30;
    CMangaSelect* select = Page().ActiveSelect();
    for (int y = 100; y < 151; ++y) select->m_image.PixelSet(200, y, TBpp8{255});
    select->m_image.PixelSet(260, 120, TBpp8{255});
    form->Initialize();
    EXPECT_EQ(model.CentreX(), 200 + 61 / 2 - 30);
    EXPECT_EQ(model.CentreY(), 100 + 51 / 2);

    form->PaintBoxMouseDown(75, 75);
    EXPECT_EQ(model.CentreX(), 300);
    EXPECT_EQ(model.CentreY(), 200);
    form->PaintBoxMouseMove(10, 40, false);
    EXPECT_EQ(model.CentreX(), 300) << "moving without the button";
    form->PaintBoxMouseMove(10, 40, true);
    EXPECT_EQ(model.CentreX(), 40);
    EXPECT_EQ(model.CentreY(), 60);
}

// A click in the margin above the thumbnail puts the centre above the layer, and the target is
// drawn where the click was: black rim, white ring, black middle.
TEST_F(RadialDialogTest, AClickBesideTheThumbnailPutsTheCentreOutside) {
    PaintStripes(*Page().ActiveLayer());
    form->Initialize();
    form->PaintBoxMouseDown(75, 10);
    EXPECT_EQ(form->Model().CentreY(), -60);
    const CImage32& picture = form->Picture();
    EXPECT_EQ(picture.PixelGet(75, 10).r, 0);
    EXPECT_EQ(picture.PixelGet(75 + 6, 10).r, 255);
    EXPECT_EQ(picture.PixelGet(75 - 8, 10).r, 0);
    // The thumbnail shows the blur: the stripes' edges soften away from the centre.
    form->TrackBarStrength->setValue(1);
    std::vector<TBpp32> sharp;
    for (int x = 0; x < 150; ++x) sharp.push_back(picture.PixelGet(x, 120));
    form->TrackBarStrength->setValue(200);
    int differs = 0;
    for (int x = 0; x < 150; ++x) differs += picture.PixelGet(x, 120) != sharp[size_t(x)];
    EXPECT_GT(differs, 20);
}

// While the dialog is up the canvas shows the layer as it is; OK blurs it as one undo step.
TEST_F(RadialDialogTest, TheCanvasStaysUnfilteredAndOkIsOneUndoStep) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    bool canvasUnfiltered = false;
    QTimer::singleShot(0, form.get(), [&] {
        form->TrackBarStrength->setValue(60);
        form->PaintBoxMouseDown(20, 30);
        const CImageTile32& work = ViewFilter().work32;
        canvasUnfiltered = true;
        for (int x = 0; x < 60; ++x)
            canvasUnfiltered &= work.PixelGet(x, 100) == layer.img32.PixelGet(x, 100);
        form->BitBtnOk->click();
    });
    CImageTile32 before;
    before.Copy(layer.img32);
    const bool couldUndo = History().CanUndo();
    FilterRadialExecute(Doc(), host, nullptr);
    EXPECT_TRUE(canvasUnfiltered);
    EXPECT_EQ(NewestLabel(), "Filter (RadialBlur)");
    EXPECT_NE(layer.img32.PixelGet(400, 300), before.PixelGet(400, 300));
    document->UndoRedoAct(0);
    EXPECT_EQ(History().CanUndo(), couldUndo);
    int differs = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) differs += layer.img32.PixelGet(x, y) != before.PixelGet(x, y);
    EXPECT_EQ(differs, 0);
    EXPECT_EQ(LogLines(L"RadialBlur 32: "), 1);
}

TEST_F(RadialDialogTest, EightBitLayersBlurOthersKeepTheirHistory) {
    CMangaLayer* grey = Add(Layer8bpp);
    PaintStripes(*grey);
    ExecuteOk();
    EXPECT_EQ(NewestLabel(), "Filter (RadialBlur)");
    EXPECT_EQ(LogLines(L"RadialBlur 8: "), 1);
    for (TLayerType type : {Layer1bpp, LayerVector, LayerText, LayerFolder}) {
        SCOPED_TRACE(int(type));
        ASSERT_NE(Add(type), nullptr);
        const uint64_t revision = History().m_revision;
        ExecuteOk();
        EXPECT_EQ(History().m_revision, revision);
    }
}

} // namespace
} // namespace kiln
