// Select > Transform and Mesh Transform from the main window's keys: Ctrl+T begins a transform
// of a real document window, and pressed again settles it (asking when it changed something)
// instead of lifting the floating pixels a second time.
#include "app/dialogs/form_new.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/transform_commands.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "app/mainwindow/menus/menu_command_gate.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "app/widgets/status_panels.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/text/own_messages.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"

#include <QPushButton>
#include <QToolButton>

namespace kiln {
namespace {

class MainFormTransformTest : public MainFormFixture {
protected:
    MainFormTransformTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }

    // A new page with a stroke across its middle.
    TMDIChild* StrokedDocument() {
        EXPECT_TRUE(form.FormCreate());
        ShowActive();
        WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
        auto* document = form.ActiveChild();
        if (!document) return nullptr;
        TDocCanvas* canvas = document->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 800, 1000));
        for (int x = 800; x <= 1200; x += 20) QTest::mouseMove(canvas, CanvasPoint(*document, x, 1000));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 1200, 1000));
        return document;
    }
    static bool Painted(TMDIChild& document, int x, int y) {
        return document.PageRef().ActiveLayer()->img32.PixelGet(x, y).a != 0;
    }
    static QPoint CanvasPoint(TMDIChild& document, double x, double y) {
        double cx = 0, cy = 0;
        document.View().ImageToClient(x, y, &cx, &cy);
        return QPoint(int(cx), int(cy));
    }
    static std::string NextUndoLabel(TMDIChild& document) {
        const TUndoData* next = document.Document().History().NextUndo();
        return next ? next->m_label : std::string();
    }
    void CtrlT(Qt::KeyboardModifiers more = Qt::NoModifier) {
        QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier | more);
    }
};

TEST_F(MainFormTransformTest, CtrlTBeginsAndAgainSettlesTheTransform) {
    TMDIChild* document = StrokedDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Painted(*document, 1000, 1000));

    CtrlT();
    ASSERT_TRUE(document->Document().TransformMode());
    EXPECT_TRUE(document->PanelTransform->isVisible());
    EXPECT_FALSE(Painted(*document, 1000, 1000));
    // Unchanged, a second press closes it without a question and the stroke is back.
    CtrlT();
    EXPECT_FALSE(document->Document().TransformMode());
    EXPECT_FALSE(document->PanelTransform->isVisible());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(Painted(*document, 1000, 1000));
    EXPECT_EQ(NextUndoLabel(*document), "Brush");

    // Changed, it asks; Cancel keeps it open with the pixels still floating.
    CtrlT();
    QTest::mouseClick(document->SpeedButtonRight, Qt::LeftButton);
    services.answer = DA_Cancel;
    CtrlT();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], MainStr(28));
    EXPECT_TRUE(document->Document().TransformMode());
    EXPECT_TRUE(document->PanelTransform->isVisible());
    // Ctrl+Shift+T (Mesh Transform, greyed under a free transform) does nothing but say why;
    // Ctrl+T and Yes apply it as one step.
    CtrlT(Qt::ShiftModifier);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(form.StatusPanels()->currentMessage().toStdWString(), OwnStr(OwnSettleTransform));
    EXPECT_TRUE(document->PanelTransform->isVisible());
    services.answer = DA_Yes;
    CtrlT();
    EXPECT_FALSE(document->Document().TransformMode());
    EXPECT_FALSE(document->PanelTransform->isVisible());
    EXPECT_FALSE(document->PanelMesh->isVisible());
    EXPECT_EQ(NextUndoLabel(*document), "Layer Transform");
    EXPECT_TRUE(Painted(*document, 1000, 1000));

    // Ctrl+Shift+T begins a mesh transform.
    CtrlT(Qt::ShiftModifier);
    EXPECT_TRUE(document->Document().TransformMode());
    EXPECT_TRUE(document->PanelMesh->isVisible());
}

// Under an open transform every command whose menu entry is greyed refuses, whoever asks for it,
// and the page, its size and its history stay as they were; so do the handlers that change the
// page when called directly, as a tool window or a popup might.
TEST_F(MainFormTransformTest, UnderAnOpenTransformNoGreyedCommandOrPageHandlerChangesAnything) {
    TMDIChild* document = StrokedDocument();
    ASSERT_NE(document, nullptr);
    CtrlT();
    QTest::mouseClick(document->SpeedButtonRight, Qt::LeftButton);
    ASSERT_TRUE(document->Document().TransformMode());
    const CMangaEngine& page = document->PageRef();
    const auto state = [&] {
        return std::tuple{page.width, page.height, page.LayerCount(),
                          document->Document().History().m_revision, Painted(*document, 1000, 1000)};
    };
    const auto before = state();
    const CCommandRegistry& commands = form.Commands().Registry();
    const auto allows = [&](const char* id) {
        return MenuEntryAllows(
            id, [&](std::string_view menu) { return MenuState(menu, GatherMenuFacts(form, menu)); });
    };
    for (const char* id :
         {"ActionEditFill", "ActionEditClear", "ActionEditPaste", "ActionEditCut", "ActionEditResample",
          "ActionEditResize", "ActionEditRotateRight", "ActionFileSave", "ActionFileSaveAs",
          "ActionFileClose", "ActionSelectAll", "ActionFilterBlurGauss"})
        EXPECT_FALSE(allows(id)) << id;
    for (const TMainMenuEntry& entry : MainMenuTable()) {
        if (!entry.command || !commands.Contains(entry.command) || allows(entry.command)) continue;
        EXPECT_FALSE(commands.Run(entry.command)) << entry.command;
        EXPECT_EQ(state(), before) << entry.command;
        EXPECT_TRUE(document->Document().TransformMode()) << entry.command;
    }

    CMainCommands& handlers = form.Commands();
    handlers.Edit().ActionEditFillExecute();
    handlers.Edit().LayerClear();
    handlers.Edit().DoPaste();
    handlers.Edit().DoCut();
    handlers.Edit().ActionEditDeleteDraftExecute();
    handlers.ImageSize().EditResample();
    handlers.ImageSize().EditResize();
    handlers.Rotate().Rotate(0);
    handlers.Rotate().RotateLayer(0);
    handlers.Rotate().RotateLayerRad(0.5);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(document->Document().TransformMode());
    EXPECT_EQ(form.StatusPanels()->currentMessage().toStdWString(), OwnStr(OwnSettleTransform));
}

// Without a document every greyed command refuses and no window appears.
TEST_F(MainFormTransformTest, WithoutADocumentNoGreyedCommandRuns) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    const CCommandRegistry& commands = form.Commands().Registry();
    for (const TMainMenuEntry& entry : MainMenuTable()) {
        if (!entry.command || !commands.Contains(entry.command)) continue;
        if (MenuEntryAllows(entry.command, [&](std::string_view menu) {
                return MenuState(menu, GatherMenuFacts(form, menu));
            }))
            continue;
        EXPECT_FALSE(commands.Run(entry.command)) << entry.command;
        EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), 0) << entry.command;
    }
}

// A layer without pixels has nothing to lift: the keys begin nothing.
TEST_F(MainFormTransformTest, AnEmptyLayerBeginsNoTransform) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    CTransformCommands commands{form.Commands()};
    EXPECT_FALSE(commands.CanTransform());
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    auto* document = form.ActiveChild();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(commands.CanTransform());
    CtrlT();
    EXPECT_FALSE(document->Document().TransformMode());
    // Nor are the panels made.
    EXPECT_EQ(document->PanelTransform, nullptr);
}

using MainFormTransformOrderTest = MainFormFixture;

// A floating layer move is committed first, as a lift under it would lose what the move holds;
// an open transform is settled and nothing else is begun.
TEST_F(MainFormTransformOrderTest, FloatingWorkIsSettledBeforeTheLift) {
    form.Workspace().CreateDocument(TNewDocument{});
    ASSERT_EQ(windows.size(), 1u);
    CTransformCommands commands{form.Commands()};
    log.clear();
    commands.BeginTransforming(0);
    const auto moveDone = std::find(log.begin(), log.end(), "Doc1.LayerMoveDone");
    const auto begun = std::find(log.begin(), log.end(), "Doc1.BeginTransforming(0)");
    ASSERT_NE(begun, log.end());
    EXPECT_LT(moveDone, begun);
    log.clear();
    commands.BeginTransforming(1);
    EXPECT_TRUE(Logged(log, "Doc1.CancelTransform"));
    EXPECT_FALSE(Logged(log, "Doc1.BeginTransforming(1)"));
}

} // namespace
} // namespace kiln
