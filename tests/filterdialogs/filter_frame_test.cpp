// The frame every filter dialog runs in: the execute road, the filter of the active layer as one
// undo step, and the preview on the view's work images.
#include "app/filterdialogs/filter_frame.h"

#include "core/filters/filter_info.h"
#include "filter_dialog_fixture.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// A dialog that answers as the test says and notes what it is asked to run.
class CScriptedDialog : public CFilterDialog {
public:
    bool ShowModal() override {
        ++shown;
        previewShownWhileUp = document && document->ViewFilter().Shown();
        return answerOk;
    }
    std::string UndoLabel() const override { return "Filter (Test)"; }
    std::wstring TimingName() const override { return L"Test"; }
    bool Supports(TLayerType type) const override { return type == Layer32bpp || type == Layer8bpp; }
    void Run(const CFilterInfo& info, CImageTile32& image, double scale) override {
        Note(info, image, scale);
    }
    void Run(const CFilterInfo& info, CImageTile8& image, double scale) override { Note(info, image, scale); }

    CDocument* document = nullptr;
    bool answerOk = true;
    int shown = 0;
    int runs = 0;
    bool previewShownWhileUp = false;
    double lastScale = 0;
    NRECT lastRect;
    bool lastMasked = false;
    const void* lastImage = nullptr;

private:
    template <class Tile> void Note(const CFilterInfo& info, Tile& image, double scale) {
        ++runs;
        lastScale = scale;
        lastRect = info.rect;
        lastMasked = info.mask != nullptr;
        lastImage = &image;
    }
};

class FilterFrameTest : public FilterDialogFixture {
protected:
    void OpenDocument(int width = 600, int height = 400) {
        FilterDialogFixture::OpenDocument(width, height);
        dialog.document = &Doc();
    }
    CScriptedDialog dialog;
};

TEST_F(FilterFrameTest, OkFiltersTheLayerAndBothAnswersEndThePreview) {
    OpenDocument();
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        dialog.answerOk = ok;
        dialog.runs = 0;
        host.updates.clear();
        document->repaints = 0;
        FilterExecute(Target(), dialog);
        EXPECT_TRUE(dialog.previewShownWhileUp);
        EXPECT_EQ(dialog.runs, ok ? 1 : 0);
        EXPECT_EQ(dialog.lastImage, &Page().ActiveLayer()->img32);
        EXPECT_EQ(host.updates, ok ? std::vector<int>{0x21} : std::vector<int>{});
        EXPECT_FALSE(ViewFilter().Shown());
        EXPECT_EQ(ViewFilter().Size(), 0u) << "work images emptied";
        EXPECT_EQ(document->repaints, 1);
    }
    EXPECT_EQ(NewestLabel(), "Filter (Test)");
    EXPECT_EQ(LogLines(L"Test 32: "), 1);
}

TEST_F(FilterFrameTest, LayersTheFilterDoesNotTakeKeepTheirPixelsAndHistory) {
    OpenDocument();
    for (TLayerType type : {LayerVector, LayerText, LayerFolder, Layer1bpp}) {
        SCOPED_TRACE(int(type));
        CMangaLayer* layer = Add(type);
        ASSERT_NE(layer, nullptr);
        if (type == Layer1bpp) layer->img1.PixelSet(5, 5, TBpp1{1});
        const uint64_t revision = History().m_revision;
        const bool couldUndo = History().CanUndo();
        FilterApply(Target(), dialog);
        EXPECT_EQ(dialog.runs, 0);
        EXPECT_EQ(History().m_revision, revision);
        EXPECT_EQ(History().CanUndo(), couldUndo);
        if (type == Layer1bpp) {
            EXPECT_EQ(layer->img1.PixelGet(5, 5).v, 1);
        }
    }
    // An 8-bit layer is the dialog's: its own image, its own timing line.
    Add(Layer8bpp);
    FilterApply(Target(), dialog);
    EXPECT_EQ(dialog.lastImage, &Page().ActiveLayer()->img8);
    EXPECT_EQ(LogLines(L"Test 8: "), 1);
}

// The preview filters the work image of the layer's depth, its lengths scaled to the level the
// view shows; every preview writes one timing line.
TEST_F(FilterFrameTest, ThePreviewScalesLengthsToTheShownLevel) {
    OpenDocument(2000, 1600);
    struct Case {
        double zoom;
        double scale;
    } const cases[] = {{1.0, 1.0}, {0.6, 1.0}, {0.5, 0.5}, {0.3, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        document->View().SetZoom(c.zoom);
        document->UpdateView();
        FilterPreview(Target(), dialog, true);
        EXPECT_EQ(dialog.lastImage, &ViewFilter().work32);
        EXPECT_DOUBLE_EQ(dialog.lastScale, c.scale);
    }
    EXPECT_EQ(LogLines(L"[Filter Preview] Work: "), 4);
    const int runs = dialog.runs;
    FilterPreview(Target(), dialog, false);
    EXPECT_EQ(dialog.runs, runs) << "an unticked box shows the work image unfiltered";
}

// A selection of whole cells, held flat, governs the preview as it governs the filter.
TEST_F(FilterFrameTest, AFlatSelectionGovernsThePreviewLikeTheFilter) {
    OpenDocument();
    CMangaSelect* select = Page().ActiveSelect();
    for (int row : {0, 1})
        for (int col : {0, 1}) select->m_image.SetFlat(col, row, TBpp8{255});
    select->OnUpdate();
    FilterPreview(Target(), dialog, true);
    EXPECT_TRUE(dialog.lastMasked);
    EXPECT_EQ(dialog.lastRect.x, 0);
    EXPECT_EQ(dialog.lastRect.y, 0);
    FilterApply(Target(), dialog);
    EXPECT_TRUE(dialog.lastMasked);
    EXPECT_EQ(dialog.lastRect, NRECT(0, 0, 256, 256));
}

} // namespace
} // namespace kiln
