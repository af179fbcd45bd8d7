// The Select menu's dialog commands on real document windows, their dialogs faked: the amount
// dialog's caption and round box, the progress window each starts (cancellable and shown only
// once it reports for round corners), the changed selection with its undo step, Cancel changing
// nothing, the border band in the foreground colour, and From Layer Image on a page without layers;
// the Edit menu's merged copy and fill of the selection and removal of the draft layers.
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/commands/select_commands.h"
#include "core/control/manga_control.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_data.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"
#include "platform/clipboard.h"
#include "platform/qt_clipboard_services.h"

namespace kiln {
namespace {

// Notes what the commands ask of the progress window.
class CNotingProgress : public CProgressWindow {
public:
    // Each noted call appends its word, so a comparison checks the order as well as the calls.
    // Hide adds no trailing blank, which lets a run that ends with it equal "Initialize
    // Cancellable Hide" exactly.
    void Initialize() override { calls += "Initialize "; }
    void SetCancelEnabled(bool on) override { calls += on ? "Cancellable " : "NoCancel "; }
    void Show() override { calls += "Show "; }
    void Hide() override { calls += "Hide"; }
    bool Visible() const override { return false; }
    void ProcessMessages() override {}
    // Reports leave no trace in calls; true is the answer with which the commands below run to
    // their end.
    bool Report(const CProgressCallbackInfo&) override { return true; }

    std::string calls;
};

class CFakeAmountDialog : public CSelectAmountDialog {
public:
    std::optional<TSelectAmount> Execute(const std::wstring& shownCaption, bool roundBox, int) override {
        caption = shownCaption;
        roundEnabled = roundBox;
        // The answer is not used up: it serves each later call until the test sets another.
        return answer;
    }
    // Empty from the start, which plays Cancel, so a test that wants a change has to fill it
    // first.
    std::optional<TSelectAmount> answer;
    std::wstring caption;
    bool roundEnabled = false;
};

class CFakeBorderDialog : public CSelectBorderDialog {
public:
    std::optional<TSelectBorder> Execute(const std::wstring& shownCaption, int) override {
        caption = shownCaption;
        return answer;
    }
    // Filled with the default border from the start, unlike the amount dialog's answer; a test
    // resets it to play Cancel.
    std::optional<TSelectBorder> answer = TSelectBorder{};
    std::wstring caption;
};

// Swaps process-wide state (language, progress window) for the length of one test and puts it back
// in the destructor. SelectedPage gives the tests a common start: a known rectangle selected, no
// progress calls noted and "Select Pixels" as the newest undo step.
class MainFormSelectTest : public MainFormWithPanelsFixture {
protected:
    MainFormSelectTest() {
        // The captions are compared as English text.
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        // Has to be in place before SelectedPage creates its document, so that the page gets a
        // real document window.
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        // Read before the noting window goes in; the other way round, the destructor would put
        // back a pointer to this fixture's own member.
        previousProgress = ProgressWindow();
        SetProgressWindow(&progress);
    }
    ~MainFormSelectTest() override {
        // The noting window is a member and dies with the fixture, so the global pointer must stop
        // naming it here.
        SetProgressWindow(previousProgress);
        SetSLocale(language);
    }

    // A 300 x 200 page whose one 32-bit layer has the rectangle (50, 50, 40, 30) painted and
    // selected.
    TMDIChild& SelectedPage() {
        TNewDocument blank;
        blank.width = 300;
        blank.height = 200;
        form.Workspace().CreateDocument(blank);
        auto* document = form.ActiveChild();
        EXPECT_NE(document, nullptr);
        CMangaLayer& layer = *document->PageRef().ActiveLayer();
        // The bounds are half open: columns 50 to 89 and rows 50 to 79 are painted, so 49 and 90
        // are the first columns outside.
        for (int y = 50; y < 80; ++y)
            for (int x = 50; x < 90; ++x) layer.img32.PixelSet(x, y, Bpp32(0xFF204080u));
        layer.OnUpdate();
        // Makes the selection from the painted pixels, and with it the undo step that the cancel
        // tests expect to find still on top.
        EXPECT_TRUE(Run("ActionSelectConvert"));
        // Drops what the convert itself noted, so a test sees only the calls of its own command.
        progress.calls.clear();
        return *document;
    }
    static int Selected(TMDIChild& document, int x, int y) {
        // The selection is a mask image: 0 is outside, 255 fully selected.
        return document.PageRef().ActiveSelect()->m_image.PixelGet(x, y).v;
    }
    static std::string NextUndo(TMDIChild& document) {
        const TUndoData* record = document.Document().History().NextUndo();
        // With nothing to undo the label is empty, so a comparison fails normally and no null
        // record is read.
        return record ? record->m_label : std::string();
    }
    bool Run(const char* id) { return form.Commands().Registry().Run(id); }
    CSelectCommands& Select() { return form.Commands().Select(); }

    CNotingProgress progress;
    CProgressWindow* previousProgress = nullptr;
    CFakeAmountDialog amount;
    CFakeBorderDialog border;
    // Member initialisers run before the constructor's body, so this still gets the language from
    // before SetSLocale.
    const int language = SLocale();
};

TEST_F(MainFormSelectTest, AmountCommandsAskThenChangeTheSelectionUnderTheirProgress) {
    TMDIChild& document = SelectedPage();
    EXPECT_TRUE(form.Commands().Registry().Enabled("ActionSelectExpand"))
        << "the main window lends its dialog";
    // Goes in only after the check above, which concerns the dialog the main window lends.
    Select().SetAmountDialog(&amount);
    struct TCase {
        const char* id;
        bool round;
        const wchar_t* caption;
        bool roundEnabled;
        const char* progress;
        const char* label;
        int x; // on row 60: 3 pixels outside the left edge, or 2 inside it
        int selected;
    };
    // With an amount of 5 the left edge moves from 50 to 45 on expanding, so column 47 becomes
    // selected, and to 55 on contracting, so column 52 is lost. Column 20 lies 30 pixels outside
    // the edge, where the blur leaves 0.
    const TCase cases[] = {
        {"ActionSelectExpand", true, L"Expand Selection", true, "Initialize Cancellable Hide",
         "Select (Extend)", 47, 255},
        {"ActionSelectExpand", false, L"Expand Selection", true, "Initialize Cancellable Hide",
         "Select (Extend)", 47, 255},
        {"ActionSelectContract", true, L"Contract Selection", true, "Initialize Cancellable Hide",
         "Select (Shrink)", 52, 0},
        {"ActionSelectContract", false, L"Contract Selection", true, "Initialize Cancellable Hide",
         "Select (Shrink)", 52, 0},
        // The box the expand left ticked is greyed and unread.
        {"ActionSelectGauss", true, L"Gaussian Blur to Selection", false, "Initialize NoCancel Show Hide",
         "Select (Gauss)", 20, 0},
    };
    for (const TCase& c : cases) {
        // Takes the selection from the layer again for each case. Otherwise the amounts would add
        // up: two expands move the left edge to 40, a contract brings it back only to 45, and
        // column 52 would stay selected.
        ASSERT_TRUE(Run("ActionSelectConvert"));
        progress.calls.clear();
        amount.answer = TSelectAmount{5, c.round};
        ASSERT_TRUE(Run(c.id)) << c.id;
        EXPECT_EQ(amount.caption, c.caption) << c.id;
        EXPECT_EQ(amount.roundEnabled, c.roundEnabled) << c.id;
        EXPECT_EQ(progress.calls, c.progress) << c.id << ' ' << c.round;
        EXPECT_EQ(NextUndo(document), c.label) << c.id;
        EXPECT_EQ(Selected(document, c.x, 60), c.selected) << c.id << ' ' << c.round;
    }
}

TEST_F(MainFormSelectTest, CancelledAmountChangesNothing) {
    TMDIChild& document = SelectedPage();
    // The answer is left empty, so each command below gets a cancelled dialog.
    Select().SetAmountDialog(&amount);
    for (const char* id : {"ActionSelectExpand", "ActionSelectContract", "ActionSelectGauss"}) {
        // A cancelled command still counts as run, so the result proves nothing by itself. The
        // proof is that no progress began, the undo step is the old one, and the columns on both
        // sides of the edge kept their values.
        ASSERT_TRUE(Run(id));
        EXPECT_EQ(progress.calls, "") << id;
        EXPECT_EQ(NextUndo(document), "Select Pixels") << id;
        EXPECT_EQ(Selected(document, 47, 60), 0) << id;
        EXPECT_EQ(Selected(document, 52, 60), 255) << id;
    }
}

TEST_F(MainFormSelectTest, DrawBorderDefaultsPaintTwoPixelsAcrossTheEdgeInTheForegroundColour) {
    TMDIChild& document = SelectedPage();
    CMangaEngine& page = document.PageRef();
    int index = -1;
    // The band gets a layer of its own, so the pixels found there come from the border command and
    // not from the painted rectangle.
    CMangaLayer* band = page.AddLayer32(&index, false, false);
    ASSERT_NE(band, nullptr);
    AM()->Control()->SetColor(Bpp32(0xFFE01020u));
    EXPECT_TRUE(form.Commands().Registry().Enabled("ActionSelectBorder"))
        << "the main window lends its dialog";
    Select().SetBorderDialog(&border);
    // Cancel is tried first, while the undo step from SelectedPage is still the newest.
    border.answer.reset();
    ASSERT_TRUE(Run("ActionSelectBorder"));
    EXPECT_EQ(progress.calls, "");
    EXPECT_EQ(NextUndo(document), "Select Pixels");

    border.answer = TSelectBorder{};
    ASSERT_TRUE(Run("ActionSelectBorder"));
    EXPECT_EQ(border.caption, L"Draw Selection Outline ");
    EXPECT_EQ(progress.calls, "Initialize Cancellable Hide") << "the band is built aside: Cancel may stop it";
    EXPECT_EQ(NextUndo(document), "Fill (Border)");
    // Row 65 crosses the left edge at 50 and the right one at 90: one pixel each side.
    const int expected[][2] = {{47, 0}, {48, 0},   {49, 255}, {50, 255}, {51, 0},
                               {88, 0}, {89, 255}, {90, 255}, {91, 0}};
    for (const auto& [x, alpha] : expected) {
        const TBpp32 pixel = band->img32.PixelGet(x, 65);
        EXPECT_EQ(pixel.a, alpha) << x;
        // Where alpha is 0 the colour bits do not show, so only the painted pixels are compared in
        // full.
        if (alpha) {
            EXPECT_EQ(pixel.Word(), 0xFFE01020u) << x;
        }
    }
}

TEST_F(MainFormSelectTest, FromLayerImageOnAPageWithoutLayersChangesNothing) {
    TMDIChild& document = SelectedPage();
    CMangaEngine& page = document.PageRef();
    // Removed on the engine, not through a command, so no undo step is added and "Select Pixels"
    // remains the label to expect.
    page.RemoveLayer(page.ActiveIndex());
    ASSERT_EQ(page.LayerCount(), 0);
    ASSERT_EQ(page.ActiveIndex(), -1);
    for (const char* id : {"ActionSelectConvert", "ActionSelectConvertAdd"}) {
        EXPECT_FALSE(Run(id)) << "greyed without a layer";
        EXPECT_EQ(NextUndo(document), "Select Pixels") << id;
        EXPECT_EQ(Selected(document, 60, 60), 255) << id;
        EXPECT_EQ(Selected(document, 10, 10), 0) << id;
    }
}

TEST_F(MainFormSelectTest, CopyMergedPutsWhatThePageShowsInTheSelectionOnTheClipboard) {
    TMDIChild& document = SelectedPage();
    int index = -1;
    CMangaLayer* top = document.PageRef().AddLayer32(&index, false, false);
    ASSERT_NE(top, nullptr);
    // The rest of this layer stays transparent, so the copy must show this pixel from the top and
    // the rectangle from the layer below.
    top->img32.PixelSet(60, 55, Bpp32(0xFFFFFF00u));
    top->OnUpdate();
    CQtClipboardServices clipboard;
    NSetClipboardServices(&clipboard);
    // Emptied first, so an image left from earlier cannot pass for the copy.
    SetClipboardEmpty();
    EXPECT_TRUE(Run("ActionEditCopyMerged"));
    // The services object is a local, and a failing ASSERT below returns at once; the pointer to
    // it is withdrawn before that can happen.
    NSetClipboardServices(nullptr);
    CImage32 copied;
    int depth = 0;
    ASSERT_TRUE(GetClipImage(&copied, nullptr, nullptr, &depth));
    ASSERT_EQ(depth, 32);
    // The copy is as large as the selection's rectangle, 40 x 30, not the 300 x 200 page.
    ASSERT_EQ(copied.width, 40);
    ASSERT_EQ(copied.height, 30);
    // Copied coordinates count from the selection's corner: (60, 55) less (50, 50) is (10, 5).
    EXPECT_EQ(copied.PixelGetNC(10, 5).Word(), 0xFFFFFF00u);
    EXPECT_EQ(copied.PixelGetNC(0, 0).Word(), 0xFF204080u);
}

TEST_F(MainFormSelectTest, FillPaintsTheSelectionAndDeleteDraftKeepsTheOtherLayers) {
    TMDIChild& document = SelectedPage();
    CMangaEngine& page = document.PageRef();
    int index = -1;
    CMangaLayer* fill = page.AddLayer32(&index, false, false);
    ASSERT_NE(fill, nullptr);
    AM()->Control()->SetColor(Bpp32(0xFF30C040u));
    ASSERT_TRUE(Run("ActionEditFill"));
    EXPECT_EQ(NextUndo(document), "Fill (Selected)");
    EXPECT_EQ(fill->img32.PixelGet(60, 60).Word(), 0xFF30C040u);
    // Column 49 is the first one left of the selection, so the fill stopped at the edge.
    EXPECT_EQ(fill->img32.PixelGet(49, 60).a, 0);

    // Only the filled layer becomes a draft; the painted one has to survive the command.
    fill->prop.draft = true;
    ASSERT_TRUE(Run("ActionEditDeleteDraft"));
    EXPECT_EQ(NextUndo(document), "Delete Draft");
    ASSERT_EQ(page.LayerCount(), 1);
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(60, 60).Word(), 0xFF204080u);
    // With no draft left there is nothing to delete: the entry is greyed and its key does nothing.
    EXPECT_FALSE(Run("ActionEditDeleteDraft"));
    EXPECT_EQ(page.LayerCount(), 1);
    // A single undo brings the layer back, so the refused second run left no step of its own on
    // top.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page.LayerCount(), 2);
}

} // namespace
} // namespace kiln
