// The noise dialog: its own preview (centre, drag, checkerboard and frame) headless, a seed per
// showing kept for every preview and for OK, and OK as one undo step on each depth.
#include "app/filterdialogs/filter_noise_dialog.h"

#include "app/filterdialogs/filter_noise_preview.h"
#include "core/base/tick.h"
#include "core/filters/noise.h"
#include "filter_dialog_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiln {
namespace {

uint32_t g_noiseTick = 5000;
uint32_t NoiseDialogTick() {
    return g_noiseTick;
}

std::vector<uint32_t> PreviewWords(const CImage32& image) {
    std::vector<uint32_t> words;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) words.push_back(image.PixelGet(x, y).Word());
    return words;
}

class NoiseDialogTest : public FilterDialogFixture {
protected:
    NoiseDialogTest() {
        NSetTickSource(NoiseDialogTick);
        OpenDocument();
        form = std::make_unique<TFormFilterNoise>(Doc(), host);
    }
    ~NoiseDialogTest() override {
        form.reset();
        NSetTickSource(nullptr);
    }
    void NoiseOk() {
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterNoiseExecute(Doc(), host, nullptr);
    }
    std::unique_ptr<TFormFilterNoise> form;
};

TEST_F(NoiseDialogTest, StartsAt32InColour) {
    EXPECT_EQ(form->TrackBar->minimum(), 1);
    EXPECT_EQ(form->TrackBar->maximum(), 512);
    EXPECT_EQ(form->TrackBar->value(), 32);
    EXPECT_EQ(form->LabelValue->text(), QStringLiteral("32"));
    EXPECT_EQ(form->ComboBox->currentText(), QStringLiteral("RGB"));
    EXPECT_EQ(form->ComboBox->itemText(1), QStringLiteral("Grayscale"));
    form->TrackBar->setValue(100);
    EXPECT_EQ(form->LabelValue->text(), QStringLiteral("100"));
}

// The centre: (0, 0) on a layer without tiles, the first painted tile's centre, then the
// centre of the selection's painted pixels; dragging moves the picture with the pointer.
TEST(CNoisePreview, CentresOnPaintThenOnTheSelectionAndDrags) {
    CNoisePreview preview;
    EXPECT_EQ(preview.offsetX, 10);
    preview.Centre(nullptr, nullptr);
    EXPECT_EQ(preview.offsetX, 75);
    EXPECT_EQ(preview.offsetY, 75);
    EXPECT_FALSE(preview.MouseMove(20, 20, false));
    EXPECT_TRUE(preview.MouseMove(25, 17, true));
    EXPECT_EQ(preview.offsetX, 80);
    EXPECT_EQ(preview.offsetY, 72);
}

TEST_F(NoiseDialogTest, PreviewCentresOnTheLayerAndTheSelection) {
    OpenDocumentFor<TFormFilterNoise>(600, 400);
    CMangaLayer& layer = *Page().ActiveLayer();
    layer.img32.Clear();
    layer.img32.PixelSet(300, 200, TBpp32{0, 0, 255, 255});
    form->Initialize();
    EXPECT_EQ(form->Preview().offsetX, 75 - (2 * 128 + 64));
    EXPECT_EQ(form->Preview().offsetY, 75 - (128 + 64));
    for (int y = 10; y < 31; ++y)
        for (int x = 40; x < 61; ++x) Page().ActiveSelect()->m_image.PixelSet(x, y, TBpp8{200});
    form->Initialize();
    EXPECT_EQ(form->Preview().offsetX, 75 - 50);
    EXPECT_EQ(form->Preview().offsetY, 75 - 20);
    // Without noise the layer shows as it is, over the checkerboard, inside the frame.
    form->UpdateView(false);
    const CImage32& image = form->Preview().Image();
    EXPECT_EQ(image.PixelGet(5, 2), (TBpp32{0xE8, 0xE8, 0xE8, 255})) << "squares of 5";
    EXPECT_EQ(image.PixelGet(7, 7), (TBpp32{0xFF, 0xFF, 0xFF, 255}));
    EXPECT_NEAR(image.PixelGet(0, 0).r, 127, 1) << "frame: black at 128 over white";
    EXPECT_EQ(image.PixelGet(149, 85), image.PixelGet(0, 80));
}

// One seed per showing: previews repeat, OK gives the noise of the same seed over the layer,
// and the next showing draws another.
TEST_F(NoiseDialogTest, TheSeedOfAShowingServesItsPreviewsAndOk) {
    OpenDocumentFor<TFormFilterNoise>(300, 200);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    form->TrackBar->setValue(80);
    g_noiseTick = 4242;
    form->Initialize();
    form->UpdateView(true);
    const std::vector<uint32_t> first = PreviewWords(form->Preview().Image());
    form->UpdateView(false);
    form->UpdateView(true);
    EXPECT_TRUE(PreviewWords(form->Preview().Image()) == first);
    g_noiseTick = 4243;
    form->Initialize();
    form->UpdateView(true);
    EXPECT_TRUE(PreviewWords(form->Preview().Image()) != first) << "another showing, another seed";

    CImageTile32 expected;
    ASSERT_TRUE(expected.Copy(layer.img32));
    NoiseSeed(4244);
    CFilterInfo info;
    info.rect = NRECT(0, 0, 300, 200);
    ASSERT_TRUE(Noise(&info, &expected, 80.0, NoiseColour));
    g_noiseTick = 4244;
    NoiseOk();
    EXPECT_EQ(NewestLabel(), "Filter (Noise)");
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) differing += layer.img32.PixelGet(x, y) != expected.PixelGet(x, y);
    EXPECT_EQ(differing, 0);
}

// 8- and 1-bit layers take the noise as one undo step too; the mode list is for colour only.
TEST_F(NoiseDialogTest, EveryDepthIsOneUndoStep) {
    OpenDocumentFor<TFormFilterNoise>(200, 150);
    form->TrackBar->setValue(300);
    for (const TLayerType type : {Layer8bpp, Layer1bpp, LayerVector}) {
        SCOPED_TRACE(int(type));
        CMangaLayer& layer = *Add(type);
        auto words = [&layer] {
            std::vector<uint32_t> w;
            for (int y = 0; y < layer.Height(); ++y)
                for (int x = 0; x < layer.Width(); ++x)
                    w.push_back(layer.type == Layer8bpp ? layer.img8.PixelGet(x, y).v
                                                        : layer.img1.PixelGet(x, y).v);
            return w;
        };
        const std::vector<uint32_t> before = words();
        const std::string newest = NewestLabel();
        bool modes = true;
        QTimer::singleShot(0, form.get(), [&] {
            modes = form->ComboBox->isEnabled();
            form->BitBtnOk->click();
        });
        FilterNoiseExecute(Doc(), host, nullptr);
        EXPECT_FALSE(modes);
        if (type == LayerVector) {
            EXPECT_EQ(NewestLabel(), newest) << "no record";
            continue;
        }
        EXPECT_EQ(NewestLabel(), "Filter (Noise)");
        EXPECT_TRUE(words() != before);
        document->UndoRedoAct(0);
        EXPECT_TRUE(words() == before);
    }
}

} // namespace
} // namespace kiln
