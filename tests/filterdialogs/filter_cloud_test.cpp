// Filter > Draw > Cloud and Sand on a real document window: the question before a large range,
// the colours, the selection, the layers it leaves alone, canvas input locked while it runs, and
// one undo step that gives every byte back.
#include "app/filterdialogs/filter_cloud.h"

#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/marlet_manager.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_event_lock.h"
#include "filter_dialog_fixture.h"
#include "mainwindow/answering_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kiln {
namespace {

// Every report gets through (the tick moves on 200 ms a reading), and each notes whether
// canvas input was locked then.
class CLockWatchingProgress : public CProgressWindow {
public:
    void Initialize() override {}
    void SetCancelEnabled(bool) override {}
    void Show() override {}
    void Hide() override {}
    bool Visible() const override { return false; }
    void ProcessMessages() override {}
    bool Report(const CProgressCallbackInfo&) override {
        ++reports;
        unlockedReports += !EventLocked();
        return true;
    }
    int reports = 0;
    int unlockedReports = 0;
};

uint32_t g_cloudTick = 0;
uint32_t SteppedCloudTick() {
    return g_cloudTick += 200;
}

class CloudCommandTest : public FilterDialogFixture {
protected:
    CloudCommandTest() {
        NSetSystemServices(&services);
        NSetTickSource(SteppedCloudTick);
        SetProgressWindow(&progress);
    }
    ~CloudCommandTest() override {
        SetProgressWindow(nullptr);
        NSetTickSource(nullptr);
        NSetSystemServices(nullptr);
    }
    CMangaControl& Control() { return *AM()->Control(); }
    // The layer's pixels as words, whatever its depth.
    static std::vector<uint32_t> CloudWords(const CMangaLayer& layer) {
        std::vector<uint32_t> words;
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x)
                words.push_back(layer.type == Layer32bpp  ? layer.img32.PixelGet(x, y).Word()
                                : layer.type == Layer8bpp ? layer.img8.PixelGet(x, y).v
                                                          : layer.img1.PixelGet(x, y).v);
        return words;
    }

    CAnsweringServices services;
    CLockWatchingProgress progress;
};

TEST(CloudLargeRangeQuestion, FromTwoMegapixelsByTwo) {
    SetSLocale(kLanguageEnglish);
    EXPECT_EQ(CloudLargeRangeQuestion(2048, 2048),
              L"Proceed to apply in a large range?\n\n2048 * 2048 pixel");
    EXPECT_EQ(CloudLargeRangeQuestion(4096, 1024),
              L"Proceed to apply in a large range?\n\n4096 * 1024 pixel");
    EXPECT_EQ(CloudLargeRangeQuestion(2048, 2047), L"");
    EXPECT_EQ(CloudLargeRangeQuestion(1, 1), L"");
}

// Both kinds fill the layer between the background and the foreground colour as one step
// "Filter (Cloud)" that undoes to every byte, with canvas input locked while they run.
TEST_F(CloudCommandTest, CloudAndSandAreOneUndoStepBetweenTheColours) {
    OpenDocument(300, 200);
    Control().SetColor(TBpp32{0, 0, 200, 255});
    Control().SetColorBG(TBpp32{250, 250, 250, 255});
    for (const int kind : {CloudKindCloud, CloudKindSand})
        for (const TLayerType type : {Layer32bpp, Layer8bpp}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " type " << int(type));
            CMangaLayer& layer = *Add(type);
            const std::vector<uint32_t> before = CloudWords(layer);
            const bool couldUndo = History().CanUndo();
            progress.reports = progress.unlockedReports = 0;
            FilterCloudExecute(Doc(), *AM()->Control(), kind);
            EXPECT_EQ(NewestLabel(), "Filter (Cloud)");
            EXPECT_GT(progress.reports, 0);
            EXPECT_EQ(progress.unlockedReports, 0);
            EXPECT_FALSE(EventLocked());
            const std::vector<uint32_t> after = CloudWords(layer);
            const uint32_t back = type == Layer32bpp ? Control().ColorBG().Word() : Control().ColorBG8().v;
            const uint32_t fore = type == Layer32bpp ? Control().Color().Word() : Control().Color8().v;
            EXPECT_NE(std::find(after.begin(), after.end(), back), after.end());
            EXPECT_NE(std::find(after.begin(), after.end(), fore), after.end());
            document->UndoRedoAct(0);
            EXPECT_EQ(History().CanUndo(), couldUndo) << "one record";
            EXPECT_TRUE(CloudWords(layer) == before) << "every byte back";
        }
    EXPECT_TRUE(services.messages.empty());
}

// Where the mask is 0 pixels keep their colour; the record covers the selection's cells.
TEST_F(CloudCommandTest, TheSelectionLimitsTheNoise) {
    OpenDocument(400, 300);
    CMangaLayer& layer = *Page().ActiveLayer();
    PaintStripes(layer);
    CMangaSelect* select = Page().ActiveSelect();
    for (int y = 20; y < 90; ++y)
        for (int x = 140; x < 300; ++x) select->m_image.PixelSet(x, y, TBpp8{255});
    select->OnUpdate();
    const std::vector<uint32_t> before = CloudWords(layer);
    FilterCloudExecute(Doc(), *AM()->Control(), CloudKindCloud);
    int insideChanged = 0, outsideChanged = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool changed = layer.img32.PixelGet(x, y).Word() != before[size_t(y) * 400 + size_t(x)];
            const bool inside = x >= 140 && x < 300 && y >= 20 && y < 90;
            (inside ? insideChanged : outsideChanged) += changed;
        }
    EXPECT_GT(insideChanged, 160 * 70 / 2);
    EXPECT_EQ(outsideChanged, 0);
    document->UndoRedoAct(0);
    EXPECT_TRUE(CloudWords(layer) == before);
}

// 1-bit, vector and folder layers stay as they were with no record; the question comes first,
// and Cancel ends the command before anything changes.
TEST_F(CloudCommandTest, OtherLayersAndACancelledLargeRangeChangeNothing) {
    OpenDocument(200, 100);
    for (const TLayerType type : {Layer1bpp, LayerVector, LayerFolder}) {
        CMangaLayer& layer = *Add(type);
        const std::vector<uint32_t> before = CloudWords(layer);
        const std::string newest = NewestLabel();
        FilterCloudExecute(Doc(), *AM()->Control(), CloudKindSand);
        EXPECT_EQ(NewestLabel(), newest) << int(type);
        EXPECT_TRUE(CloudWords(layer) == before) << int(type);
    }
    EXPECT_TRUE(services.messages.empty());

    document.reset();
    host.active = nullptr;
    OpenDocument(2048, 2048);
    Add(Layer1bpp);
    services.answer = DA_Cancel;
    FilterCloudExecute(Doc(), *AM()->Control(), CloudKindCloud);
    ASSERT_EQ(services.messages.size(), 1u) << "asked before the layer type is looked at";
    EXPECT_EQ(services.messages[0], L"Proceed to apply in a large range?\n\n2048 * 2048 pixel");
    Page().SetActive(0);
    const CImageTile32& base = Page().ActiveLayer()->img32;
    const NRECT drawn = base.AllocatedRect();
    const TBpp32 corner = base.PixelGet(0, 0);
    const std::string newest = NewestLabel();
    FilterCloudExecute(Doc(), *AM()->Control(), CloudKindCloud);
    EXPECT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(NewestLabel(), newest) << "cancelled: no record";
    EXPECT_EQ(base.AllocatedRect(), drawn) << "nothing drawn";
    EXPECT_EQ(base.PixelGet(0, 0), corner);
}

} // namespace
} // namespace kiln
