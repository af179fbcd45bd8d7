// The command helpers of the main window on real document windows: the Edit menu's clear, cut
// and its lock warning, the Select menu, the brush rulers of the Snap menu and the stroke along
// the curve ruler, the view's mirror and turns, the transparent background and the background
// colour, the monochrome filter and the Window menu's list of documents.
#include "app/docwindow/mdi_child.h"
#include "core/base/clipboard_services.h"
#include "core/control/manga_align.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_data.h"
#include "core/filters/filter_info.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"
#include "platform/clipboard.h"
#include "platform/qt_clipboard_services.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <numbers>

namespace kiln {
namespace {

// Drives the main window's commands by registry id, by key press or through the command helpers,
// then reads the outcome from the page, the view, the ruler and the label of the next undo step.
// The constructor must install the raster services, the view and the window maker before NewPage
// can open a document. The helpers that read pixels, selection and history work on whatever layer
// or selection is active at the moment of the call. The ruler reached through AM() outlives a
// test, so the destructor resets it along with the language.
class MainFormCommandsTest : public MainFormWithPanelsFixture {
protected:
    MainFormCommandsTest() {
        // The undo labels and hints are compared as English text, so the language is fixed before
        // any command runs.
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        // The lambda captures the fixture by reference and asks for form.Drawing() only when a
        // window is made, so it may be used only while the fixture lives.
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }
    // The rulers are the program's: the next test starts without one.
    ~MainFormCommandsTest() override {
        CMangaAlign& align = *AM()->Align();
        align.SetBrush(AlignBrushNone);
        align.SetShape(AlignShapeNone);
        align.setting = false;
        // Points left here would still be on the shared ruler when another test picks the curve.
        align.curve.clear();
        SetSLocale(language);
    }

    // A 300 x 200 page with one 32-bit layer, active.
    TMDIChild& NewPage() {
        TNewDocument page;
        page.width = 300;
        page.height = 200;
        form.Workspace().CreateDocument(page);
        // The window is found as the active child, so a test with two pages must keep the first
        // reference before it makes the second.
        auto* document = form.ActiveChild();
        EXPECT_NE(document, nullptr);
        return *document;
    }
    // Fills the rectangle straight into the layer's image, not through a command. The right and
    // bottom edges are exclusive: NRECT(50, 50, 40, 30) covers x 50 to 89 and y 50 to 79, so (60,
    // 60) is painted and (40, 40) is not.
    static void Paint(TMDIChild& document, const NRECT& r) {
        CMangaLayer& layer = *document.PageRef().ActiveLayer();
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) layer.img32.PixelSet(x, y, Bpp32(0xFFC02030u));
        // One update after the loops covers the whole rectangle.
        layer.OnUpdate();
    }
    static int Alpha(TMDIChild& document, int x, int y) {
        return document.PageRef().ActiveLayer()->img32.PixelGet(x, y).a;
    }
    // Reads the selection mask, where 255 is fully selected and 0 is not selected.
    static int Selected(TMDIChild& document, int x, int y) {
        return document.PageRef().ActiveSelect()->m_image.PixelGet(x, y).v;
    }
    // An empty string stands for a history with nothing to undo, which is how the tests show that
    // a command recorded no step.
    static std::string NextUndo(TMDIChild& document) {
        const TUndoData* record = document.Document().History().NextUndo();
        return record ? record->m_label : std::string();
    }
    // The result is false when the command is greyed, so the tests assert it to be sure the
    // command really ran.
    bool Run(const char* id) { return form.Commands().Registry().Run(id); }
    bool Enabled(const char* id) { return form.Commands().Registry().Enabled(id); }

    // Member initialisers run before the constructor body, so this holds the language from before
    // the switch to English, and the destructor can put it back.
    const int language = SLocale();
};

TEST_F(MainFormCommandsTest, DelClearsTheActiveLayerAndUndoBringsItBack) {
    TMDIChild& document = NewPage();
    Paint(document, NRECT(50, 50, 40, 30));
    // The key goes to the form, so the shortcut is tested along with the command. No selection was
    // made, yet the label still reads "Clear (Selected)".
    QTest::keyClick(&form, Qt::Key_Delete);
    EXPECT_EQ(Alpha(document, 60, 60), 0);
    EXPECT_EQ(NextUndo(document), "Clear (Selected)");
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Alpha(document, 60, 60), 255);
    EXPECT_EQ(Alpha(document, 40, 40), 0);
}

// Cut and Clear are greyed on a locked layer; their keys say why in the status bar, the same way.
TEST_F(MainFormCommandsTest, CutOrClearOnALockedLayerOnlySaysWhy) {
    TMDIChild& document = NewPage();
    Paint(document, NRECT(50, 50, 40, 30));
    // Gives the history a known top entry. If it is still "Select (All)" after a key press, that
    // key added no step.
    ASSERT_TRUE(Run("ActionSelectAll"));
    document.PageRef().ActiveLayer()->prop.locked = true;
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::NoModifier}}) {
        // Emptied on each pass, otherwise the hint left by Ctrl+X would also satisfy the check for
        // Delete.
        form.DocHost().status.SetHintStatus(L"");
        QTest::keyClick(&form, key, modifiers);
        EXPECT_EQ(form.StatusPanels()->PanelText(1).toStdWString(),
                  L"Cannot edit because the layer is locked");
        EXPECT_TRUE(services.messages.empty());
        EXPECT_EQ(Alpha(document, 60, 60), 255);
        EXPECT_EQ(NextUndo(document), "Select (All)");
    }
}

TEST_F(MainFormCommandsTest, OnAVectorLayerCutCopyAndPasteMoveObjectsBetweenDocuments) {
    TMDIChild& source = NewPage();
    CMangaEngine& first = source.PageRef();
    int vector = -1;
    CMangaLayer* objects = first.AddLayerVector(&vector, false);
    ASSERT_NE(objects, nullptr);
    // The widths become 10, 11 and 12, so an object can be recognised after it has moved to
    // another document.
    for (int i = 0; i < 3; ++i) objects->vectors.add()->m_prop.m_lineWidth = 10 + i;
    // The clipboard may hold something from earlier, and Paste has to start out greyed.
    SetClipboardEmpty();
    EXPECT_FALSE(Enabled("ActionEditClear"));
    EXPECT_FALSE(Enabled("ActionEditPaste"));
    objects->vectors.clear_selection();
    objects->vectors.set_selected(1, true);
    QTest::keyClick(&form, Qt::Key_X, Qt::ControlModifier);
    // Cutting only marks the object: it is still at index 1 here. It leaves the source when the
    // paste takes place, which brings the count there from 3 to 2.
    EXPECT_TRUE(objects->vectors[1]->m_prop.m_cut);

    TMDIChild& target = NewPage();
    CMangaEngine& second = target.PageRef();
    int into = -1;
    CMangaLayer* pasted = second.AddLayerVector(&into, false);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(Enabled("ActionEditPaste"));
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pasted->vectors.count(), 1);
    // Width 11 belongs to index 1, the one object that was selected.
    EXPECT_EQ(pasted->vectors[0]->m_prop.m_lineWidth, 11);
    EXPECT_EQ(NextUndo(target), "Paste Vector");
    // The move leaves a step in both histories, one for each document.
    EXPECT_EQ(NextUndo(source), "Cut Vector");
    EXPECT_EQ(objects->vectors.count(), 2);
    EXPECT_FALSE(Enabled("ActionEditPaste")); // a cut pastes once

    // A pixel copy replaces the record: no cut mark survives it.
    QTest::keyClick(&form, Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(pasted->vectors[0]->m_prop.m_cut);
    // Layer 0 is the page's 32-bit layer. With it active, Ctrl+C copies pixels instead of vector
    // objects.
    second.SetActive(0);
    Paint(target, NRECT(10, 10, 5, 5));
    form.Commands().Registry().Run("ActionSelectAll");
    CQtClipboardServices system; // the pixel commands reach the clipboard through these
    NSetClipboardServices(&system);
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    // The services object is local to this test, so the pointer to it must be withdrawn before the
    // test returns.
    NSetClipboardServices(nullptr);
    EXPECT_FALSE(pasted->vectors[0]->m_prop.m_cut);
    EXPECT_TRUE(ClipboardIsImage());
}

TEST_F(MainFormCommandsTest, SelectMenuChangesTheSelectionOneUndoStepEach) {
    TMDIChild& document = NewPage();
    Paint(document, NRECT(50, 50, 40, 30));
    struct TStep {
        const char* id;
        const char* label;
        int inside; // at (60, 60), on the painted pixels
        int outside;
    };
    // Each step starts from the selection the one before it left, so the order matters. Inverting
    // a full selection turns 255 into 0 everywhere, and the second Select All gives Clear
    // something to remove. The last step selects just the painted pixels, so (60, 60) reads 255
    // and (10, 10) reads 0.
    const TStep steps[] = {
        {"ActionSelectAll", "Select (All)", 255, 255},    {"ActionSelectInverse", "Select (Inverse)", 0, 0},
        {"ActionSelectAll", "Select (All)", 255, 255},    {"ActionSelectClear", "Select (Clear)", 0, 0},
        {"ActionSelectConvert", "Select Pixels", 255, 0},
    };
    for (const TStep& step : steps) {
        // A fatal check, because the values expected of later steps mean nothing once one step has
        // not run.
        ASSERT_TRUE(Run(step.id)) << step.id;
        EXPECT_EQ(NextUndo(document), step.label) << step.id;
        EXPECT_EQ(Selected(document, 60, 60), step.inside) << step.id;
        EXPECT_EQ(Selected(document, 10, 10), step.outside) << step.id;
    }
}

TEST_F(MainFormCommandsTest, ParallelTwiceStartsPlacingAtThePointerThenStops) {
    TMDIChild& document = NewPage();
    CMangaAlign& align = *AM()->Align();
    // The position has fractions to show that they are dropped: 120.7 becomes 120, where rounding
    // would give 121.
    document.Document().Dispatcher().Mouse().imageX = 120.7;
    document.Document().Dispatcher().Mouse().imageY = 80.2;
    ASSERT_TRUE(Run("ActionSnapBrushPara"));
    EXPECT_EQ(align.Brush(), AlignBrushPara);
    EXPECT_TRUE(align.setting);
    EXPECT_EQ(align.paraX, 120);
    EXPECT_EQ(align.paraY, 80);
    // The second run keeps the parallel ruler and only ends the placing.
    ASSERT_TRUE(Run("ActionSnapBrushPara"));
    EXPECT_EQ(align.Brush(), AlignBrushPara);
    EXPECT_FALSE(align.setting);

    // The curve leaves a placing under way as it is; the other rulers end it.
    align.setting = true;
    ASSERT_TRUE(Run("ActionSnapBrushCurve"));
    EXPECT_EQ(align.Brush(), AlignBrushCurve);
    EXPECT_TRUE(align.setting);
    ASSERT_TRUE(Run("ActionSnapBrushXY"));
    EXPECT_EQ(align.Brush(), AlignBrushCross);
    EXPECT_FALSE(align.setting);
    // The index 8 selects no ruler here, and the cross ruler chosen before stays in force.
    form.Commands().Snap().DoSnapBrush(8);
    EXPECT_EQ(align.Brush(), AlignBrushCross);

    // A shape ruler is added to the brush ruler so that the off command has both kinds to remove.
    align.SetShape(AlignShapeGrid);
    ASSERT_TRUE(Run("ActionSnapOff"));
    EXPECT_EQ(align.Brush(), AlignBrushNone);
    EXPECT_EQ(align.Shape(), AlignShapeNone);
}

TEST_F(MainFormCommandsTest, DrawCurveStrokesTheBrushAlongTheCurveRuler) {
    TMDIChild& document = NewPage();
    CMangaAlign& align = *AM()->Align();
    align.SetBrush(AlignBrushCurve);
    // The stroke has to cover the middle point (150, 60), while (150, 150) lies well below the
    // whole curve and must stay empty.
    align.curve = {{50, 100}, {150, 60}, {250, 100}};
    ASSERT_TRUE(Run("ActionSnapDraw"));
    EXPECT_EQ(NextUndo(document), "Brush (Shape)");
    EXPECT_GT(Alpha(document, 150, 60), 0);
    EXPECT_EQ(Alpha(document, 150, 150), 0);
}

TEST_F(MainFormCommandsTest, TransparentBackgroundTwiceIsTheFirstStateWithTwoSteps) {
    // Greyed without a document.
    EXPECT_FALSE(Run("ActionViewTransBG"));

    TMDIChild& document = NewPage();
    CMangaEngine& page = document.PageRef();
    const bool checker = page.checkerBG;
    ASSERT_TRUE(Run("ActionViewTransBG"));
    EXPECT_NE(page.checkerBG, checker);
    // The menu's check mark has to follow the page's flag, whichever state the page started in.
    EXPECT_EQ(form.Commands().Registry().Checked("ActionViewTransBG"), page.checkerBG);
    ASSERT_TRUE(Run("ActionViewTransBG"));
    EXPECT_EQ(page.checkerBG, checker);
    // Two toggles made two steps. The first undo returns to the state between them, the second to
    // the state at the start, and then the history is empty.
    for (bool expected : {!checker, checker}) {
        EXPECT_EQ(NextUndo(document), "BG Color");
        ASSERT_TRUE(Run("ActionEditUndo"));
        EXPECT_EQ(page.checkerBG, expected);
    }
    EXPECT_EQ(NextUndo(document), "");
}

TEST_F(MainFormCommandsTest, TheViewMirrorsAndTurnsByTheRotationStep) {
    TMDIChild& document = NewPage();
    CMangaView& view = document.View();
    // Set after the form was built, so the commands have to read the step when they run.
    system.viewRotDeg = 30;
    const double step = std::numbers::pi / 6;
    ASSERT_TRUE(Run("ActionViewRight"));
    // A turn to the right from 0 does not go negative: with a step of pi/6, about 0.524, the angle
    // wraps round to about 5.760.
    EXPECT_NEAR(view.Rot(), 2 * std::numbers::pi - step, 1e-9);
    ASSERT_TRUE(Run("ActionViewLeft"));
    ASSERT_TRUE(Run("ActionViewLeft"));
    // Two turns left from there pass the full circle and end one step above 0.
    EXPECT_NEAR(view.Rot(), step, 1e-9);
    ASSERT_TRUE(Run("ActionViewFlip"));
    EXPECT_TRUE(view.UseMirror());
    EXPECT_EQ(form.Commands().Registry().Checked("ActionViewFlip"), true);
    // This command resets both the mirror and the rotation.
    ASSERT_TRUE(Run("ActionViewFlipInit"));
    EXPECT_FALSE(view.UseMirror());
    EXPECT_NEAR(view.Rot(), 0.0, 1e-9);
}

// A background colour dialog that previews its colour on the page as the real one does.
class CPreviewingColorDialog : public CBackgroundColorDialog {
public:
    explicit CPreviewingColorDialog(CMangaEngine& page) : m_page(page) {}
    void InitColor(TBpp32 colour) override { m_start = colour; }
    // Changes the page before it answers, whatever the answer is. After a Cancel the page
    // therefore keeps the preview colour until RevertColor is called.
    bool Execute() override {
        m_page.bgColor = Bpp32(0xFF3366CCu);
        return ok;
    }
    // Works only after InitColor has stored the starting colour. The count shows whether the
    // command asked for the revert.
    void RevertColor() override {
        m_page.bgColor = m_start;
        ++reverts;
    }

    // The dialog answers Cancel until a test sets this.
    bool ok = false;
    int reverts = 0;

private:
    CMangaEngine& m_page;
    TBpp32 m_start{};
};

TEST_F(MainFormCommandsTest, BackgroundColourCancelledChangesNothingAndOkIsOneStep) {
    TMDIChild& document = NewPage();
    CMangaEngine& page = document.PageRef();
    const uint32_t old = page.bgColor.Word();
    CPreviewingColorDialog dialog(page);
    form.Commands().View().SetBackgroundColorDialog(&dialog);

    form.Commands().View().DoBGColor();
    EXPECT_EQ(page.bgColor.Word(), old);
    EXPECT_EQ(dialog.reverts, 1);
    EXPECT_EQ(NextUndo(document), "");

    dialog.ok = true;
    form.Commands().View().DoBGColor();
    EXPECT_EQ(page.bgColor.Word(), 0xFF3366CCu);
    EXPECT_EQ(NextUndo(document), "BG Color");
    // The preview had already changed the page when the dialog returned, so the step must hold the
    // colour from before the dialog opened.
    ASSERT_TRUE(Run("ActionEditUndo"));
    EXPECT_EQ(page.bgColor.Word(), old);
    // The dialog is destroyed at the end of this test, before the form, so the form must let go of
    // it first.
    form.Commands().View().SetBackgroundColorDialog(nullptr);
}

// Grey filters that note the image they were given.
// The fakes mark pixel (0, 0) of the image they are given; a stopped one marks it and stops.
std::vector<char> g_monoRuns;
// Notes the call and marks the image before deciding the result, so a stopped filter has also
// altered what it was given. The kind 'S' alone returns false.
bool FakeMono(char kind, CImageTile32* image) {
    g_monoRuns.push_back(kind);
    image->PixelSet(0, 0, Bpp32(0xFF808080u));
    return kind != 'S';
}
bool FakeMonoY(const CFilterInfo*, CImageTile32* image) {
    return FakeMono('Y', image);
}
bool FakeMonoRGB(const CFilterInfo*, CImageTile32* image) {
    return FakeMono('A', image);
}
bool StoppedMono(const CFilterInfo*, CImageTile32* image) {
    return FakeMono('S', image);
}

TEST_F(MainFormCommandsTest, MonochromeRunsOnlyOnA32BitLayerInOneStep) {
    TMDIChild& document = NewPage();
    CMangaEngine& page = document.PageRef();
    CFilterCommands& filters = form.Commands().Filter();
    // The list is global and keeps its entries from one test to the next.
    g_monoRuns.clear();
    // Without its filters the command does nothing.
    filters.SetMonoFilters(nullptr, nullptr);
    filters.FilterMono(0);
    EXPECT_EQ(NextUndo(document), "");
    filters.SetMonoFilters(FakeMonoY, FakeMonoRGB);

    int ink = -1;
    ASSERT_NE(page.AddLayer8(&ink, false, 0), nullptr);
    filters.FilterMono(0);
    // On the 8-bit layer the command gives up before it calls a filter.
    EXPECT_TRUE(g_monoRuns.empty());
    EXPECT_EQ(NextUndo(document), "");

    page.SetActive(0);
    // This refers to the layer's own image and shows later changes, while the pixel read next is a
    // copy to compare with.
    const CImageTile32& colour = page.ActiveLayer()->img32;
    const TBpp32 first = colour.PixelGet(0, 0);
    // Stopped, the grey copy goes: the layer and the history stay as they were.
    filters.SetMonoFilters(StoppedMono, StoppedMono);
    filters.FilterMono(0);
    EXPECT_EQ(NextUndo(document), "");
    EXPECT_EQ(colour.PixelGet(0, 0), first);
    filters.SetMonoFilters(FakeMonoY, FakeMonoRGB);
    filters.FilterMono(0);
    EXPECT_EQ(NextUndo(document), "Filter (Mono/Y)");
    EXPECT_EQ(colour.PixelGet(0, 0), Bpp32(0xFF808080u));
    filters.FilterMono(1);
    EXPECT_EQ(NextUndo(document), "Filter (Mono/RGB)");
    // The attempts without filters and on the 8-bit layer left no entry. The argument 0 ran the
    // first filter and 1 the second.
    EXPECT_EQ(g_monoRuns, (std::vector<char>{'S', 'Y', 'A'}));
    // Leaves the form without the fakes once the test has finished with them.
    filters.SetMonoFilters(nullptr, nullptr);
}

TEST_F(MainFormCommandsTest, AMinimisedWindowChosenFromTheWindowMenuComesBack) {
    TMDIChild& first = NewPage();
    TMDIChild& second = NewPage();
    const CCommandRegistry& commands = form.Commands().Registry();
    // Entries count from 0 in their id and from 1 in their caption, so the second page is item 1
    // with the caption "&2 Untitled 2". An entry with no window behind it has an empty caption.
    EXPECT_EQ(commands.EntryCaption("MDIChildItem1Click", 0), L"&2 Untitled 2");
    EXPECT_EQ(commands.EntryCaption("MDIChildItem2Click", 0), L"");
    EXPECT_EQ(commands.Checked("MDIChildItem1Click"), true);

    // The list is in order of creation by default, so the front is the first page even though the
    // second is active.
    QMdiSubWindow* sub = form.Workspace().Area()->subWindowList().front();
    ASSERT_EQ(sub->widget(), &first);
    sub->showMinimized();
    // Choosing the entry has to do two things: restore the window and make its document the active
    // one.
    ASSERT_TRUE(Run("MDIChildItem0Click"));
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(form.AC(), &first.Document());
    EXPECT_EQ(commands.Checked("MDIChildItem0Click"), true);
    EXPECT_EQ(commands.Checked("MDIChildItem1Click"), false);
    EXPECT_NE(form.AC(), &second.Document());
}

// Two pages never saved: the Window menu names each as its caption does.
TEST_F(MainFormCommandsTest, TheWindowMenuNamesEachPageAsItsCaptionDoes) {
    // A braced list is evaluated from left to right, so index 0 is surely the page made first.
    const std::array<TMDIChild*, 2> pages{&NewPage(), &NewPage()};
    // The menu is never opened on screen, so the signal that precedes its opening is sent by hand
    // to bring the entries up to date.
    emit form.menuBar()->findChild<QAction*>(QStringLiteral("WindowItem"))->menu()->aboutToShow();
    for (size_t k = 0; k < pages.size(); ++k) {
        // The title goes on after the name with " ( ", so the text before the first such mark is
        // the name alone.
        const QString caption = pages[k]->windowTitle().section(QStringLiteral(" ( "), 0, 0);
        EXPECT_EQ(caption, k == 0 ? QStringLiteral("Untitled") : QStringLiteral("Untitled 2"));
        const std::string entry = "MDIChildItem" + std::to_string(k);
        EXPECT_EQ(form.menuBar()->findChild<QAction*>(QString::fromStdString(entry))->text(),
                  QStringLiteral("&%1 ").arg(k + 1) + caption);
    }
}

} // namespace
} // namespace kiln
