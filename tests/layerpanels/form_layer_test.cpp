/*
 * Drives the layer panel with clicks, wheel turns, dropped files, menu items and direct calls, on
 * a document opened in a fixture host. Results are read from the page's layers, from the label of
 * the newest undo step, from the update requests the host collects and from the questions the
 * answering services record. The document is opened before the panel is made, and a menu's item
 * states are refreshed by calling its click handler (LayerItemClick, EditItemClick,
 * ConvertItemClick) before an item is checked. Commands that open a modal dialog block until it
 * closes, so a timer that answers the dialog is started beforehand.
 */
#include "app/layerpanels/form_layer.h"
#include "docwindow/standalone_doc_window.h"

#include "app/layerpanels/form_object_text.h"

#include "app/document/doc_drops.h"
#include "app/toolpanels/form_resource.h"
#include "base/test_files.h"
#include "core/base/config_file.h"
#include "core/base/key_state.h"
#include "core/base/path_text.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"
#include "mainwindow/answering_services.h"
#include "toolpanels/panel_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <fstream>

namespace kiln {
namespace {

// Owns the panel and what it is built from, and installs process-wide services that answer the
// panel's questions. That global state is put back in the destructor, so one test does not colour
// the next.
class FormLayerTest : public PanelFixture {
protected:
    FormLayerTest() { NSetSystemServices(&services); }
    ~FormLayerTest() override {
        // The panel goes first, while the services, the pictures and the host it was made with
        // still exist.
        form.reset();
        NSetSystemServices(nullptr);
        // The flag lives on the shared system object, not in the fixture, so a test that turned it
        // on would otherwise leave it on for later tests.
        AM()->System()->layerPreview = false;
    }

    // Creates, shows and lays out the panel, then registers it with the host. A second call in one
    // test builds a new panel from the same host configuration, which is how saved settings are
    // read back.
    void MakeForm() {
        form = std::make_unique<TFormLayer>(host, pictures, drawing);
        form->FormCreate();
        form->show();
        form->FormResize();
        host.panels.FormLayer = form.get();
    }
    // A document with `layers` 32-bit layers, the top one active.
    void OpenWithLayers(int layers) {
        OpenDocument();
        CMangaEngine& page = document->PageRef();
        // The loop adds just what is lacking, so a layer that OpenDocument brings counts towards
        // the number asked for. The index each add fills in is not needed here.
        int index = 0;
        while (page.LayerCount() < layers) page.AddLayer32(&index, false, false);
        MakeForm();
    }
    CMangaEngine& Page() { return document->PageRef(); }
    CMangaUndo& History() { return document->Document().History(); }
    // An empty history gives an empty string, so the label can be compared without asking first
    // whether there is a step. After an undo this is the label of the step before the undone one.
    std::string LastLabel() { return History().CanUndo() ? History().NextUndo()->m_label : ""; }
    // The widget point of the middle of a row's body, rows counted from the top of the list.
    QPoint RowBody(int row) const {
        // The half row puts the point in the middle of the row: with rows 40 high, row 2 lies at
        // ListTop() + 80 + 20. The x of 120 is to the right of the eye and the thumbnail.
        const int h = form->ListView()->H();
        return {120, form->ListTop() + row * h + h / 2};
    }
    // Same height as RowBody, but in the middle of the eye column, so that a press toggles
    // visibility instead of choosing the layer.
    QPoint RowEye(int row) const {
        const int h = form->ListView()->H();
        return {form->ListView()->VISIBLE_W() / 2, form->ListTop() + row * h + h / 2};
    }
    // The pointer is moved before the press, so the panel has already seen it at this place when
    // the button goes down.
    void Click(QPoint at) {
        QTest::mouseMove(form.get(), at);
        QTest::mouseClick(form.get(), Qt::LeftButton, {}, at);
    }
    // Writes a small 8-bit project with the given number of layers into the host's folder and
    // returns its path. The file name is fixed, so a second call in the same test would overwrite
    // the first file.
    std::filesystem::path SaveWqm(int layers) {
        const std::unique_ptr<CMangaEngine> source = AM()->CreateCore(40, 30, Layer8bpp, 600);
        int index = 0;
        while (source->LayerCount() < layers) source->AddLayer8(&index, false, 0);
        const std::filesystem::path path = host.folder / "import.wqm";
        CWQDSaveInfo info;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a path.
        EXPECT_TRUE(SaveWQMProject(source.get(), path, &info));
        return path;
    }

    // Gives the reply set in `answer` to each question and keeps the texts in `messages`, where
    // they pile up over the whole test.
    CAnsweringServices services;
    TFormResource pictures;
    std::unique_ptr<TFormLayer> form;
};

// Covers both ends of the panel's settings: the default place when the stored folder is
// incomplete, then a save and a second panel that takes the saved size and view mode.
TEST_F(FormLayerTest, WithoutItsFolderThePanelTakesItsLayoutPlaceShown) {
    // A folder holding "Top" without "Left" is ignored whole.
    ConfigSetNum(host.config.config, "LayerWindow", "Top", 5);
    // The configuration must be filled before this call, since the panel takes its place while it
    // is being made.
    MakeForm();
    const TPanelRect layout = DefaultLayout(host.LayoutFrame(), TLayoutSizes{}).layer;
    EXPECT_EQ(form->pos(), QPoint(layout.left, layout.top));
    EXPECT_EQ(form->size(), QSize(230, 390));
    EXPECT_TRUE(form->isVisible());

    form->move(40, 50);
    form->resize(250, 300);
    // One click turns the detail view off, which the saved flag and the second panel show below.
    form->EtcDetailViewItemClick();
    form->SaveConfig();
    CConfigFile& file = host.config.config;
    int value = 0;
    for (const char* key : {"Left", "Top", "Width", "Height"})
        EXPECT_TRUE(ConfigGetNum(file, "LayerWindow", key, value)) << key;
    // Starts as true, so the false expected after the second read can come only from the file.
    bool flag = true;
    EXPECT_TRUE(ConfigGetBool(file, "LayerWindow", "Visible", flag));
    ASSERT_TRUE(ConfigGetBool(file, "LayerWindow", "DetailView", flag));
    EXPECT_FALSE(flag);
    // Without this the new panel would be constructed while the old one still lives, because
    // make_unique runs before the assignment frees the old object.
    form.reset();
    MakeForm();
    EXPECT_EQ(form->size(), QSize(250, 300));
    EXPECT_FALSE(form->ListView()->detailView);
}

TEST_F(FormLayerTest, EachAddKindPushesItsLabelAndRefreshesTheStack) {
    OpenWithLayers(1);
    // Positive kinds are the bits per pixel; zero and the negative numbers choose the layers named
    // in the labels.
    const struct {
        int kind;
        const char* label;
    } cases[] = {{1, "Layer Add (1bpp)"},   {8, "Layer Add (8bpp)"},    {32, "Layer Add (32bpp)"},
                 {64, "Layer Add (64bpp)"}, {-1, "Layer Add (Vector)"}, {0, "Layer Add (Folder)"},
                 {-4, "Layer Add (Mask)"},  {-5, "Layer Add (Stencil)"}};
    for (const auto& c : cases) {
        const int before = Page().LayerCount();
        // Cleared on each pass, so that front() is the first request of this add and not one left
        // by the kind before.
        host.updates.clear();
        form->AddLayer(c.kind);
        EXPECT_EQ(Page().LayerCount(), before + 1) << c.kind;
        EXPECT_EQ(LastLabel(), c.label);
        ASSERT_FALSE(host.updates.empty());
        EXPECT_EQ(host.updates.front(), 0xAA0 | muUndoList);
    }
    EXPECT_TRUE(form->StatusBar->text().startsWith(QStringLiteral("Undo ")))
        << form->StatusBar->text().toStdString();
}

// While a transform floats, adding and merging leave the stack alone and the add item is disabled,
// but a pure display choice such as the detail view stays available.
TEST_F(FormLayerTest, NothingIsAddedDuringAFloatingTransform) {
    OpenWithLayers(1);
    Page().ActiveLayer()->img32.PixelSet(5, 5, Bpp32(0xFF000000));
    document->View().Floating().BeginTransform();
    // Proves that the transform has really begun; otherwise the refusals below would say nothing
    // about it.
    ASSERT_TRUE(document->View().Floating().TransformMode());
    form->AddLayer(32);
    form->OnMergeDown();
    EXPECT_EQ(Page().LayerCount(), 1);
    // Item states are worked out when the menu is opened, so the handler runs before the state is
    // read.
    form->LayerItemClick();
    EXPECT_FALSE(form->MenuItem("LayerAdd32Item")->isEnabled());
    form->EditItemClick();
    EXPECT_TRUE(form->MenuItem("EtcDetailViewItem")->isEnabled());
}

TEST_F(FormLayerTest, TheButtonsAddAndRemoveWithTheQuestion) {
    OpenWithLayers(1);
    form->SpeedButtonAdd32->click();
    ASSERT_EQ(Page().LayerCount(), 2);
    EXPECT_EQ(Page().ActiveIndex(), 1);
    Page().ActiveLayer()->prop.name = L"Ink";

    // Cancel must leave the stack as it is. With a single layer chosen the question ends with that
    // layer's name.
    services.answer = DA_Cancel;
    form->SpeedButtonRemove->click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], L"Proceed to delete the layer?\n\nInk");
    EXPECT_EQ(Page().LayerCount(), 2);

    Page().layers.set_selected(0, true);
    services.answer = DA_OK;
    // There are three layers after this add. With the active layer and layer 1 chosen the question
    // carries no name, and the removal brings the count from three to one.
    form->SpeedButtonAdd32->click();
    Page().layers.set_selected(1, true);
    form->SpeedButtonRemove->click();
    EXPECT_EQ(services.messages.back(), L"Proceed to delete the layer?");
    EXPECT_EQ(Page().LayerCount(), 1);
    EXPECT_EQ(LastLabel(), "Layer (Deletes)");

    // The menu's Delete asks nothing.
    form->AddLayer(8);
    // Earlier questions are still in the list, so the test compares its length before and after
    // instead of expecting it to be empty.
    const size_t asked = services.messages.size();
    form->LayerItemClick();
    ASSERT_TRUE(form->MenuItem("LayerDeleteItem")->isEnabled());
    form->MenuItem("LayerDeleteItem")->trigger();
    EXPECT_EQ(services.messages.size(), asked);
    EXPECT_EQ(Page().LayerCount(), 1);
}

// An item can be enabled, disabled or hidden: the 64-bit add is hidden from the menu, although
// AddLayer(64) itself works.
TEST_F(FormLayerTest, ALayerMenuItemWithoutItsCommandStaysDisabled) {
    OpenWithLayers(2);
    form->LayerItemClick();
    EXPECT_TRUE(form->MenuItem("LayerAdd8Item")->isEnabled());
    EXPECT_TRUE(form->MenuItem("LayerCombineFolderItem")->isEnabled());
    EXPECT_FALSE(form->MenuItem("LayerAdd64Item")->isVisible());
    EXPECT_TRUE(form->MenuItem("LayerPropertyItem")->isEnabled());
    // The custom submenu opens; its presets, none defined yet, do not.
    EXPECT_TRUE(form->MenuItem("LayerAddCustomItem")->isEnabled());
    // The preset is looked up inside the submenu by its object name, not through MenuItem.
    EXPECT_FALSE(
        form->LayerAddCustomMenu->findChild<QAction*>(QStringLiteral("LayerAddCustom0Item"))->isEnabled());
    EXPECT_TRUE(form->SpeedButtonAddCustom->isEnabled());
    form->EditItemClick();
    EXPECT_TRUE(form->MenuItem("EditStretchItem")->isEnabled());
    EXPECT_TRUE(form->MenuItem("EditMergeItem")->isEnabled());
    // Merging two layers leaves one, so the enabled item is shown to run its command and not just
    // to look available.
    form->MenuItem("EditMergeItem")->trigger();
    EXPECT_EQ(Page().LayerCount(), 1);
    EXPECT_EQ(LastLabel(), "Merge Down");
}

TEST_F(FormLayerTest, APressBelowTheStripReachesTheRowUnderThePointer) {
    OpenWithLayers(3);
    // Rows run newest first: the third row from the top is layer 0.
    Click(RowBody(2));
    EXPECT_EQ(Page().ActiveIndex(), 0);
    // With three layers row r shows layer 2 - r, so row 1 is layer 1 and row 0 is layer 2.
    Click(RowBody(1));
    EXPECT_EQ(Page().ActiveIndex(), 1);
    // The eye of the top row hides layer 2 and records no step.
    const bool undoBefore = History().CanUndo();
    // Visibility changes at once without entering the history, so CanUndo() must answer as it did
    // before the press.
    Click(RowEye(0));
    EXPECT_FALSE(Page().layers[2]->prop.visible);
    EXPECT_EQ(History().CanUndo(), undoBefore);
}

TEST_F(FormLayerTest, ADoubleClickGivesTheViewItsDoubleClickThenThePress) {
    OpenWithLayers(2);
    // Qt's double click: press, release, double click, release.
    const auto doubleClick = [this](QPoint at, const std::function<void()>& afterDoubleClick) {
        QTest::mouseMove(form.get(), at);
        QTest::mousePress(form.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at);
        // The event is built by hand because QTest::mouseDClick would also send the last release,
        // leaving no moment to look at the view between the double click and that release.
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, form->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &twice);
        afterDoubleClick();
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at);
    };
    // On the eye the double click's press shows the layer again after the first press hid it.
    doubleClick(RowEye(0), [] {});
    EXPECT_TRUE(Page().layers[1]->prop.visible);
    // On a row body the view takes the double click, which opens the layer's properties (closed
    // here as they come up), and swallows the press after it.
    QString opened;
    // The properties dialog runs its own event loop inside the sendEvent call, so code after that
    // call cannot close it. The timer fires within that loop, notes the dialog's name and rejects
    // it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->objectName();
            dialog->reject();
            closer.stop();
        }
    });
    closer.start(10);
    // With two layers row 1 is layer 0, which the last check expects to be active. Pressed() is
    // read before the final release, as the release would clear a press and hide the difference.
    doubleClick(RowBody(1), [this] { EXPECT_FALSE(form->ListView()->Pressed()); });
    EXPECT_EQ(opened, QStringLiteral("FormLayerProperty"));
    EXPECT_EQ(Page().ActiveIndex(), 0);
}

// A text layer opens the text dialog, and with Ctrl or Alt held nothing opens.
TEST_F(FormLayerTest, ATextLayerOpensTheTextDialogUnlessCtrlOrAltIsHeld) {
    OpenWithLayers(1);
    int index = 0;
    CMangaLayer* text = Page().AddLayerText(&index, false);
    text->text.textLines = {L"Hello"};
    text->text.SetFont(L"Sans", 0);
    // The list holds the font the layer uses, so the dialog is given a match for the layer's
    // "Sans".
    CFontList fonts;
    fonts.AddFont(L"Sans", {{L"Sans"}, 0});
    // Taken after the layer is added, so that the comparison at the end concerns the dialog alone.
    const std::string before = LastLabel();
    TFormObjectText dialog(host, fonts);
    form->SetTextDialog(&dialog);
    int opened = 0;
    QTimer closer;
    // Counts and dismisses the dialog. If it opened wrongly with a key held, the test would fail
    // on the count instead of waiting for an answer.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == &dialog) {
            ++opened;
            dialog.reject();
        }
    });
    closer.start(10);
    // Each key is released before the next goes down, so Ctrl and Alt are shown to block the
    // dialog separately.
    for (unsigned short key : {MK_Ctrl, MK_Alt}) {
        KeyEventDown(key);
        form->PopupProp(index);
        KeyEventUp(key);
    }
    EXPECT_EQ(opened, 0);
    form->PopupProp(index);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text->text.textLines, (std::vector<std::wstring>{L"Hello"}));
    EXPECT_EQ(LastLabel(), before); // Cancel records nothing
}

// A press on a row's thumbnail while Ctrl is held takes the layer's pixels as the selection;
// with Shift as well it adds them.
TEST_F(FormLayerTest, AThumbnailPressReplacesOrAddsTheSelection) {
    OpenWithLayers(2);
    // Two blocks of 10 by 10 that do not overlap: layer 0 covers x 10 to 19, layer 1 covers x 110
    // to 119. The points (15, 15) and (115, 15) then tell which layer is in the selection.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) {
            Page().layers[0]->img32.PixelSet(x, y, Bpp32(0xFF000000));
            Page().layers[1]->img32.PixelSet(x + 100, y, Bpp32(0xFF000000));
        }
    const auto selected = [this](int x, int y) { return Page().ActiveSelect()->m_image.PixelGet(x, y).v; };
    // Over the thumbnail of the row at the list position, with the keys held.
    const auto pressThumbnail = [this](int row, bool shift) {
        // The keys go down before the pointer moves, because the thumbnail counts as hovered
        // depending on them.
        KeyEventDown(MK_Ctrl);
        if (shift) KeyEventDown(MK_Shift);
        QPoint at = RowBody(row);
        // The thumbnail's place is not assumed: the pointer walks right one pixel at a time, and
        // the view is asked after each step, until it reports a hovered row.
        for (int x = 0; x < 120; ++x) {
            at.setX(x);
            QTest::mouseMove(form.get(), at);
            form->ListView()->OnKeyDown(&document->View());
            if (form->ListView()->ThumbHoverRow() != -1) break;
        }
        ASSERT_NE(form->ListView()->ThumbHoverRow(), -1);
        QTest::mousePress(form.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at);
        // Releases Ctrl and Shift together, so the next press starts with just the keys it asks
        // for.
        KeyEventClear();
    };
    // Row 0 is layer 1, so x 115 is selected. Row 1, layer 0, is then added with Shift, and last
    // pressed without it, which drops x 115 again.
    pressThumbnail(0, false);
    EXPECT_EQ(selected(115, 15), 255);
    EXPECT_EQ(selected(15, 15), 0);
    pressThumbnail(1, true);
    EXPECT_EQ(selected(115, 15), 255);
    EXPECT_EQ(selected(15, 15), 255);
    pressThumbnail(1, false);
    EXPECT_EQ(selected(115, 15), 0);
    EXPECT_EQ(selected(15, 15), 255);
}

// The panel can hold the keyboard focus while the artist works on the canvas, so both the press
// and the release must be passed on. A lost release would leave the document's dispatcher
// believing the key is still down.
TEST_F(FormLayerTest, AKeyOnThePanelReachesTheDocument) {
    OpenWithLayers(1);
    ASSERT_TRUE(document->Document().Dispatcher().NoKeydown());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &press);
    EXPECT_FALSE(document->Document().Dispatcher().NoKeydown());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &release);
    EXPECT_TRUE(document->Document().Dispatcher().NoKeydown());
}

TEST_F(FormLayerTest, TheWheelStepsHalfARowWithinTheEnds) {
    OpenWithLayers(30);
    ASSERT_TRUE(form->ScrollBarY->isEnabled());
    // A delta of 120 is one notch of a usual wheel; a negative one scrolls down the list.
    const auto turn = [this](int delta) {
        const QPointF at = RowBody(1);
        QWheelEvent wheel(at, form->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &wheel);
    };
    form->ScrollBarY->setValue(0);
    turn(-120);
    EXPECT_EQ(form->ScrollBarY->value(), 20);
    turn(120);
    // The first turn up returns from 20 to 0, and the second shows that the position stops there.
    turn(120);
    EXPECT_EQ(form->ScrollBarY->value(), 0);
    // At 20 a turn this asks for 4000, well past the end of 30 rows of 40, so the lower limit must
    // take hold.
    for (int i = 0; i < 200; ++i) turn(-120);
    // Where the bottom row meets the list's bottom: Qt's maximum counts the page plus one.
    EXPECT_EQ(form->ScrollBarY->value(), form->ScrollBarY->maximum() - 1);
    // The wheel's position is not the page's.
    EXPECT_EQ(Page().layerScroll, 0);
}

TEST_F(FormLayerTest, ABarScrollIsKeptPerPage) {
    OpenWithLayers(30);
    TMDIChild* first = document.get();
    // Moves the bar by an action, as a click beside its handle does. This position is stored in
    // the page, unlike the wheel's.
    form->ScrollBarY->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int kept = form->ScrollBarY->value();
    ASSERT_GT(kept, 0);
    EXPECT_EQ(Page().layerScroll, kept);

    auto second = std::make_unique<TStandaloneDocWindow>(host, host.drawing);
    second->FormCreate();
    TNewDocument blank;
    blank.width = 100;
    blank.height = 100;
    ASSERT_TRUE(second->Document().InitializePage(blank));
    second->FirstView(false);
    // The panel follows the host's active document and reads it again on FormResize. The second
    // page was never scrolled, so the bar goes to 0 and later returns to the first page's value.
    host.active = &second->Document();
    form->FormResize();
    EXPECT_EQ(form->ScrollBarY->value(), 0);
    host.active = &first->Document();
    form->FormResize();
    EXPECT_EQ(form->ScrollBarY->value(), kept);
    // The host must not point at the second document when its window is destroyed on the next
    // line.
    host.active = &first->Document();
    second.reset();
}

TEST_F(FormLayerTest, HoveringABodyShowsItsLayerOnlyAfterTheDelay) {
    OpenWithLayers(3);
    uint64_t now = 1000;
    // Time stands still unless the test changes `now`, so the delay can be checked to the
    // millisecond without waiting.
    form->SetClock([&now] { return now; });
    AM()->System()->layerPreview = true;
    Click(RowBody(0));
    // The click was at 1000. At 1399 the preview is still off, and at 1400, 400 later, row 2 shows
    // its layer 0.
    now = 1399;
    QTest::mouseMove(form.get(), RowBody(2));
    EXPECT_EQ(form->PreviewLayer(), -1);
    now = 1400;
    // One pixel aside, so that the pointer really moves and the panel gets an event at the new
    // time.
    QTest::mouseMove(form.get(), RowBody(2) + QPoint(1, 0));
    EXPECT_EQ(form->PreviewLayer(), 0);
    QTest::mouseMove(form.get(), RowEye(2));
    EXPECT_EQ(form->PreviewLayer(), -1);
    // The clock has not moved since 1400: once the preview has come up, going back to a body shows
    // that row's layer without a new wait.
    QTest::mouseMove(form.get(), RowBody(1));
    EXPECT_EQ(form->PreviewLayer(), 1);
    // A press on a body while the preview shows redraws the preview, not the canvas.
    host.updates.clear();
    QTest::mousePress(form.get(), Qt::LeftButton, {}, RowBody(1));
    ASSERT_FALSE(host.updates.empty());
    EXPECT_TRUE(host.updates.back() & muLayerPreview);
    EXPECT_FALSE(host.updates.back() & muCanvasView);
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, RowBody(1));

    AM()->System()->layerPreview = false;
    form->CheckCursorInside();
    // Far beyond the delay, so that nothing but the switched-off setting can keep layer 2 from
    // showing when the pointer reaches row 0.
    now = 9000;
    QTest::mouseMove(form.get(), RowBody(2));
    QTest::mouseMove(form.get(), RowBody(0));
    EXPECT_NE(form->PreviewLayer(), 2);
}

TEST_F(FormLayerTest, ADocumentAndAPictureDroppedTogetherBecomeTwoSteps) {
    OpenWithLayers(1);
    const std::filesystem::path wqm = SaveWqm(2);
    QImage colour(8, 8, QImage::Format_RGB32);
    colour.fill(QColor(200, 30, 40));
    const std::filesystem::path png = host.folder / "colour.png";
    ASSERT_TRUE(colour.save(QString::fromStdString(png.string())));
    form->DropFiles({PathText(wqm), PathText(png)});
    // One layer was there, two come from the project and one from the picture.
    EXPECT_EQ(Page().LayerCount(), 1 + 2 + 1);
    ASSERT_TRUE(History().CanUndo());
    EXPECT_EQ(LastLabel(), "Add 32bpp Image");
    // Undoing the newest step uncovers the import below it, which shows that the two files were
    // recorded separately and in the order they were dropped.
    document->UndoRedoAct(UndoStep);
    EXPECT_EQ(LastLabel(), "Import Layers");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FormLayerTest, AWqmDroppedOnTheDocumentIsImportedByThePanel) {
    OpenWithLayers(1);
    // A drop on the document goes through the host, which hands layered files to the importer set
    // here.
    host.layerImport = form.get();
    host.active = &document->Document();
    const std::filesystem::path wqm = SaveWqm(1);
    const TDropOutcome outcome = ImportDroppedFiles(host, host, {PathText(wqm)});
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_EQ(Page().LayerCount(), 2);
    EXPECT_EQ(LastLabel(), "Import Layers");

    // A file the reader refuses: page and history as they were, and the artist is told.
    const std::filesystem::path broken = host.folder / "broken.wqm";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the import reads it.
    std::ofstream(broken) << "TOLVEX but not really";
    ImportDroppedFiles(host, host, {PathText(broken)});
    EXPECT_EQ(Page().LayerCount(), 2);
    EXPECT_EQ(LastLabel(), "Import Layers");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find(L"broken.wqm"), std::wstring::npos);
}

TEST_F(FormLayerTest, OnAPageWithoutLayersTheCommandsDoNothing) {
    OpenWithLayers(2);
    while (Page().LayerCount() > 0) Page().layers.erase(Page().LayerCount() - 1);
    // With OK as the answer, a question that did come up would be accepted, so an unchanged page
    // is not owed to a refusal.
    services.answer = DA_OK;
    form->AddLayer(32);
    form->RemoveLayer(true);
    form->OnDelete();
    form->CombineFolder();
    form->OnMergeDown();
    EXPECT_EQ(Page().LayerCount(), 0);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_TRUE(services.messages.empty());
    form->LayerItemClick();
    EXPECT_FALSE(form->MenuItem("LayerAdd32Item")->isEnabled());
}

// MakeForm is called without OpenDocument, so the host has no active document. Each command must
// check for that before it reaches for a page.
TEST_F(FormLayerTest, StatusLineAndControlsWithoutADocument) {
    MakeForm();
    form->UpdateControl();
    EXPECT_TRUE(form->StatusBar->text().isEmpty());
    for (QToolButton* button : form->PanelLayerOp->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isEnabled());
    form->AddLayer(32);
    form->RemoveLayer(true);
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

// A mark near the left edge of the active 32-bit layer: its x after a flip tells where it went.
bool MarkAt(const CMangaLayer* layer, int x, int y) {
    // Looks at alpha alone, so the mark's colour does not matter.
    return layer->img32.PixelGet(x, y).a != 0;
}

// The turns are the main window's commands: the panel's rows run them by name.
TEST_F(FormLayerTest, TheTurnItemsRunTheMainWindowsRotations) {
    OpenWithLayers(1);
    // Each menu item with the command name the host must log when the item is triggered.
    const struct {
        const char* item;
        const char* command;
    } cases[] = {{"EditRotateRightItem", "ActionLayerRotateRight"},
                 {"EditRotateLeftItem", "ActionLayerRotateLeft"},
                 {"EditRotate180Item", "ActionLayerRotate180"},
                 {"EditRotateRadItem", "ActionLayerRotateRad"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Runs on each pass, so the states are fresh after the command before.
        form->EditItemClick();
        ASSERT_TRUE(form->MenuItem(c.item)->isEnabled());
        form->MenuItem(c.item)->trigger();
        EXPECT_EQ(host.log.back(), std::string("RunCommand ") + c.command);
    }
}

TEST_F(FormLayerTest, TheFlipAndMaskItemsRunTheirCommandsAsOneStepEach) {
    OpenWithLayers(2);
    CMangaLayer* layer = Page().ActiveLayer();
    layer->img32.PixelSet(3, 5, Bpp32(0xFF102030));
    // A mirror sends x to width - 1 - x: on a page 400 wide, 3 goes to 396. The old place must
    // also be empty, or the mark was copied and not moved.
    const int right = Page().width - 1 - 3;
    form->EditItemClick();
    ASSERT_TRUE(form->MenuItem("EditRotateMirrorItem")->isEnabled());
    form->MenuItem("EditRotateMirrorItem")->trigger();
    EXPECT_EQ(LastLabel(), "Layer Edit (Mirror)");
    EXPECT_TRUE(MarkAt(Page().ActiveLayer(), right, 5));
    EXPECT_FALSE(MarkAt(Page().ActiveLayer(), 3, 5));
    // Asks for these bits and lets the request carry others, while the mask below must request
    // exactly its three.
    EXPECT_EQ(host.updates.back() & 0x121, 0x121);

    form->LayerItemClick();
    ASSERT_TRUE(form->MenuItem("LayerMaskItem")->isEnabled());
    form->MenuItem("LayerMaskItem")->trigger();
    EXPECT_EQ(LastLabel(), "Mask");
    EXPECT_EQ(host.updates.back(), muNaviResize | muCanvasView | muUndoList);
    // The check marks are refreshed with the menu as well. Mask and inverse mask exclude each
    // other: choosing the second takes the mark off the first.
    form->LayerItemClick();
    EXPECT_TRUE(form->MenuItem("LayerMaskItem")->isChecked());
    form->MenuItem("LayerMaskInverseItem")->trigger();
    form->LayerItemClick();
    EXPECT_TRUE(form->MenuItem("LayerMaskInverseItem")->isChecked());
    EXPECT_FALSE(form->MenuItem("LayerMaskItem")->isChecked());
}

// A layer is not offered the type it already has. After the change to 1-bit the two checked items
// have swapped: 32-bit is offered and alpha is not.
TEST_F(FormLayerTest, TheConvertMenuOffersWhatTheLayerTakesAndConvertsOnOK) {
    OpenWithLayers(1);
    Page().ActiveLayer()->prop.name = L"Paint";
    form->ConvertItemClick();
    EXPECT_TRUE(form->MenuItem("ConvertAlphaItem")->isEnabled());
    EXPECT_FALSE(form->MenuItem("Convert32bppItem")->isEnabled());
    services.answer = DA_OK;
    form->MenuItem("Convert1bppItem")->trigger();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], L"Convert Paint to 1bpp layer?");
    EXPECT_EQ(Page().ActiveLayer()->type, Layer1bpp);
    EXPECT_EQ(LastLabel(), "Layer (to 1bpp)");
    form->ConvertItemClick();
    EXPECT_TRUE(form->MenuItem("Convert32bppItem")->isEnabled());
    EXPECT_FALSE(form->MenuItem("ConvertAlphaItem")->isEnabled());
}

TEST_F(FormLayerTest, ShowActiveTopPutsTheActiveRowAtTheTopUnlessItsFolderIsClosed) {
    OpenWithLayers(30);
    ASSERT_TRUE(form->ScrollBarY->isEnabled());
    Page().SetActive(20);
    form->ShowActiveTop();
    // Nine rows lie above layer 20, which is 360 with rows 40 high. The bar cannot pass its
    // maximum, so the smaller of the two is expected.
    const int h = form->ListView()->H();
    // Rows count from the top of the stack: layer 20 of 30 is the ninth row from the top.
    EXPECT_EQ(form->ScrollBarY->value(), std::min((30 - 1 - 20) * h, form->ScrollBarY->maximum()));

    int index = 0;
    // The folder is added above layer 2, and the next layer goes into it, as the parentId check
    // confirms. Once the folder is closed that layer has no row to scroll to, so the bar stays at
    // 0.
    Page().SetActive(2);
    CMangaLayer* folder = Page().AddLayerFolder(&index, false);
    Page().AddLayer32(&index, true, false);
    ASSERT_EQ(Page().LayerAt(index)->parentId, folder->id);
    folder->SetOpenFolder(false);
    form->FormResize();
    form->ScrollBarY->setValue(0);
    form->ShowActiveTop();
    EXPECT_EQ(form->ScrollBarY->value(), 0);
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST_F(FormLayerTest, HomogenisingGivesEveryInkedPixelTheDialogsDensity) {
    OpenWithLayers(1);
    int index = 0;
    CMangaLayer* ink = Page().AddLayer8(&index, false, 0);
    // One faint pixel on an empty layer: its density goes from 100 to 255, while its blank
    // neighbour must stay 0.
    ink->img8.PixelSet(4, 4, TBpp8{100});
    form->EditItemClick();
    ASSERT_TRUE(form->MenuItem("EditHomogenItem")->isEnabled());
    // The black foreground offers full density.
    QTimer::singleShot(
        0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("BitBtnOk")->click(); });
    form->MenuItem("EditHomogenItem")->trigger();
    EXPECT_EQ(ink->img8.PixelGet(4, 4).v, 255);
    EXPECT_EQ(ink->img8.PixelGet(5, 4).v, 0);
    EXPECT_EQ(LastLabel(), "Layer (Homogenize)");
}

// The next modal dialog's box typed over, then OK.
void TypeIntoNextDialog(const char* box, const QString& text) {
    // Call this before triggering the command, since the trigger does not return until the dialog
    // closes. The box name and text are captured by value because the function has returned by the
    // time the timer fires.
    QTimer::singleShot(0, [box, text] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        auto* edit = modal->findChild<QLineEdit*>(box);
        ASSERT_TRUE(edit) << box;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        modal->findChild<QPushButton*>("BitBtnOk")->click();
    });
}

TEST_F(FormLayerTest, StretchGrowAndShrinkTakeTheirDialogsAmounts) {
    OpenWithLayers(1);
    int index = 0;
    CMangaLayer* ink = Page().AddLayer8(&index, false, 0);
    ink->img8.PixelSet(100, 100, TBpp8{255});
    form->EditItemClick();

    // Half the width, the proportions kept: the dot moves to (50, 50), shrinking asks nothing.
    TypeIntoNextDialog("EditWidth", QStringLiteral("200"));
    form->MenuItem("EditStretchItem")->trigger();
    EXPECT_EQ(LastLabel(), "Layer (Resize)");
    // Fetched again, so the checks do not rely on a pointer taken before the resize. The dot may
    // be spread by the scaling, so any density above 0 is accepted.
    ink = Page().ActiveLayer();
    EXPECT_GT(ink->img8.PixelGet(50, 50).v, 0);
    EXPECT_EQ(ink->img8.PixelGet(100, 100).v, 0);

    // A fresh dot at full density. Growing by 2 must reach x 202 and stop before 203; shrinking by
    // 2 then clears 202 and leaves the dot's own place at 255.
    ink->img8.PixelSet(200, 200, TBpp8{255});
    TypeIntoNextDialog("Edit", QStringLiteral("2"));
    form->MenuItem("EditExpandItem")->trigger();
    EXPECT_EQ(LastLabel(), "Layer (Extend)");
    EXPECT_EQ(ink->img8.PixelGet(202, 200).v, 255);
    EXPECT_EQ(ink->img8.PixelGet(203, 200).v, 0);

    TypeIntoNextDialog("Edit", QStringLiteral("2"));
    form->MenuItem("EditContractItem")->trigger();
    EXPECT_EQ(LastLabel(), "Layer (Shrink)");
    EXPECT_EQ(ink->img8.PixelGet(202, 200).v, 0);
    EXPECT_EQ(ink->img8.PixelGet(200, 200).v, 255);
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST_F(FormLayerTest, ThePopupTakesTheActiveLayersPixelsAsTheSelection) {
    OpenWithLayers(1);
    Page().ActiveLayer()->img32.PixelSet(7, 9, Bpp32(0xFF000000));
    // A right click on the row opens the popup, which enables the item.
    QTest::mouseMove(form.get(), RowBody(0));
    QTest::mouseClick(form.get(), Qt::RightButton, {}, RowBody(0));
    QAction* import = form->PopupMenu->findChild<QAction*>(QStringLiteral("PopupSelectImport"));
    ASSERT_TRUE(import->isEnabled());
    // The menu is still open after the click, so it is closed before the item is run directly.
    form->PopupMenu->close();
    import->trigger();
    EXPECT_EQ(LastLabel(), "Select Pixels");
    // The selection has the inked pixel at full strength and leaves out the blank one beside it.
    EXPECT_EQ(Page().ActiveSelect()->m_image.PixelGet(7, 9).v, 255);
    EXPECT_EQ(Page().ActiveSelect()->m_image.PixelGet(8, 9).v, 0);
}

} // namespace
} // namespace kiln
