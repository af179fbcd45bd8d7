// The chromatic aberration dialog over a real document window: the preview waits for the
// sliders to rest, reads the mipmap level of the zoom with its shifts scaled, OK splits the
// layer from the page's copy as one undo step, and two zero shifts record nothing.
#include "app/filterdialogs/filter_chromatic_dialog.h"

#include "core/filters/chromatic_aberration.h"
#include "filter_dialog_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiln {
namespace {

// Colour that differs from pixel to pixel, so a shifted sample shows.
void PaintAberrationLayer(CMangaLayer& layer) {
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            layer.img32.PixelSet(x, y, TBpp32{uint8_t(x * 3), uint8_t(y), uint8_t(x * 7 + y), 255});
    layer.OnUpdate();
}

class ChromaticDialogTest : public FilterDialogFixture {
protected:
    ChromaticDialogTest() {
        OpenDocument(400, 300);
        form = std::make_unique<TFormFilterChromaticAbe>(Doc(), host);
        form->SetClock([this] { return now; });
    }
    ~ChromaticDialogTest() override { form.reset(); }

    int Previews() const { return LogLines(L"[Filter Preview] Work: "); }
    void Rest(int ms) {
        for (int t = 0; t < ms; t += 100) {
            now += 100;
            form->TimerUpdateTimer();
        }
    }
    void ExecuteOk() {
        QTimer::singleShot(0, form.get(), [this] { form->BitBtnOk->click(); });
        FilterChromaticAbeExecute(Doc(), host, nullptr);
    }
    // The layer filtered aside from a copy of itself.
    static std::vector<uint32_t> Expected(const CImageTile32& layer, int dx, int dy) {
        CImageTile32 source, image;
        source.Copy(layer);
        image.Copy(layer);
        CFilterInfo info;
        info.rect = NRECT(0, 0, layer.Width(), layer.Height());
        FilterChromaticAberration(info, image, source, dx, dy);
        return Words(image);
    }
    static std::vector<uint32_t> Words(const CImageTile32& image) {
        std::vector<uint32_t> words;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) words.push_back(image.PixelGet(x, y).Word());
        return words;
    }

    uint32_t now = 1000000;
    std::unique_ptr<TFormFilterChromaticAbe> form;
};

TEST_F(ChromaticDialogTest, ThePreviewWaitsForBothSlidersToRest) {
    EXPECT_EQ(form->ValueX(), 5);
    EXPECT_EQ(form->ValueY(), 0);
    form->show();
    EXPECT_EQ(Previews(), 1) << "shown: previewed at once";
    form->TrackBarValueX->setValue(9);
    Rest(500);
    EXPECT_EQ(Previews(), 1) << "500 ms of rest is not yet more than 500";
    EXPECT_EQ(form->LabelPixelX->text(), QStringLiteral("9 px"));
    Rest(100);
    EXPECT_EQ(Previews(), 2);
    form->TrackBarValueY->setValue(-7);
    Rest(600);
    EXPECT_EQ(Previews(), 3) << "the vertical shift counts as well";
    Rest(1000);
    EXPECT_EQ(Previews(), 3);
    // Moved and closed before the rest: the next showing is back at the shifts previewed.
    form->TrackBarValueX->setValue(30);
    form->TrackBarValueY->setValue(30);
    form->hide();
    form->show();
    EXPECT_EQ(form->ValueX(), 9);
    EXPECT_EQ(form->ValueY(), -7);
    form->hide();
}

// At zoom 0.25 the preview splits the level-2 image with shifts of a quarter, truncated: 3
// previews as nothing, 8 as 2.
TEST_F(ChromaticDialogTest, APreviewAtAQuarterReadsLevelTwo) {
    document->Zoom(0.25);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintAberrationLayer(layer);
    const CImageTile32* level2 = layer.mip32.m_level[2];
    ASSERT_NE(level2, nullptr);
    for (const auto& [shift, scaled] : {std::pair{3, 0}, std::pair{8, 2}}) {
        SCOPED_TRACE(shift);
        form->TrackBarValueX->setValue(shift);
        form->UpdateChild();
        const CImageTile32& work = ViewFilter().work32;
        ASSERT_EQ(work.Width(), level2->Width());
        const std::vector<uint32_t> want = Expected(*level2, scaled, 0);
        for (int y = 5; y < 60; y += 9)
            for (int x = 5; x < 90; x += 7)
                EXPECT_EQ(work.PixelGet(x, y).Word(), want[size_t(y) * level2->Width() + x])
                    << x << ", " << y;
    }
}

// OK splits the layer as if from an untouched copy, whatever the worker order; undo gives it
// back, and a second run after the undo reads the restored layer, not the filtered one.
TEST_F(ChromaticDialogTest, OkSplitsFromThePagesCopyAsOneStep) {
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintAberrationLayer(layer);
    Page().UpdateCopy();
    const std::vector<uint32_t> before = Words(layer.img32);
    const std::vector<uint32_t> want = Expected(layer.img32, 5, 0);
    const bool couldUndo = History().CanUndo();
    ExecuteOk();
    EXPECT_TRUE(Words(layer.img32) == want);
    EXPECT_EQ(NewestLabel(), "Filter (Chromatic)");
    EXPECT_EQ(LogLines(L"ChromaticAberration 32: "), 1);
    document->UndoRedoAct(0);
    EXPECT_EQ(History().CanUndo(), couldUndo);
    EXPECT_TRUE(Words(layer.img32) == before);
    ExecuteOk();
    EXPECT_TRUE(Words(layer.img32) == want) << "the copy followed the undo";
}

TEST_F(ChromaticDialogTest, ZeroShiftsRecordNothing) {
    PaintAberrationLayer(*Page().ActiveLayer());
    form->show();
    form->TrackBarValueX->setValue(0);
    Rest(700);
    form->hide();
    const TUndoData* newest = History().NextUndo();
    ExecuteOk();
    EXPECT_EQ(History().NextUndo(), newest);
    EXPECT_EQ(LogLines(L"ChromaticAberration "), 0);
}

} // namespace
} // namespace kiln
