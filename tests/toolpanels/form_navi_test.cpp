/*
 * Exercises the navigator panel on an open document: its strip of buttons, its status texts, the
 * mouse drags that pan and zoom the canvas, and when it redraws its preview. The fixture opens the
 * document before creating the panel, shows it at its normal size, and converts page points to
 * panel points so that drags can be written in page coordinates. Results are read from the
 * document's view, except for redraws, which are counted, and timings, which are caught from the
 * debug log. Key state and the host's panel pointer outlast a panel, so the fixture resets both.
 */
#include "app/document/debug_log.h"
#include "app/toolpanels/form_navi.h"
#include "core/base/key_state.h"
#include "core/base/manga_bench.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"
#include "panel_fixture.h"

#include <QStatusBar>
#include <QToolButton>

#include <chrono>
#include <thread>

namespace kiln {
namespace {

class NaviPanelTest : public PanelFixture {
protected:
    NaviPanelTest() {
        OpenDocument();
        navi = std::make_unique<TFormNavi>(host, drawing.system);
        navi->FormCreate();
        host.panels.FormNavi = navi.get();
        navi->resize(TFormNavi::kClientWidth, TFormNavi::kClientHeight);
        navi->show();
        navi->UpdateToolbar();
        navi->DoResize(true);
        KeyEventClear();
    }
    // The zoom test presses Ctrl and Space and never releases them, so the keys are cleared here
    // for the next test. The host's pointer is dropped while the panel still exists, since members
    // are destroyed after this body.
    ~NaviPanelTest() override {
        KeyEventClear();
        host.panels.FormNavi = nullptr;
    }
    CMangaView& View() { return document->View(); }
    // The panel point over a page point.
    QPoint Over(double px, double py) {
        // The preview's corner plus the page point scaled to the preview, moved down by the tool
        // strip above the view. If the preview is a quarter of the page's width, page x 100 lies
        // 25 pixels right of ox. Fractions are cut off, so a point is exact only to one panel
        // pixel.
        int ox = 0, oy = 0;
        navi->View().NaviImgPos(&View(), &ox, &oy);
        const CMangaEngine& page = document->PageRef();
        const double s = double(page.previewImage.width) / page.width;
        return {int(ox + px * s), int(oy + py * s) + TFormNavi::kToolBarHeight};
    }
    // The page point now in the middle of the canvas, by which the tests measure panning.
    CVector2<double> CanvasCentre() {
        CVector2<double> c;
        View().ClientToImage(View().ClientWidth() * 0.5, View().ClientHeight() * 0.5, &c.x, &c.y);
        return c;
    }

    std::unique_ptr<TFormNavi> navi;
};

TEST_F(NaviPanelTest, TheStripShowsOnlyWithADocumentAndTheResetButtonsFollowTheView) {
    EXPECT_TRUE(navi->findChild<QWidget*>(QStringLiteral("ToolBar"))->isVisible());
    document->Zoom(1.0);
    // Document and panel are separate: a zoom set on the document needs this call before the
    // buttons are read, whereas the panel's own buttons below refresh them by themselves.
    navi->UpdateControl();
    EXPECT_FALSE(navi->ToolButtonZoomDefault->isEnabled());
    EXPECT_FALSE(navi->ToolButtonDefault->isEnabled());
    QTest::mouseClick(navi->ToolButtonZoomIn, Qt::LeftButton);
    EXPECT_GT(View().Zoom(), 1.0);
    EXPECT_TRUE(navi->ToolButtonZoomDefault->isEnabled());
    QTest::mouseClick(navi->ToolButtonZoomDefault, Qt::LeftButton);
    EXPECT_EQ(View().Zoom(), 1.0);
    EXPECT_FALSE(navi->ToolButtonZoomDefault->isEnabled());
    QTest::mouseClick(navi->ToolButtonFlip, Qt::LeftButton);
    EXPECT_TRUE(View().UseRM());
    EXPECT_TRUE(navi->ToolButtonDefault->isEnabled());
    // A double click anywhere in the panel turns the view back.
    QTest::mouseDClick(navi.get(), Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_FALSE(View().UseRM());
    EXPECT_FALSE(navi->ToolButtonDefault->isEnabled());

    // Only the host's active document is taken away; the document itself stays open until the
    // fixture ends.
    host.active = nullptr;
    navi->UpdateToolbar();
    EXPECT_FALSE(navi->findChild<QWidget*>(QStringLiteral("ToolBar"))->isVisible());
}

TEST_F(NaviPanelTest, TheStatusBarNamesTheNextUndoAndRedo) {
    CMangaLayer& layer = *document->PageRef().ActiveLayer();
    const NRECT rect(0, 0, 10, 10);
    // The text given with the undo entry is what the status bar repeats: behind << in the first
    // panel while it can be undone, behind >> in the second once it has been.
    ASSERT_TRUE(document->Document().History().PushUndoRect(layer.img32, &rect,
                                                            document->PageRef().ActiveIndex(), "Brush"));
    navi->UpdateControl();
    EXPECT_EQ(navi->StatusText(0), QStringLiteral("<< Brush"));
    EXPECT_EQ(navi->StatusText(1), QString());
    document->UndoRedoAct(0);
    navi->UpdateControl();
    EXPECT_EQ(navi->StatusText(0), QString());
    EXPECT_EQ(navi->StatusText(1), QStringLiteral(">> Brush"));

    // Repaint times replace the panels while a drag pans; the release brings them back.
    for (int i = 0; i < 8; ++i) navi->FpsCaption(5);
    // 1000 / 5 ms makes the 200 frames a second.
    EXPECT_EQ(navi->StatusBar()->currentMessage(), QStringLiteral("5 [ms] / 200 [fps] "));
    navi->ClearCaption();
    EXPECT_EQ(navi->StatusText(1), QStringLiteral(">> Brush"));
}

TEST_F(NaviPanelTest, ALeftDragPansARightDragZoomsWithTheZoomCursor) {
    document->Zoom(4.0);
    QTest::mousePress(navi.get(), Qt::LeftButton, {}, Over(100, 75));
    QTest::mouseMove(navi.get(), Over(300, 200));
    QTest::mouseRelease(navi.get(), Qt::LeftButton, {}, Over(300, 200));
    // One panel pixel covers a few page pixels.
    EXPECT_NEAR(CanvasCentre().x, 300, 4);
    EXPECT_NEAR(CanvasCentre().y, 200, 4);
    // Panning must leave the zoom alone.
    EXPECT_EQ(View().Zoom(), 4.0);

    const double zoom = View().Zoom();
    QTest::mousePress(navi.get(), Qt::RightButton, {}, QPoint(100, 120));
    EXPECT_NE(navi->cursor().shape(), Qt::PointingHandCursor);
    // No button changes during a move, so the right one is given only among those held, and that
    // is how the panel knows the drag goes on.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 90), navi->mapToGlobal(QPointF(100, 90)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(navi.get(), &move);
    QTest::mouseRelease(navi.get(), Qt::RightButton, {}, QPoint(100, 90));
    // Dragging up zooms out, down zooms in.
    EXPECT_LT(View().Zoom(), zoom);
    EXPECT_EQ(navi->cursor().shape(), Qt::PointingHandCursor);

    // Ctrl+Space turns the left drag into a zoom too.
    KeyEventDown(MK_Ctrl);
    // 0x20 is Space. Both keys go into the program's own key table, not through Qt events.
    KeyEventDown(0x20);
    const double before = View().Zoom();
    // Unlike the plain left drag, zooming must keep the middle of the canvas where it was, here to
    // within 2 page pixels.
    const CVector2<double> centre = CanvasCentre();
    QTest::mousePress(navi.get(), Qt::LeftButton, {}, QPoint(100, 120));
    QTest::mouseMove(navi.get(), QPoint(100, 140));
    QTest::mouseRelease(navi.get(), Qt::LeftButton, {}, QPoint(100, 140));
    EXPECT_GT(View().Zoom(), before);
    EXPECT_NEAR(CanvasCentre().x, centre.x, 2);
}

TEST_F(NaviPanelTest, CheckDirtyTakesUpChangesOnlyWhenThePageMayBeRead) {
    CMangaEngine& page = document->PageRef();
    // Counting from the present value leaves out the redraws made while the fixture set the panel
    // up.
    const int renders = navi->View().Renders();
    navi->CheckDirty();
    EXPECT_EQ(navi->View().Renders(), renders);
    *page.mergedPart->DirtyRect() = NRECT(0, 0, 10, 10);
    // A busy page is left alone and its dirty rectangle stays, so the change is only put off: the
    // first check after the page is free redraws once and empties the rectangle.
    page.busy = true;
    navi->CheckDirty();
    EXPECT_EQ(navi->View().Renders(), renders);
    page.busy = false;
    navi->CheckDirty();
    EXPECT_EQ(navi->View().Renders(), renders + 1);
    EXPECT_TRUE(page.mergedPart->DirtyRect()->IsNull());
    host.active = nullptr;
    *page.mergedPart->DirtyRect() = NRECT(0, 0, 10, 10);
    navi->CheckDirty();
    EXPECT_EQ(navi->View().Renders(), renders + 1);
}

TEST_F(NaviPanelTest, TheDragsTimingsGoToTheLogOnlyWhileItShows) {
    // Sleeps 2 ms inside the measured span so that slot 10 holds more than zero, and a later 0
    // proves that it was cleared.
    const auto time = [] {
        MangaBench().Begin(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        MangaBench().End(10);
    };
    time();
    // With the log hidden nothing is written, but the timing is still cleared, so it cannot add to
    // the next drag's.
    navi->AddHandLog();
    EXPECT_EQ(MangaBench().Ms(10), 0u);
    std::vector<std::wstring> lines;
    // The receiver refers to the local lines, so the log must be hidden again before the test
    // ends.
    host.debugLog.Show([&lines](const std::wstring& line) { lines.push_back(line); });
    time();
    QTest::mouseClick(navi.get(), Qt::LeftButton, {}, Over(200, 150));
    // Stops here on too few lines, as n - 3 would wrap round in an unsigned type.
    ASSERT_GE(lines.size(), 3u);
    const size_t n = lines.size();
    // rfind with position 0 tests the beginning only, because the measured time after it varies.
    // The block is looked for at the end, since other lines may come before it.
    EXPECT_EQ(lines[n - 3].rfind(L"rsz tmp ", 0), 0u);
    EXPECT_EQ(lines[n - 2].rfind(L"show tmp ", 0), 0u);
    EXPECT_EQ(lines[n - 1], L"");
    EXPECT_EQ(MangaBench().Ms(10), 0u);
    host.debugLog.Hide();
}

} // namespace
} // namespace kiln
