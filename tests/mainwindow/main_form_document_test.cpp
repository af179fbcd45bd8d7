// The main window with real document windows: File > New makes a page that takes a stroke, the
// Edit keys take it back and give it again, and the ants timer auto-saves it a minute later.
#include "app/dialogs/form_new.h"
#include "app/document/new_page.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/main_ticks.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqm_open.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "fileio/page_compare.h"
#include "main_form_fixture.h"
#include "platform/key_state_tracker.h"
#include "stepped_clock.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

namespace kiln {
namespace {

class MainFormDocumentTest : public MainFormFixture {
protected:
    MainFormDocumentTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }

    TMDIChild* NewDocument() {
        WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
        return form.ActiveChild();
    }
    static bool Painted(TMDIChild& document, int x, int y) {
        return document.PageRef().ActiveLayer()->img32.PixelGet(x, y).a != 0;
    }
    static QPoint CanvasPoint(TMDIChild& document, double x, double y) {
        double cx = 0, cy = 0;
        document.View().ImageToClient(x, y, &cx, &cy);
        return QPoint(int(cx), int(cy));
    }
};

// File > New draws the page once, in its first view: what the canvas shows then is what a
// repaint at the window's final size draws afresh, for a page that fits and an A4 page at 600 dpi
// that opens below the fit.
TEST_F(MainFormDocumentTest, ANewPageShowsFromItsFirstViewWhatALaterRepaintDraws) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    for (const QSize size : {QSize(400, 300), QSize(4961, 7016)}) {
        TNewDocument page;
        page.width = size.width();
        page.height = size.height();
        form.Workspace().CreateDocument(page);
        TMDIChild* document = form.ActiveChild();
        ASSERT_NE(document, nullptr);
        const QImage first = document->Canvas()->grab().toImage();
        QCoreApplication::processEvents();
        document->FormResize();
        EXPECT_EQ(document->Canvas()->grab().toImage(), first) << size.width();
    }
}

TEST_F(MainFormDocumentTest, ANewPageTakesAStrokeThatUndoAndRedoTakeBackAndGiveAgain) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    TMDIChild* document = NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(form.ACI(), &document->Document());
    EXPECT_EQ(document->PageRef().width, 2000);
    EXPECT_EQ(document->Document().Title(), L"Untitled");
    EXPECT_TRUE(document->windowTitle().startsWith(QStringLiteral("Untitled ( ")));
    // The page is larger than the window: it opens zoomed out, centred.
    EXPECT_LT(document->View().Zoom(), 1.0);

    const auto stroke = [&](int y) {
        TDocCanvas* canvas = document->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 800, y));
        for (int x = 800; x <= 1200; x += 20) QTest::mouseMove(canvas, CanvasPoint(*document, x, y));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 1200, y));
    };
    stroke(1000);
    ASSERT_TRUE(Painted(*document, 1000, 1000));
    EXPECT_FALSE(Painted(*document, 1000, 1100));
    // The stroke's record is compressed on the history's thread and taken back in a later turn.
    QTRY_VERIFY_WITH_TIMEOUT(!document->Document().History().HasDeferred(), 20000);

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Painted(*document, 1000, 1000));
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Painted(*document, 1000, 1000));

    // Undone at once after the pen-up, while the thread has the record, and given back.
    stroke(1100);
    ASSERT_TRUE(Painted(*document, 1000, 1100));
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Painted(*document, 1000, 1100));
    EXPECT_TRUE(Painted(*document, 1000, 1000));
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Painted(*document, 1000, 1100));
}

TEST_F(MainFormDocumentTest, CancellingTheNewDocumentDialogMakesNoWindow) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form.AC(), nullptr);
    EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), 0);
}

TEST_F(MainFormDocumentTest, EachNewWindowSitsBelowTheOneBefore) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    TMDIChild* first = NewDocument();
    TMDIChild* second = NewDocument();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Document().AutoSaveId(), second->Document().AutoSaveId());
    const QPoint step = second->parentWidget()->pos() - first->parentWidget()->pos();
    EXPECT_EQ(step, QPoint(25, 25));
}

TEST_F(MainFormDocumentTest, TheCascadeStaysInsideTheDocumentArea) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    const QRect inside = form.Workspace().Area()->viewport()->rect();
    std::vector<QPoint> places;
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(NewDocument(), nullptr);
        const QRect frame = form.Workspace().Area()->currentSubWindow()->geometry();
        EXPECT_TRUE(inside.contains(frame)) << i << ": " << frame.bottom() << " below " << inside.bottom();
        places.push_back(frame.topLeft());
    }
    // It still steps while there is room.
    EXPECT_EQ(places[1] - places[0], QPoint(25, 25));
}

TEST_F(MainFormDocumentTest, QuittingBringsEachEditedPageForwardBeforeItsQuestion) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    std::vector<TMDIChild*> documents;
    for (int i = 0; i < 3; ++i) documents.push_back(NewDocument());
    ASSERT_TRUE(documents[0] && documents[1] && documents[2]);
    documents[0]->Document().SetNeedsSave(true);
    documents[2]->Document().SetNeedsSave(true);
    std::vector<CDocument*> asked;
    services.onMessage = [&] { asked.push_back(form.AC()); };
    services.answer = DA_No;
    form.Workspace().Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(documents[1]->parentWidget()));

    EXPECT_TRUE(form.close());
    services.onMessage = nullptr;
    EXPECT_EQ(asked, (std::vector<CDocument*>{&documents[0]->Document(), &documents[2]->Document()}));
}

// The whole road as the program runs it: key state from the application's events, Ctrl+N through
// the window system, a mouse stroke, and the ants timer's ticks on a stepped clock.
TEST_F(MainFormDocumentTest, AStrokeIsAutoSavedByTheAntsTimerAMinuteAfterItEnds) {
    CSteppedClock clock{10000};
    CKeyStateTracker keys;
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    // On a real keyboard Ctrl+N's keys come up while the dialog blocks the main window.
    QWindow* window = form.windowHandle();
    QTest::keyPress(window, Qt::Key_Control);
    // Through the window system a zero-delay timer can fire before the dialog is up: poll for it.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answer, window] {
        auto* dialog = qobject_cast<TFormNew*>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer.stop();
        QTest::keyRelease(window, Qt::Key_N, Qt::ControlModifier);
        QTest::keyRelease(window, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    answer.start(10);
    QTest::keyPress(window, Qt::Key_N, Qt::ControlModifier);
    auto* document = form.ActiveChild();
    ASSERT_NE(document, nullptr);

    TDocCanvas* canvas = document->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 800, 1000));
    for (int x = 800; x <= 1200; x += 40) QTest::mouseMove(canvas, CanvasPoint(*document, x, 1000));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 1200, 1000));
    ASSERT_TRUE(Painted(*document, 1000, 1000));

    const std::filesystem::path folder =
        data.path() / "Tolvex++" / "autosave" / document->Document().AutoSaveId();
    const auto tick = [&](uint32_t at) {
        clock.Set(at);
        form.Ticks().TimerAntTimer();
    };
    tick(10000);
    tick(69999);
    EXPECT_FALSE(std::filesystem::exists(folder));
    tick(70000);
    // Parts of blocks are compressed and the written file lands off the window's thread; the
    // next tick takes each result.
    for (uint32_t at = 70200; at < 80000 && !std::filesystem::exists(folder / "auto_save_path.xml");
         at += 200) {
        document->Document().AutoSaveState().Wait();
        tick(at);
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "auto_save.wqm"));
    EXPECT_EQ(CMangaAutoSave::Fullpath(folder / "auto_save_path.xml"), L"Untitled");
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Tolvex++" / "autosave_backup" /
                                        (document->Document().AutoSaveId() + ".wqm")));
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, folder / "auto_save.wqm", nullptr, &info, nullptr));
    test::ExpectSamePages(opened, document->PageRef());
}

} // namespace
} // namespace kiln
