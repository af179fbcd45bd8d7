// Image Size and Canvas Size over scripted dialogs on real document windows: the sizes rounded
// and clamped, the resolution box read, the question before a page grows, what each change
// records and that undo gives the page back, and the nine anchors.
#include "app/mainwindow/commands/image_size_commands.h"
#include "canvas_commands_fixture.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_vector.h"
#include "engine/stop_at_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiln {
namespace {

// Dialogs that answer as the test scripts them, noting what they were shown.
class CScriptedSizeDialogs : public CImageSizeDialogs {
public:
    bool AskImageSize(const CMangaEngine& page, double* w, double* h, std::string* dpi) override {
        ++shown;
        EXPECT_EQ(*w, page.width) << "the dialog starts at the page's size";
        *w = width;
        *h = height;
        *dpi = dpiText;
        return ok;
    }
    bool AskCanvasSize(CMangaEngine&, double* w, double* h, int* a, bool* c) override {
        ++shown;
        *w = width;
        *h = height;
        *a = anchor;
        *c = crop;
        return ok;
    }

    bool ok = true;
    double width = 0, height = 0;
    std::string dpiText = "350";
    int anchor = 4;
    bool crop = true;
    int shown = 0;
};

class ImageSizeCommandsTest : public CanvasCommandsFixture {
protected:
    ImageSizeCommandsTest() { commands.SetDialogs(&dialogs); }

    CScriptedSizeDialogs dialogs;
    CImageSizeCommands commands{form.Commands(), form.Drawing().system};
};

TEST(ImageSizeRulesTest, DialogSizesRoundHalfAwayFromZeroWithinThePageLimits) {
    for (const auto& [chosen, pixels] :
         {std::pair{100.5, 101}, std::pair{99.5, 100}, std::pair{99.49, 99}, std::pair{0.4, 1},
          std::pair{-7.0, 1}, std::pair{32760.4, 32760}, std::pair{1e12, 32760}, std::pair{-1e12, 1},
          std::pair{std::nan(""), 1}})
        EXPECT_EQ(DialogPixels(chosen), pixels) << chosen;
    for (const auto& [text, dpi] : {std::pair{"350", 350}, std::pair{"abc", 600}, std::pair{"", 600},
                                    std::pair{"0", 600}, std::pair{"-72", 600}})
        EXPECT_EQ(DialogDpi(text), dpi) << text;
}

TEST_F(ImageSizeCommandsTest, RowsWaitForTheirDialogs) {
    CImageSizeCommands bare{form.Commands(), form.Drawing().system};
    CCommandRegistry registry;
    bare.Register(registry);
    EXPECT_FALSE(registry.Enabled("ActionEditResample"));
    EXPECT_FALSE(registry.Enabled("ActionEditResize"));
    bare.SetDialogs(&dialogs);
    EXPECT_TRUE(registry.Enabled("ActionEditResample"));
    EXPECT_TRUE(registry.Enabled("ActionEditResize"));
}

// 100.5 x 99.5 becomes 101 x 100 under "Resolution" with the resolution "abc" reads as; undo
// gives back the page byte for byte, its resolution too.
TEST_F(ImageSizeCommandsTest, ASizeChangeRecordsResolutionAndScalesThePage) {
    TMDIChild& document = NewPage(Layer8bpp, 300, 200);
    CMangaEngine& page = document.PageRef();
    Ink(*page.LayerAt(0), NRECT(0, 0, 150, 200));
    const test::TPageDump before = test::DumpPage(page);
    dialogs.width = 100.5;
    dialogs.height = 99.5;
    dialogs.dpiText = "abc";
    commands.EditResample();
    EXPECT_TRUE(services.messages.empty()) << "a smaller page asks nothing";
    EXPECT_EQ(page.width, 101);
    EXPECT_EQ(page.height, 100);
    EXPECT_EQ(page.Dpi(), 600);
    EXPECT_EQ(NewestLabel(document.Document().History()), "Resolution");
    const NRECT ink = ContentOnPage(*page.LayerAt(0));
    EXPECT_NEAR(ink.width, 50, 1) << "the left half stays the left half";
    EXPECT_EQ(ink.height, 100);
    document.UndoRedoAct(0);
    EXPECT_EQ(test::DumpPage(page), before);

    dialogs.width = dialogs.height = 0.4;
    commands.EditResample();
    EXPECT_EQ(page.width, 1);
    EXPECT_EQ(page.height, 1);
}

// The question shows the size asked for; Cancel keeps the page. A page whose pixel count does
// not grow is never asked about, even when one side grows.
TEST_F(ImageSizeCommandsTest, AGrowingPageAsksFirst) {
    TMDIChild& document = NewPage(Layer1bpp, 1000, 1000);
    CMangaEngine& page = document.PageRef();
    dialogs.width = dialogs.height = 2000;
    services.answer = DA_Cancel;
    commands.EditResample();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], L"Proceed to expand?\n\n2000 px * 2000 px");
    EXPECT_EQ(page.width, 1000);
    EXPECT_FALSE(document.Document().History().CanUndo());

    services.messages.clear();
    dialogs.height = 400;
    commands.EditResize();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(page.width, 2000);
    EXPECT_EQ(page.height, 400);
    EXPECT_EQ(NewestLabel(document.Document().History()), "Resize");
}

// A new resolution alone records "dpi" and scales nothing; with a text face that is not
// installed it records the whole page as "dpi*". Nothing changed records nothing, yet the page
// counts as edited.
TEST_F(ImageSizeCommandsTest, TheResolutionAloneRecordsDpi) {
    TMDIChild& document = NewPage(Layer8bpp, 300, 200);
    CMangaEngine& page = document.PageRef();
    Ink(*page.LayerAt(0), NRECT(10, 10, 50, 50));
    dialogs.width = 300;
    dialogs.height = 200;
    page.edited = false;
    commands.EditResample();
    EXPECT_FALSE(document.Document().History().CanUndo());
    EXPECT_TRUE(page.edited);

    const test::TPageDump before = test::DumpPage(page);
    dialogs.dpiText = "600";
    commands.EditResample();
    EXPECT_EQ(NewestLabel(document.Document().History()), "dpi");
    EXPECT_EQ(page.Dpi(), 600);
    EXPECT_EQ(page.width, 300);
    EXPECT_EQ(ContentOnPage(*page.LayerAt(0)), NRECT(10, 10, 50, 50));
    document.UndoRedoAct(0);
    EXPECT_EQ(test::DumpPage(page), before);

    int index = 0;
    CMangaLayer* vectors = page.AddLayerVector(&index, false);
    CMangaVector* text = page.AddVector(vectors, 0);
    text->m_prop.m_type = VectorText;
    text->m_text.font = L"No Such Face Tolvex";
    dialogs.dpiText = "1200";
    commands.EditResample();
    EXPECT_EQ(NewestLabel(document.Document().History()), "dpi*");
    EXPECT_EQ(page.Dpi(), 1200);
}

// The new canvas's corner on the old 100 x 100 page, for each anchor, read from where a single
// ink pixel at (50, 50) lands.
TEST_F(ImageSizeCommandsTest, TheCanvasLiesAtItsAnchor) {
    TMDIChild& document = NewPage(Layer8bpp, 100, 100);
    CMangaEngine& page = document.PageRef();
    Ink(*page.LayerAt(0), NRECT(50, 50, 1, 1));
    struct Case {
        int size, anchor, x, y;
    };
    for (const Case c : {Case{51, 0, 0, 0}, Case{51, 1, 25, 0}, Case{51, 2, 49, 0}, Case{51, 3, 0, 25},
                         Case{51, 4, 25, 25}, Case{51, 5, 49, 25}, Case{51, 6, 0, 49}, Case{51, 7, 25, 49},
                         Case{51, 8, 49, 49}, Case{151, 4, -25, -25}}) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.anchor);
        dialogs.width = dialogs.height = c.size;
        dialogs.anchor = c.anchor;
        services.answer = DA_OK;
        commands.EditResize();
        EXPECT_EQ(page.width, c.size);
        EXPECT_EQ(ContentOnPage(*page.LayerAt(0)), NRECT(50 - c.x, 50 - c.y, 1, 1));
        document.UndoRedoAct(0);
        ASSERT_EQ(page.width, 100);
    }
}

// The same size on a page whose layer reaches past the canvas: the crop ticked records "Resize"
// and cuts the layer to the canvas; unticked nothing happens.
TEST_F(ImageSizeCommandsTest, TheSameSizeCropsPixelsOutsideTheCanvasOnlyWhenTicked) {
    TMDIChild& document = NewPage(Layer8bpp, 100, 100);
    CMangaEngine& page = document.PageRef();
    CMangaLayer& layer = *page.LayerAt(0);
    Ink(layer, NRECT(0, 0, 100, 100));
    ASSERT_TRUE(layer.Move(30, 0));
    ASSERT_TRUE(page.HasOutsideCanvasPixel());
    dialogs.width = dialogs.height = 100;
    dialogs.crop = false;
    commands.EditResize();
    EXPECT_FALSE(document.Document().History().CanUndo());
    EXPECT_EQ(ContentOnPage(layer), NRECT(30, 0, 100, 100));

    dialogs.crop = true;
    commands.EditResize();
    EXPECT_EQ(NewestLabel(document.Document().History()), "Resize");
    EXPECT_EQ(ContentOnPage(*page.LayerAt(0)), NRECT(30, 0, 70, 100));
    EXPECT_FALSE(page.HasOutsideCanvasPixel());
}

TEST_F(ImageSizeCommandsTest, CancelChangesNothing) {
    TMDIChild& document = NewPage(Layer8bpp, 100, 100);
    dialogs.ok = false;
    dialogs.width = dialogs.height = 50;
    dialogs.dpiText = "72";
    commands.EditResample();
    commands.EditResize();
    EXPECT_EQ(dialogs.shown, 2);
    EXPECT_EQ(document.PageRef().width, 100);
    EXPECT_EQ(document.PageRef().Dpi(), 350);
    EXPECT_FALSE(document.Document().History().CanUndo());
}

// A progress window that notes what the command asks of it and answers Cancel from its stopAt-th
// report on (never for 0), as the window does once its Cancel was pressed.
class CStoppingProgress : public CProgressWindow {
public:
    void Initialize() override { calls += "Initialize "; }
    void SetCancelEnabled(bool on) override { calls += on ? "Cancellable " : "NoCancel "; }
    void Show() override {}
    void Hide() override { calls += "Hide"; }
    bool Visible() const override { return true; }
    void ProcessMessages() override {}
    bool Report(const CProgressCallbackInfo&) override { return stopAt == 0 || ++reports < stopAt; }

    std::string calls;
    int stopAt = 0, reports = 0;
};

// The progress window installed for as long as it lives.
struct TInstalledProgress {
    explicit TInstalledProgress(CProgressWindow* window) : previous(ProgressWindow()) {
        SetProgressWindow(window);
    }
    ~TInstalledProgress() { SetProgressWindow(previous); }
    TInstalledProgress(const TInstalledProgress&) = delete;
    TInstalledProgress& operator=(const TInstalledProgress&) = delete;
    CProgressWindow* const previous;
};

// Image Size builds the new page aside under a window whose Cancel works until the page is whole:
// stopped, the page, its resolution and the history (the step to redo too) are as they were;
// not stopped, Cancel greys before the record, which keeps the old resolution for undo.
TEST_F(ImageSizeCommandsTest, CancelInTheProgressWindowLeavesPageResolutionAndHistory) {
    CStoppingProgress progress;
    const TInstalledProgress installed(&progress);
    const test::CStopAtReport everyReport(0); // its clock lets every report through
    TMDIChild& document = NewPage(Layer8bpp, 300, 200);
    CMangaEngine& page = document.PageRef();
    Ink(*page.LayerAt(0), NRECT(20, 10, 150, 170));
    dialogs.width = 600;
    dialogs.height = 400;
    dialogs.dpiText = "600";
    services.answer = DA_OK;
    commands.EditResample();
    document.UndoRedoAct(0);
    const test::TPageDump before = test::DumpPage(page);
    const test::THistory history = test::History(document.Document().History());
    ASSERT_TRUE(history.canRedo);
    for (const int stopAt : {1, 2, 5}) {
        SCOPED_TRACE(stopAt);
        progress.calls.clear();
        progress.stopAt = stopAt;
        progress.reports = 0;
        commands.EditResample();
        EXPECT_EQ(progress.calls, "Initialize Cancellable Hide");
        EXPECT_EQ(page.Dpi(), 350);
        EXPECT_EQ(test::FirstDifference(test::DumpPage(page), before), "");
        EXPECT_TRUE(test::History(document.Document().History()) == history);
    }
    progress.calls.clear();
    progress.stopAt = 0;
    commands.EditResample();
    EXPECT_EQ(progress.calls, "Initialize Cancellable NoCancel Hide");
    EXPECT_EQ(page.width, 600);
    EXPECT_EQ(page.Dpi(), 600);
    EXPECT_FALSE(document.Document().History().CanRedo());
    document.UndoRedoAct(0);
    EXPECT_EQ(page.Dpi(), 350);
    EXPECT_EQ(test::FirstDifference(test::DumpPage(page), before), "");
}

} // namespace
} // namespace kiln
