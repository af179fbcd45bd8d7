// The motion blur dialog: its pad and pan, the picture's centring, the canvas preview's rest on a
// stepped clock, OK as one undo step, and a blur that cannot get its memory.
#include "app/filterdialogs/filter_motion_dialog.h"

#include "app/filterdialogs/filter_motion_model.h"
#include "app/filterdialogs/filter_motion_paint_box.h"
#include "core/base/system_services.h"
#include "core/filters/filter_info.h"
#include "core/image/image_malloc.h"
#include "filter_dialog_fixture.h"
#include "filter_memory_failure.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

TEST(MotionBlurModel, ThePadGivesTheAngleFromItsCentre) {
    const double pi = std::numbers::pi;
    // The pad's centre is (32, 32) and y grows downwards, so a press below it gives a positive
    // angle and one above a negative angle. (50, 50) is 18 right and 18 down, hence pi / 4. The
    // centre itself has no direction and gives 0.
    const struct {
        int x, y;
        double angle;
    } cases[] = {{60, 32, 0}, {32, 60, pi / 2}, {0, 32, pi}, {32, 5, -pi / 2}, {50, 50, pi / 4}, {32, 32, 0}};
    for (const auto& c : cases) {
        CMotionBlurModel model;
        model.PadInput(c.x, c.y, 0);
        EXPECT_NEAR(model.Angle(), c.angle, 1e-12) << c.x << "," << c.y;
    }
}

TEST(MotionBlurModel, TheCanvasPreviewWaitsMoreThanHalfASecondForSomethingNew) {
    CMotionBlurModel model;
    const uint32_t t = 5000;
    EXPECT_FALSE(model.CanvasPreviewDue(t, 4, true)) << "nothing new";
    model.PadInput(60, 10, t);
    EXPECT_FALSE(model.CanvasPreviewDue(t + 500, 4, true)) << "500 ms is not more than 500";
    EXPECT_TRUE(model.CanvasPreviewDue(t + 600, 4, true));
    EXPECT_FALSE(model.CanvasPreviewDue(t + 600, 4, false)) << "unticked";
    // The caller reports a drawn preview together with the strength it was drawn at; asking again
    // with that same strength is then refused.
    model.Previewed(4);
    EXPECT_FALSE(model.CanvasPreviewDue(t + 700, 4, true)) << "shown already";
    // StrengthInput carries only the time and restarts the wait; the strength itself is passed to
    // CanvasPreviewDue. Counted from t + 700, t + 1200 is exactly 500 ms and too early, while t +
    // 1201 is 501 ms and due.
    model.StrengthInput(t + 700);
    EXPECT_FALSE(model.CanvasPreviewDue(t + 1200, 9, true));
    EXPECT_TRUE(model.CanvasPreviewDue(t + 1201, 9, true));
    // The pointer pans the picture only while the left button is held.
    model.PointerMove(40, 40, false);
    // The earlier move to (40, 40) without the button only sets the point to measure from, so this
    // one adds (10, 5) to a pan that starts at (10, 10). The next move, with the button up, adds
    // nothing.
    model.PointerMove(50, 45, true);
    model.PointerMove(60, 60, false);
    EXPECT_EQ(model.PanX(), 20);
    EXPECT_EQ(model.PanY(), 15);
}

class MotionDialogTest : public FilterDialogFixture {
protected:
    MotionDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterMotion>(Doc(), host);
        // The form asks this lambda for the time, so only the tests' own changes to now let a rest
        // period pass.
        form->SetClock([this] { return now; });
    }
    ~MotionDialogTest() override { form.reset(); }

    // Canvas previews are counted by their log lines, so a test can tell a redraw from a canvas
    // that merely looks right.
    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // Advances the clock before each tick, so Rest(500) makes its last tick exactly 500 ms after
    // an input made just before it. A time that is not a multiple of 100 is rounded up: 250 gives
    // three ticks.
    void Rest(int ms) {
        for (int t = 0; t < ms; t += 100) {
            now += 100;
            form->TimerTimer();
        }
    }
    void ExecuteOk() {
        // The click has to be queued first, because the command does not return until the dialog
        // is answered. It goes to the fixture's form, so settings made on that form beforehand are
        // the ones OK uses.
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterMotionExecute(Doc(), host, nullptr);
    }

    uint32_t now = 1000000;
    std::unique_ptr<TFormFilterMotion> form;
};

TEST_F(MotionDialogTest, StartsRightwardsAtStrengthFourWithoutCanvasPreview) {
    EXPECT_EQ(form->TrackBarStrength->minimum(), 1);
    EXPECT_EQ(form->TrackBarStrength->maximum(), 128);
    EXPECT_EQ(form->Strength(), 4);
    EXPECT_EQ(form->LabelStrengthValue->text(), QStringLiteral("4"));
    EXPECT_EQ(form->Angle(), 0);
    EXPECT_FALSE(form->CheckBoxPreview->isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("移動ぼかし"));
}

// The picture centres on the selection's exact bounds, else on the layer's first tile with
// pixels, at every opening; the pad's line follows the angle.
TEST_F(MotionDialogTest, ThePictureCentresAndThePadPointsTheWay) {
    CMangaLayer& layer = *Page().ActiveLayer();
    // The pixel lies in tile column 2 and row 1 of the 128-pixel tiles. The picture centres on
    // that tile's middle, (320, 192), and not on the pixel itself, which gives a pan of (-245,
    // -117).
    layer.img32.PixelSet(300, 200, TBpp32{0, 0, 255, 255});
    form->Initialize();
    EXPECT_EQ(form->Model().PanX(), 75 - (2 * 128 + 64));
    EXPECT_EQ(form->Model().PanY(), 75 - (128 + 64));
    CMangaSelect* select = Page().ActiveSelect();
    for (int x = 100; x < 140; ++x) select->m_image.PixelSet(x, 50, TBpp8{255});
    // This one pixel stretches the bounds down to y = 70, so they are 40 x 21 from (100, 50). With
    // 21 / 2 cut to 10 the centre is (120, 60) and the pan (-45, 15); bounds taken from whole
    // tiles would give something else.
    select->m_image.PixelSet(100, 70, TBpp8{255});
    form->Initialize();
    EXPECT_EQ(form->Model().PanX(), 75 - (100 + 40 / 2));
    EXPECT_EQ(form->Model().PanY(), 75 - (50 + 21 / 2));

    form->UpdateView(false);
    // Two probes tell the line's direction: (50, 32) is right of the centre and (32, 12) above it.
    // The one on the line is dark and the other light, and they change places once the press
    // straight up has turned the angle to -pi / 2.
    EXPECT_EQ(form->Pad().PixelGet(50, 32).r, 0) << "a horizontal line at angle 0";
    EXPECT_GT(form->Pad().PixelGet(32, 12).r, 0x90);
    form->PaintBoxDirMouseDown(32, 0);
    EXPECT_NEAR(form->Angle(), -std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(form->Pad().PixelGet(32, 12).r, 0) << "now vertical";
    EXPECT_GT(form->Pad().PixelGet(50, 32).r, 0x90);
}

// The picture shows the layer blurred, except while the pointer drags on the pad.
TEST_F(MotionDialogTest, ThePictureIsBlurredButNotWhileDragging) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    form->Initialize();
    form->UpdateView(false);
    const TBpp32 sharp = form->Picture().PixelGet(80, 80);
    // Moving the slider redraws the picture by itself, so no UpdateView call is needed before
    // sampling.
    form->TrackBarStrength->setValue(20);
    const TBpp32 blurred = form->Picture().PixelGet(80, 80);
    EXPECT_NE(sharp, blurred);
    // (60, 32) gives angle 0, which the form already has. Only the drag itself differs, so the
    // release must bring back exactly the blurred pixel seen before.
    form->PaintBoxDirMouseDown(60, 32);
    EXPECT_EQ(form->Picture().PixelGet(80, 80), sharp);
    form->PaintBoxDirMouseUp();
    EXPECT_EQ(form->Picture().PixelGet(80, 80), blurred);
}

TEST_F(MotionDialogTest, TheCanvasFollowsHalfASecondAfterTheLastInput) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    form->show();
    EXPECT_EQ(Previews(), 0) << "unticked: nothing at the opening";
    // Ticking the box previews immediately, without a timer tick or any rest.
    form->CheckBoxPreview->click();
    EXPECT_EQ(Previews(), 1);
    CImageTile32& work = ViewFilter().work32;
    EXPECT_NE(work.PixelGet(6, 50), layer.img32.PixelGet(6, 50)) << "blurred at once";
    form->TrackBarStrength->setValue(12);
    // The clock has not moved since the slider changed, so this ends at exactly 500 ms, which is
    // still too early; the next 100 ms make the preview due.
    Rest(500);
    EXPECT_EQ(Previews(), 1);
    Rest(100);
    EXPECT_EQ(Previews(), 2);
    Rest(1000);
    EXPECT_EQ(Previews(), 2) << "once";
    EXPECT_EQ(form->LabelStrengthValue->text(), QStringLiteral("12"));
    form->hide();
}

// A preview scaled below half a pixel takes each pixel itself.
TEST_F(MotionDialogTest, APreviewStrengthBelowHalfAPixelChangesNothing) {
    CImageTile32 image, before;
    image.Resize(300, 200);
    // Every third pixel is painted, with two empty ones between, so mixing in a neighbour would
    // show. The alpha varies as well, which would expose rounding if the colours were weighted by
    // alpha and divided back.
    for (int x = 0; x < 300; x += 3) image.PixelSet(x, 40, TBpp32{10, 20, 30, uint8_t(x % 256)});
    before.Copy(image);
    CFilterInfo info;
    info.rect = NRECT(0, 0, 300, 200);
    form->TrackBarStrength->setValue(1);
    // Strength 1 at scale 0.25 is a smear of a quarter pixel. Run writes into image itself, hence
    // the copy taken before.
    form->Run(info, image, 0.25);
    int changed = 0;
    for (int x = 0; x < 300; ++x) changed += image.PixelGet(x, 40) != before.PixelGet(x, 40);
    EXPECT_EQ(changed, 0);
}

TEST_F(MotionDialogTest, OkIsOneUndoStepAndKeepsDirectionAndStrength) {
    // Direction and strength are set once, before the loop. Both passes use them, and the checks
    // at the end show that two rounds of OK and undo leave them alone.
    form->PaintBoxDirMouseDown(50, 50);
    form->TrackBarStrength->setValue(10);
    for (TLayerType type : {Layer32bpp, Layer8bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer* layer = type == Layer32bpp ? Page().ActiveLayer() : Add(Layer8bpp);
        PaintStripes(*layer);
        auto pixels = [layer] {
            std::vector<uint32_t> words;
            for (int y = 0; y < layer->Height(); ++y)
                for (int x = 0; x < layer->Width(); ++x)
                    words.push_back(layer->type == Layer32bpp ? layer->img32.PixelGet(x, y).Word()
                                                              : layer->img8.PixelGet(x, y).v);
            return words;
        };
        const std::vector<uint32_t> before = pixels();
        const bool couldUndo = History().CanUndo();
        ExecuteOk();
        EXPECT_EQ(NewestLabel(), "Filter (MotionBlur)");
        EXPECT_TRUE(pixels() != before);
        document->UndoRedoAct(0);
        EXPECT_EQ(History().CanUndo(), couldUndo) << "one record";
        EXPECT_TRUE(pixels() == before) << "every byte back";
    }
    // One line for each depth after both passes: OK runs the blur once per layer, through the path
    // for that layer's depth.
    EXPECT_EQ(LogLines(L"MotionBlur 32: "), 1);
    EXPECT_EQ(LogLines(L"MotionBlur 8: "), 1);
    EXPECT_NEAR(form->Angle(), std::numbers::pi / 4, 1e-12);
    EXPECT_EQ(form->Strength(), 10);
}

TEST_F(MotionDialogTest, OtherLayersKeepTheirHistory) {
    for (TLayerType type : {Layer1bpp, LayerVector, LayerText, LayerFolder}) {
        SCOPED_TRACE(int(type));
        ASSERT_NE(Add(type), nullptr);
        // Read after Add, so that the comparison covers only what OK does to the history.
        const uint64_t revision = History().m_revision;
        ExecuteOk();
        EXPECT_EQ(History().m_revision, revision);
    }
}

// A blur that cannot have its memory leaves the layer as it was and says so.
TEST_F(MotionDialogTest, NoMemoryLeavesTheLayerAndSaysSo) {
    CNotedMessages messages;
    CSystemServices* was = SystemServices();
    NSetSystemServices(&messages);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    CImageTile32 before;
    before.Copy(layer.img32);
    CFilterInfo info;
    info.Set(layer.img32, 0, 0, nullptr, nullptr);
    // Armed only after the layer is painted and copied, so that those allocations cannot use up
    // the failure. Run is called directly, without the dialog's OK, so no undo record or preview
    // comes in between.
    NImageMallocFailNext(1);
    form->Run(info, layer.img32, 1.0);
    // Disarms the failure in case Run did not use it, so it cannot strike a later allocation.
    NImageMallocFailNext(0);
    // Restored before the checks because a failing ASSERT leaves the test at once, and the global
    // pointer would then still point at the local messages object.
    NSetSystemServices(was);
    int changed = 0;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            changed += layer.img32.PixelGet(x, y) != before.PixelGet(x, y);
    EXPECT_EQ(changed, 0);
    ASSERT_EQ(messages.texts.size(), 1u);
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // text and leaves the rest of the message free.
    EXPECT_EQ(messages.texts[0].rfind(L"Not enough memory", 0), 0u);
}

} // namespace
} // namespace kiln
