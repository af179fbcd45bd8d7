// The Gaussian blur dialog over a real document window: its slider scale and labels, the
// debounced preview on a stepped clock, and OK as one undo step under progress that can stop it.
#include "app/filterdialogs/filter_gauss_dialog.h"

#include "app/filterdialogs/radius_text.h"
#include "core/base/tick.h"
#include "core/control/progress_hooks.h"
#include "core/filters/gauss_blur.h"
#include "filter_dialog_fixture.h"
#include "filter_memory_failure.h"
#include "view/page_paint.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {
namespace {

TEST(RadiusText, OneDecimalBelowTenTheIntegerPartAbove) {
    const struct {
        double radius;
        const wchar_t* text;
    } cases[] = {{0.5, L"0.5"}, {0.975, L"1.0"}, {7.625, L"7.6"},
                 {10.0, L"10"}, {12.9, L"12"},   {300.0, L"300"}};
    for (const auto& c : cases) EXPECT_EQ(RadiusText(c.radius), c.text) << c.radius;
}

class GaussDialogTest : public FilterDialogFixture {
protected:
    GaussDialogTest() {
        OpenDocument();
        form = std::make_unique<TFormFilterGauss>(Doc(), host);
        form->SetClock([this] { return now; });
    }
    ~GaussDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    // Timer ticks 100 ms apart for so many milliseconds.
    void Rest(int ms) {
        for (int t = 0; t < ms; t += 100) {
            now += 100;
            form->TimerUpdateTimer();
        }
    }
    // The dialog shown and left at position, previewed there, then closed.
    void PreviewAt(int position) {
        form->show();
        form->TrackBarRadius->setValue(position);
        Rest(700);
        form->hide();
    }
    // Filter > Blur > Gaussian Blur, answered with OK.
    void ExecuteOk() {
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterGaussExecute(Doc(), host, nullptr);
    }

    uint32_t now = 1000000;
    std::unique_ptr<TFormFilterGauss> form;
};

TEST_F(GaussDialogTest, StartsAtAboutOnePixel) {
    EXPECT_EQ(form->TrackBarRadius->value(), 4);
    EXPECT_NEAR(form->Value(), 0.975, 1e-12);
    EXPECT_EQ(form->LabelPixel->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(form->CheckBoxPreview->isChecked());
}

// The form is kept across runs for its radius; each run blurs the document that run hands it.
TEST_F(GaussDialogTest, TheKeptFormKeepsItsRadiusAndBlursTheDocumentItIsHanded) {
    PreviewAt(40);
    const std::unique_ptr<TRepaintCountingChild> first = std::move(document);
    OpenDocument();
    PaintStripes(*Page().ActiveLayer());
    ExecuteOk();
    EXPECT_EQ(form->TrackBarRadius->value(), 40);
    EXPECT_EQ(NewestLabel(), "Filter (Gauss)");
    EXPECT_FALSE(first->Document().History().CanUndo());
}

TEST_F(GaussDialogTest, TheRadiusTakesTheKeysWhenTheDialogOpens) {
    QWidget* focused = nullptr;
    int stepped = 0;
    QTimer::singleShot(0, form.get(), [&] {
        focused = form->focusWidget();
        QTest::keyClick(form->TrackBarRadius, Qt::Key_PageUp);
        stepped = form->TrackBarRadius->value();
        form->BitBtnCancel->click();
    });
    FilterGaussExecute(Doc(), host, nullptr);
    EXPECT_EQ(focused, form->TrackBarRadius);
    EXPECT_EQ(stepped, 4 + form->TrackBarRadius->pageStep());
}

TEST_F(GaussDialogTest, ThePreviewWaitsForTheSliderToRest) {
    form->show();
    EXPECT_EQ(Previews(), 1) << "shown: previewed at once";
    // A drag: a step every 100 ms with a timer tick after each.
    for (int position = 10; position <= 60; position += 10) {
        now += 100;
        form->TrackBarRadius->setValue(position);
        form->TimerUpdateTimer();
    }
    EXPECT_EQ(Previews(), 1) << "a drag never computes";
    Rest(500);
    EXPECT_EQ(Previews(), 1) << "500 ms of rest is not yet more than 500";
    Rest(100);
    EXPECT_EQ(Previews(), 2);
    EXPECT_EQ(form->LabelPixel->text(), QStringLiteral("7.6"));
    Rest(1000);
    EXPECT_EQ(Previews(), 2) << "the same position once";
    form->TrackBarRadius->setValue(50);
    now += 100;
    form->TrackBarRadius->setValue(60);
    Rest(1000);
    EXPECT_EQ(Previews(), 2) << "back where it was previewed";

    // Moved and closed before the rest: the next showing is back at the previewed position.
    form->TrackBarRadius->setValue(120);
    form->hide();
    form->show();
    EXPECT_EQ(form->TrackBarRadius->value(), 60);
    EXPECT_EQ(Previews(), 3);
    form->hide();
}

TEST_F(GaussDialogTest, AnUntickedBoxShowsTheUnfilteredWorkImage) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    PreviewAt(80);
    form->show();
    CImageTile32& work = ViewFilter().work32;
    EXPECT_NE(work.PixelGet(6, 50), layer.img32.PixelGet(6, 50)) << "previewed blurred";
    form->CheckBoxPreview->click();
    EXPECT_EQ(work.PixelGet(6, 50), layer.img32.PixelGet(6, 50));
    EXPECT_EQ(work.PixelGet(5, 50), layer.img32.PixelGet(5, 50));
    form->CheckBoxPreview->click();
    EXPECT_NE(work.PixelGet(6, 50), layer.img32.PixelGet(6, 50)) << "ticked again: blurred at once";
    form->hide();
}

// OK blurs a 32- or an 8-bit layer as one undo step, and undo gives every byte back.
TEST_F(GaussDialogTest, OkIsOneUndoStepThatGivesTheLayerBack) {
    PreviewAt(100);
    for (TLayerType type : {Layer32bpp, Layer8bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer* layer = type == Layer32bpp ? Page().ActiveLayer() : Add(Layer8bpp);
        PaintStripes(*layer);
        // The layer's pixels as words, whatever its depth.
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
        EXPECT_EQ(NewestLabel(), "Filter (Gauss)");
        EXPECT_TRUE(pixels() != before);
        document->UndoRedoAct(0);
        EXPECT_EQ(History().CanUndo(), couldUndo) << "one record";
        EXPECT_TRUE(pixels() == before) << "every byte back";
    }
    EXPECT_EQ(LogLines(L"Gauss 32: "), 1);
    EXPECT_EQ(LogLines(L"Gauss 8: "), 1);
}

// A selection of whole cells held flat limits both the preview and the blur to itself.
TEST_F(GaussDialogTest, AFlatSelectionLimitsPreviewAndBlur) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    CMangaSelect* select = Page().ActiveSelect();
    for (int row : {0, 1})
        for (int col : {0, 1}) select->m_image.SetFlat(col, row, TBpp8{255});
    select->OnUpdate();
    CImageTile32 before;
    ASSERT_TRUE(before.Copy(layer.img32));
    PreviewAt(80);
    form->show();
    const CImageTile32& work = ViewFilter().work32;
    EXPECT_NE(work.PixelGet(6, 100), before.PixelGet(6, 100)) << "inside";
    for (int x : {256, 258, 300}) EXPECT_EQ(work.PixelGet(x, 100), before.PixelGet(x, 100)) << x;
    EXPECT_EQ(work.PixelGet(6, 256), before.PixelGet(6, 256));
    form->hide();
    ExecuteOk();
    EXPECT_NE(layer.img32.PixelGet(6, 100), before.PixelGet(6, 100)) << "inside";
    int outsideChanged = 0;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            outsideChanged += (x >= 256 || y >= 256) && layer.img32.PixelGet(x, y) != before.PixelGet(x, y);
    EXPECT_EQ(outsideChanged, 0);
}

// At 100 % the preview shows inside the window the bytes OK then writes there: scrolled into the
// middle of the page, where the blur reads pixels beyond every edge of the window, on the exact
// and the box path, with and without a selection across the window's edge; previewed twice at
// one place, so the second restores only what the first changed.
TEST_F(GaussDialogTest, ThePreviewShowsWhatOkWritesInTheWindow) {
    OpenDocumentFor<TFormFilterGauss>(1500, 1200);
    document->View().SetViewAt(400.0, 350.0, 0, 0);
    document->UpdateView();
    CMangaLayer& layer = *Page().ActiveLayer();
    // Blots of ink in both directions, of several colours and alphas.
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            if ((x / 9 + y / 7) % 3 == 0)
                layer.img32.PixelSet(x, y, TBpp32{uint8_t(x), uint8_t(y), 160, uint8_t(x % 5 ? 255 : 90)});
    layer.OnUpdate();
    const NRECT shown = document->View().ShownClient();
    ASSERT_GT(shown.x, 300);
    ASSERT_GT(shown.y, 300);
    ASSERT_LT(shown.Right(), 1500 - 300);
    ASSERT_LT(shown.Bottom(), 1200 - 300);
    CImageTile32 original;
    ASSERT_TRUE(original.Copy(layer.img32));
    struct Case {
        int position;
        bool selected;
    } const cases[] = {{30, false}, {80, false}, {80, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + (c.selected ? " selected" : ""));
        ASSERT_TRUE(layer.img32.Copy(original));
        layer.OnUpdate();
        if (c.selected) test::SelectRect(Page(), NRECT(shown.x + 40, shown.y - 100, 200, 300));
        PreviewAt(c.position);
        form->show();
        form->UpdateChild();
        CImageTile32 previewed;
        ASSERT_TRUE(previewed.Copy(ViewFilter().work32));
        form->hide();
        ExecuteOk();
        int differing = 0, changed = 0;
        for (int y = shown.y; y < shown.Bottom(); ++y)
            for (int x = shown.x; x < shown.Right(); ++x) {
                differing += previewed.PixelGet(x, y) != layer.img32.PixelGet(x, y);
                changed += original.PixelGet(x, y) != layer.img32.PixelGet(x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(changed, shown.width * shown.height / 20) << "blurred";
        document->UndoRedoAct(0);
        test::SelectRect(Page(), NRECT());
    }
}

// A progress window that notes what it is told and answers Cancel from its first report on when
// told to.
class CGaussNotingProgress : public CProgressWindow {
public:
    void Initialize() override { percents.clear(); }
    void SetCancelEnabled(bool enabled) override { cancelEnabled = enabled; }
    void Show() override {}
    void Hide() override {}
    bool Visible() const override { return false; }
    void ProcessMessages() override {}
    bool Report(const CProgressCallbackInfo& info) override {
        percents.push_back(info.percent);
        return !cancel;
    }

    bool cancel = false;
    bool cancelEnabled = false;
    std::vector<double> percents;
};

// A clock a second further at every read: the progress throttle lets every report through.
uint32_t g_gaussDialogTick = 0;
uint32_t GaussDialogClock() {
    return g_gaussDialogTick += 1000;
}

class GaussDialogProgressTest : public GaussDialogTest {
protected:
    GaussDialogProgressTest() {
        previous = ProgressWindow();
        SetProgressWindow(&progress);
        NSetTickSource(&GaussDialogClock);
        services = SystemServices();
        NSetSystemServices(&messages);
    }
    ~GaussDialogProgressTest() override {
        NSetSystemServices(services);
        NSetTickSource(nullptr);
        SetProgressWindow(previous);
    }

    CGaussNotingProgress progress;
    CProgressWindow* previous = nullptr;
    CSystemServices* services = nullptr;
    CNotedMessages messages;
};

// OK's blur reports progress that moves to the end with Cancel offered, and writes the bytes of
// the blur on one thread; Cancel at the first report leaves every byte of the layer and the
// history as they were, without a word. Exact kernel and box passes, colour and density.
TEST_F(GaussDialogProgressTest, OkShowsProgressAndCancelLeavesLayerAndHistory) {
    for (TLayerType type : {Layer32bpp, Layer8bpp}) {
        CMangaLayer* layer = type == Layer32bpp ? Page().ActiveLayer() : Add(Layer8bpp);
        PaintStripes(*layer);
        for (int y = 0; y < layer->Height(); y += 3) {
            if (type == Layer32bpp)
                layer->img32.PixelSet(y % 577, y, TBpp32{250, 20, 90, 128});
            else
                layer->img8.PixelSet(y % 577, y, TBpp8{33});
        }
        layer->OnUpdate();
        const std::vector<uint32_t> before = LayerWords(*layer);
        for (int position : {30, 100}) {
            SCOPED_TRACE(std::to_string(position) + (type == Layer8bpp ? " density" : " colour"));
            PreviewAt(position);

            progress.cancel = true;
            const uint64_t revision = History().m_revision;
            const std::string newest = NewestLabel();
            ExecuteOk();
            EXPECT_TRUE(progress.cancelEnabled);
            EXPECT_EQ(progress.percents.size(), 1u);
            EXPECT_TRUE(LayerWords(*layer) == before) << "cancelled: the layer as it was";
            EXPECT_EQ(History().m_revision, revision) << "cancelled: no record";
            EXPECT_EQ(NewestLabel(), newest);
            EXPECT_TRUE(messages.texts.empty());

            progress.cancel = false;
            ExecuteOk();
            ASSERT_GT(progress.percents.size(), 1u);
            for (size_t i = 1; i < progress.percents.size(); ++i)
                EXPECT_GT(progress.percents[i], progress.percents[i - 1]);
            EXPECT_DOUBLE_EQ(progress.percents.back(), 100.0);
            EXPECT_EQ(NewestLabel(), "Filter (Gauss)");
            const std::vector<uint32_t> blurred = LayerWords(*layer);
            document->UndoRedoAct(0);
            ASSERT_TRUE(LayerWords(*layer) == before);
            // The same blur on one thread, in place, as the layer's own pixels, then taken back.
            CFilterInfo info;
            info.rect = NRECT(0, 0, layer->Width(), layer->Height());
            CImageTile32 saved32;
            CImageTile8 saved8;
            ASSERT_TRUE(saved32.Copy(layer->img32) && saved8.Copy(layer->img8));
            GaussBlurBox(&info, &layer->img32, form->Value());
            GaussBlurBox(&info, &layer->img8, form->Value());
            EXPECT_TRUE(LayerWords(*layer) == blurred) << "the bytes of the blur on one thread";
            ASSERT_TRUE(layer->img32.Copy(saved32) && layer->img8.Copy(saved8));
        }
    }
}

// Every allocation failing in turn (the preview's, the blur's, the undo record's): the layer ends
// blurred or exactly as it was, and as it was it has no record; a blur that could not be made
// says so.
TEST_F(GaussDialogTest, AFailedAllocationBlursWholeOrNotAtAll) {
    OpenDocumentFor<TFormFilterGauss>(260, 200);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    PreviewAt(100);
    const std::vector<uint32_t> before = LayerWords(layer);
    ExecuteOk();
    const std::vector<uint32_t> done = LayerWords(layer);
    ASSERT_TRUE(done != before);
    document->UndoRedoAct(0);
    CSystemServices* services = SystemServices();
    CNotedMessages messages;
    NSetSystemServices(&messages);
    for (int after = 0;; ++after) {
        const TUndoData* top = History().NextUndo();
        const CAllocationWatch watch;
        NImageMallocFailNext(1, after);
        ExecuteOk();
        NImageMallocFailNext(0);
        const bool recorded = History().NextUndo() != top;
        const std::vector<uint32_t> now = LayerWords(layer);
        EXPECT_TRUE(now == done || now == before) << after;
        if (now == before) {
            EXPECT_FALSE(recorded) << after;
        }
        if (recorded) document->UndoRedoAct(0);
        if (!watch.Failed()) break;
    }
    NSetSystemServices(services);
    EXPECT_FALSE(messages.texts.empty()) << "the blur's own work images were among the failures";
}

} // namespace
} // namespace kiln
