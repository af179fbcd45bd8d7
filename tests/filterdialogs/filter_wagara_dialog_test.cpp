// The Japanese pattern dialog over a real document window: its list and sliders, what previews
// at once and what waits for a slider to rest, the dialog's own colours, and OK as the filter's
// and the texture fill's undo steps on every layer depth; the filled layer checked against
// ImageMagick's tiling of the same tile.
#include "app/filterdialogs/filter_japanese_pattern_dialog.h"

#include "app/i18n/message_tables.h"
#include "base/test_files.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/image/image_tile.h"
#include "filter_dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kiln {
namespace {

using WagaraModel = CWagaraDialogModel;

class WagaraDialogTest : public FilterDialogFixture {
protected:
    WagaraDialogTest() { AM()->Control()->InitColor(); }
    ~WagaraDialogTest() override { form.reset(); }

    void Open(int width = 600, int height = 400) {
        OpenDocument(width, height);
        form = std::make_unique<TFormFilterWagara>(Doc(), host, *AM()->Control());
        form->SetClock([this] { return now; });
    }
    void Select(int type) {
        form->ComboBoxType->setCurrentIndex(type);
        form->ComboBoxTypeSelect();
    }
    // Timer ticks 100 ms apart for so many milliseconds.
    void Rest(int ms) {
        for (int t = 0; t < ms; t += 100) {
            now += 100;
            form->TimerUpdateTimer();
        }
    }
    // Filter > Draw > Japanese Pattern, answered with OK.
    void ExecuteOk() {
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterWagaraExecute(Doc(), host, nullptr, *AM()->Control());
    }
    // The layer's pixels as words, whatever its depth.
    static std::vector<uint32_t> Pixels(const CMangaLayer& layer) {
        std::vector<uint32_t> words;
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x)
                words.push_back(layer.type == Layer32bpp  ? layer.img32.PixelGet(x, y).Word()
                                : layer.type == Layer8bpp ? layer.img8.PixelGet(x, y).v
                                                          : layer.img1.PixelGet(x, y).v);
        return words;
    }
    int UndoSteps() {
        int steps = 0;
        while (History().CanUndo()) {
            document->UndoRedoAct(0);
            ++steps;
        }
        return steps;
    }

    uint32_t now = 5000000;
    std::unique_ptr<TFormFilterWagara> form;
};

TEST_F(WagaraDialogTest, ListsSixteenPatternsTheDensityOnlyForPolkaDots) {
    Open();
    ASSERT_EQ(form->ComboBoxType->count(), 16) << "the fence weave is not offered";
    for (int id = 0; id < 16; ++id)
        EXPECT_EQ(form->ComboBoxType->itemText(id), QString::fromStdWString(WagaraStr(id))) << id;
    EXPECT_EQ(form->ComboBoxType->currentIndex(), 0);
    EXPECT_EQ(form->TrackBarSize->minimum(), 12);
    EXPECT_EQ(form->TrackBarSize->maximum(), 512);
    EXPECT_EQ(form->TrackBarSize->value(), 32);
    EXPECT_EQ(form->TrackBarDens->value(), 40);
    EXPECT_FALSE(form->TrackBarDens->isEnabled());
    Select(WagaraModel::kPolkaDots);
    EXPECT_TRUE(form->TrackBarDens->isEnabled());
    // The next pattern by the keyboard, as a person picks it.
    QTest::keyClick(form->ComboBoxType, Qt::Key_Down);
    EXPECT_EQ(form->Model().type, 9);
    EXPECT_FALSE(form->TrackBarDens->isEnabled());
}

// The list, the check box and the colour buttons preview at once; sliders once they rest.
TEST_F(WagaraDialogTest, SlidersPreviewAfterTheirRestTheOtherControlsAtOnce) {
    Open();
    form->show();
    int repaints = document->repaints;
    EXPECT_GE(repaints, 1) << "shown: previewed at once";
    for (int size = 40; size <= 80; size += 10) {
        now += 100;
        form->TrackBarSize->setValue(size);
        form->TimerUpdateTimer();
    }
    EXPECT_EQ(document->repaints, repaints) << "a drag never computes";
    EXPECT_EQ(form->LabelSizeValue->text(), QStringLiteral("80"));
    Rest(200);
    EXPECT_EQ(document->repaints, repaints) << "200 ms is not more than 200";
    Rest(100);
    EXPECT_EQ(document->repaints, ++repaints);
    EXPECT_EQ(form->Model().size, 80);
    Rest(500);
    EXPECT_EQ(document->repaints, repaints);

    Select(WagaraModel::kPolkaDots);
    EXPECT_EQ(document->repaints, ++repaints);
    form->TrackBarDens->setValue(90);
    Rest(300);
    EXPECT_EQ(document->repaints, ++repaints);
    EXPECT_EQ(form->LabelDensValue->text(), QStringLiteral("90"));
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{form->CheckBoxBG, form->ButtonSwap, form->ButtonRandom}) {
        button->click();
        EXPECT_EQ(document->repaints, ++repaints) << button->objectName().toStdString();
    }
    EXPECT_TRUE(form->Model().transparentBG);
    form->hide();
}

TEST_F(WagaraDialogTest, SwapAndRandomChangeOnlyTheDialogsColours) {
    Open();
    CMangaControl& control = *AM()->Control();
    const TBpp32 red{0, 0, 200, 255}, blue{180, 0, 0, 255};
    control.SetColor(red);
    control.SetColorBG(blue);
    form->show();
    EXPECT_EQ(form->Model().fg, red);
    EXPECT_EQ(form->Model().bg, blue);
    form->ButtonSwap->click();
    EXPECT_EQ(form->Model().fg, blue);
    EXPECT_EQ(form->Model().bg, red);
    form->ButtonRandom->click();
    EXPECT_NE(form->Model().fg, blue);
    EXPECT_EQ(control.Color(), red);
    EXPECT_EQ(control.ColorBG(), blue);
    form->hide();
    form->show();
    EXPECT_EQ(form->Model().fg, red) << "taken again at every showing";
    form->hide();
}

// One OK is two steps, the filter's and the fill's; the first undo gives every byte back, the
// second shows no change. On a 1-bit layer nothing is previewed but OK fills it.
TEST_F(WagaraDialogTest, OkRecordsTheFilterThenTheFillOnEveryDepth) {
    Open();
    for (TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer* layer = type == Layer32bpp ? Page().ActiveLayer() : Add(type);
        if (type != Layer1bpp) PaintStripes(*layer);
        const std::vector<uint32_t> before = Pixels(*layer);
        form->show();
        if (type == Layer1bpp) {
            EXPECT_EQ(ViewFilter().work8.AllocatedRect(), NRECT()) << "no pattern previewed";
            for (int x = 0; x < 128; ++x) EXPECT_EQ(ViewFilter().work1.PixelGet(x, 10).v, 0) << x;
        }
        form->hide();
        ExecuteOk();
        EXPECT_EQ(NewestLabel(), "Fill (Texture)");
        EXPECT_TRUE(Pixels(*layer) != before) << "filled";
        document->UndoRedoAct(0);
        EXPECT_TRUE(Pixels(*layer) == before) << "the first undo restores the layer";
        EXPECT_EQ(NewestLabel(), "Filter (Japanese Pattern)");
        document->UndoRedoAct(0);
        EXPECT_TRUE(Pixels(*layer) == before);
        EXPECT_FALSE(History().CanUndo()) << "two steps";
        ExecuteOk();
        ExecuteOk();
        EXPECT_EQ(UndoSteps(), 4) << "two OKs";
        EXPECT_TRUE(Pixels(*layer) == before);
    }
}

TEST_F(WagaraDialogTest, AHiddenOrLockedLayerRecordsTheFilterOnlyAndKeepsItsPixels) {
    Open();
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    const std::vector<uint32_t> before = Pixels(layer);
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "locked");
        layer.prop.visible = !hidden;
        layer.prop.locked = !hidden;
        ExecuteOk();
        EXPECT_EQ(NewestLabel(), "Filter (Japanese Pattern)");
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_TRUE(Pixels(layer) == before);
    }
}

// With a transparent background the layer keeps its pixels between the motifs, in every depth;
// under the motifs it takes the pattern.
TEST_F(WagaraDialogTest, ATransparentBackgroundKeepsThePixelsBetweenTheMotifs) {
    Open(256, 128);
    form->CheckBoxBG->click();
    CImageTile32 tile;
    ASSERT_TRUE(form->Model().Generate(tile));
    for (TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer* layer = type == Layer32bpp ? Page().ActiveLayer() : Add(type);
        if (type == Layer1bpp)
            for (int y = 0; y < layer->Height(); y += 2)
                for (int x = 0; x < layer->Width(); ++x) layer->img1.PixelSet(x, y, TBpp1{1});
        else
            PaintStripes(*layer);
        const std::vector<uint32_t> before = Pixels(*layer);
        ExecuteOk();
        const std::vector<uint32_t> after = Pixels(*layer);
        int kept = 0, inked = 0;
        for (int y = 0; y < layer->Height(); ++y)
            for (int x = 0; x < layer->Width(); ++x) {
                const TBpp32 texel = tile.PixelGetLoop(x + tile.Width() / 2, y + tile.Height() / 2);
                const size_t i = size_t(y) * layer->Width() + x;
                if (texel.a == 0) {
                    kept += after[i] == before[i];
                    EXPECT_EQ(after[i], before[i]) << x << ", " << y;
                } else if (texel.a == 255) {
                    inked += type == Layer32bpp  ? after[i] == 0xFF000000u
                             : type == Layer8bpp ? after[i] == 255
                                                 : after[i] == 1;
                }
            }
        EXPECT_GT(kept, 1000);
        EXPECT_GT(inked, 1000) << "black motifs";
    }
}

// The preview at full size shows what OK fills; at a reduced zoom it draws from the tile's
// level of the canvas, at the level's scale.
TEST_F(WagaraDialogTest, ThePreviewShowsThePatternAtTheCanvasLevel) {
    Open(600, 400);
    for (TLayerType type : {Layer32bpp, Layer8bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer& layer = type == Layer32bpp ? *Page().ActiveLayer() : *Add(type);
        PaintStripes(layer);
        form->show();
        // The work image as words, at the layer's pixels.
        auto work = [this, &layer](int x, int y) {
            return layer.type == Layer32bpp ? ViewFilter().work32.PixelGet(x, y).Word()
                                            : ViewFilter().work8.PixelGet(x, y).v;
        };
        std::vector<uint32_t> preview;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x) preview.push_back(work(x, y));
        form->hide();
        const std::vector<uint32_t> before = Pixels(layer);
        ExecuteOk();
        EXPECT_TRUE(Pixels(layer) != before);
        EXPECT_TRUE(preview == Pixels(layer)) << "the preview is what OK fills";
    }
    Add(Layer32bpp);

    // A checker board of 64-pixel squares is 16-pixel squares at a quarter; the layer's pixel
    // (0, 0) shows the tile's centre, the corner of a black square.
    Select(11);
    form->TrackBarSize->setValue(64);
    document->Zoom(0.25);
    form->show();
    ASSERT_EQ(ViewFilter().PreviewScale(), 0.25);
    const CImageTile32& work = ViewFilter().work32;
    const TBpp32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(work.PixelGet(x, y), ((x / 16 + y / 16) % 2 ? white : black)) << x << ", " << y;
    form->hide();
}

// A selection of whole cells limits both the preview and the fill to itself.
TEST_F(WagaraDialogTest, ASelectionLimitsPreviewAndFill) {
    Open(600, 400);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    CMangaSelect* select = Page().ActiveSelect();
    for (int row : {0, 1})
        for (int col : {0, 1}) select->m_image.SetFlat(col, row, TBpp8{255});
    select->OnUpdate();
    CImageTile32 before;
    ASSERT_TRUE(before.Copy(layer.img32));
    // Pixels of image that differ from the layer before, inside the selected cells and outside.
    auto changes = [&before](const CImageTile32& image, int* inside, int* outside) {
        *inside = *outside = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                if (image.PixelGet(x, y) != before.PixelGet(x, y))
                    ++(x < 256 && y < 256 ? *inside : *outside);
    };
    int inside = 0, outside = 0;
    form->show();
    changes(ViewFilter().work32, &inside, &outside);
    EXPECT_GT(inside, 10000) << "previewed";
    EXPECT_EQ(outside, 0);
    form->hide();
    ExecuteOk();
    changes(layer.img32, &inside, &outside);
    EXPECT_GT(inside, 10000) << "filled";
    EXPECT_EQ(outside, 0);
}

TEST_F(WagaraDialogTest, ThePreviewLevelIsTheCanvasLevelAtEveryZoomStep) {
    Open();
    for (double zoom : AM()->System()->zoomSteps) {
        document->Zoom(zoom);
        ViewFilter().ShownClientFilter();
        int level = 0;
        double scale = 0;
        EXPECT_TRUE(WagaraPreviewLevel(zoom, &level, &scale)) << zoom;
        EXPECT_EQ(scale, ViewFilter().PreviewScale()) << zoom;
    }
}

void WritePam(const std::filesystem::path& path, const CImageTile32& tile) {
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << tile.Width() << "\nHEIGHT " << tile.Height()
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x) {
            const TBpp32 p = tile.PixelGet(x, y);
            out.put(char(p.r)).put(char(p.g)).put(char(p.b)).put(char(p.a));
        }
}

// Over a layer of four by four tiles, an opaque pattern is ImageMagick's tiling of the tile
// rolled by half a tile: layer pixel (0, 0) shows texel (half W, half H).
TEST_F(WagaraDialogTest, AnOpaquePatternIsImageMagicksTilingOfTheTileRolledByHalf) {
    const test::TempFolder folder;
    const struct { int type, size; } cases[] = {{0, 32}, {6, 65}, {4, 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE("pattern " + std::to_string(c.type) + " size " + std::to_string(c.size));
        WagaraModel model;
        model.type = c.type;
        model.size = c.size;
        CImageTile32 tile;
        ASSERT_TRUE(model.Generate(tile));
        const int w = tile.Width(), h = tile.Height();
        form.reset();
        Open(4 * w, 4 * h);
        Select(c.type);
        form->TrackBarSize->setValue(c.size);
        ExecuteOk();
        const CMangaLayer& layer = *Page().ActiveLayer();
        ASSERT_EQ(layer.Width(), 4 * w);

        WritePam(folder / "tile.pam", tile);
        const std::string rolled = (folder / "rolled.pam").string(), raw = (folder / "layer.rgba").string();
        test::RunCommand("convert '" + (folder / "tile.pam").string() + "' -roll -" + std::to_string(w / 2) +
                         "-" + std::to_string(h / 2) + " '" + rolled + "' && convert -size " +
                         std::to_string(4 * w) + "x" + std::to_string(4 * h) + " 'tile:" + rolled +
                         "' -depth 8 'RGBA:" + raw + "'");
        const std::vector<unsigned char> expected = test::ReadBytes(raw);
        ASSERT_EQ(expected.size(), size_t(16) * w * h * 4);
        int differing = 0;
        for (int y = 0; y < 4 * h; ++y)
            for (int x = 0; x < 4 * w; ++x) {
                const TBpp32 p = layer.img32.PixelGet(x, y);
                const unsigned char* e = &expected[(size_t(y) * 4 * w + x) * 4];
                differing += p.r != e[0] || p.g != e[1] || p.b != e[2] || p.a != e[3];
            }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace kiln
