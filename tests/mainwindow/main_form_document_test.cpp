// The main window with real document windows: File > New makes a page that takes a stroke, and
// the Edit keys take it back and give it again.
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/projects/form_new.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kiln {
namespace {

class MainFormDocumentTest : public MainFormFixture {
protected:
    MainFormDocumentTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        form.SetDocWindowMaker([](CDocHost& host) { return new TMDIChild(host); });
    }

    TMDIChild* NewDocument() {
        WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
        return dynamic_cast<TMDIChild*>(form.AC());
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

TEST_F(MainFormDocumentTest, ANewPageTakesAStrokeThatUndoAndRedoTakeBackAndGiveAgain) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    TMDIChild* document = NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(form.ACI(), document);
    EXPECT_EQ(document->PageRef().width, 2000);
    EXPECT_EQ(document->Title(), L"Untitled");
    EXPECT_TRUE(document->windowTitle().startsWith(QStringLiteral("Untitled ( ")));
    // The page is larger than the window: it opens zoomed out, centred.
    EXPECT_LT(document->View().Zoom(), 1.0);

    TDocCanvas* canvas = document->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 800, 1000));
    for (int x = 800; x <= 1200; x += 20) QTest::mouseMove(canvas, CanvasPoint(*document, x, 1000));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 1200, 1000));
    ASSERT_TRUE(Painted(*document, 1000, 1000));
    EXPECT_FALSE(Painted(*document, 1000, 1100));

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Painted(*document, 1000, 1000));
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Painted(*document, 1000, 1000));
}

TEST_F(MainFormDocumentTest, CancellingTheNewDocumentDialogMakesNoWindow) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form.AC(), nullptr);
    EXPECT_EQ(form.DocumentWindowCount(), 0);
}

TEST_F(MainFormDocumentTest, EachNewWindowSitsBelowTheOneBefore) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    TMDIChild* first = NewDocument();
    TMDIChild* second = NewDocument();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->AutoSaveId(), second->AutoSaveId());
    const QPoint step = second->parentWidget()->pos() - first->parentWidget()->pos();
    EXPECT_EQ(step, QPoint(25, 25));
}

} // namespace
} // namespace kiln
