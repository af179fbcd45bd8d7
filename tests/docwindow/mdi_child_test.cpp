/*
 * Drives a real document window and checks what reaches the page, the view, the history and the
 * panels. Mouse, pen, touch, wheel and key events go to the canvas through Qt, while other tests
 * call the window's methods directly. Most begin with ShowPage, which gives a page at zoom 1, and
 * turn page points into widget points with CanvasPoint, so the expectations can be written in page
 * pixels. The tool, brush, rulers and progress window are shared by the whole program, so a test
 * that changes one puts it back.
 */
#include "app/widgets/status_panels.h"
#include "core/brush/brush_info.h"
#include "core/commands/shape_fill_commands.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "docwindow/standalone_doc_window.h"
#include "mdi_child_fixture.h"
#include "platform/qt_tablet.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QStyleHints>
#include <QTabletEvent>
#include <QWheelEvent>

#include <numbers>

namespace kiln {
namespace {

using MDIChildTest = MDIChildFixture;

TEST_F(MDIChildTest, AMouseStrokeDrawsUnderThePointerAndUndoTakesItBack) {
    ShowPage(400, 300);
    ASSERT_DOUBLE_EQ(window->View().Zoom(), 1.0);
    DragAcross(100, 300, 150);
    EXPECT_TRUE(Painted(150, 150));
    EXPECT_TRUE(Painted(250, 150));
    EXPECT_FALSE(Painted(200, 170)); // 20 pixels off the line
    EXPECT_TRUE(window->Document().CanUndo());

    host.updates.clear();
    // 0 undoes and 1 redoes: the ink goes after the first call and is back after the second.
    window->UndoRedoAct(0);
    EXPECT_FALSE(Painted(150, 150));
    EXPECT_FALSE(Painted(250, 150));
    window->UndoRedoAct(1);
    EXPECT_TRUE(Painted(250, 150));
}

// A vector rectangle shows where it lies on the page at every zoom, turned, mirrored, scrolled or
// not: the layer's vector image is drawn from the page point it was rendered from.
TEST_F(MDIChildTest, AVectorRectangleShowsUnderItsPlaceAfterZoomingAndScrolling) {
    ShowPage(400, 300);
    int index = -1;
    ASSERT_NE(Page().AddLayerVector(&index, false), nullptr);
    Page().SetActive(index);
    // The rectangle runs from (250, 180) to (310, 220), so the probes below are its centre (280,
    // 200) and a point 20 left of and 10 above its corner.
    EventFillRect(&window->Document().Dispatcher(), 250, 180, 60, 40, 60, 40, Bpp32(0xFFFF0000u), 255);
    ASSERT_EQ(Page().ActiveLayer()->vectors.count(), 1);
    // At 100 %, then zoomed in, turned a sixth of a turn or mirrored, and scrolled so that the
    // rectangle's corner stands mid-canvas.
    const struct {
        double zoom, turn;
        bool mirror;
    } views[] = {{1, 0, false}, {2, 0, false}, {4, 0, false}, {2, std::numbers::pi / 3, false}, {2, 0, true}};
    for (const auto& [zoom, turn, mirror] : views) {
        SCOPED_TRACE(testing::Message() << zoom << " turned " << turn << (mirror ? " mirrored" : ""));
        // Set in every round, so a mirror never carries over, and before SetView, which then
        // places the corner with the mirror already in force.
        window->View().Info().SetMirror(mirror ? -1 : 1, 1);
        if (zoom > 1) SetView(zoom, turn, 250, 180, 350, 250);
        // As the shape tool's update bits do: the objects are drawn again.
        window->UpdateViewDirty();
        const QImage shown = window->Canvas()->grab().toImage();
        // At zoom 4 and pixel ratio 1 the corner stands at (350, 250), so the centre, 30 and 20
        // page pixels further, falls on (470, 330) and the outside probe on (270, 210).
        const QPoint inside = CanvasPoint(280, 200), outside = CanvasPoint(230, 170);
        ASSERT_TRUE(shown.rect().contains(inside));
        EXPECT_EQ(shown.pixelColor(inside), QColor(255, 0, 0));
        // The centre has to be in the picture, but the outside probe may fall beyond its edge,
        // where there is no pixel to read.
        if (shown.rect().contains(outside)) {
            EXPECT_NE(shown.pixelColor(outside), QColor(255, 0, 0));
        }
    }
}

TEST_F(MDIChildTest, TheCanvasShowsTheStrokeItDrew) {
    ShowPage(400, 300);
    const QImage before = window->Canvas()->grab().toImage();
    DragAcross(100, 300, 150);
    const QImage after = window->Canvas()->grab().toImage();
    const QPoint on = CanvasPoint(200, 150);
    const QPoint off = CanvasPoint(200, 170);
    // The ink only has to darken its pixel, since its edge and blending are not the point here;
    // the pixel 20 off the line must stay exactly as it was.
    EXPECT_LT(qGray(after.pixel(on)), qGray(before.pixel(on)));
    EXPECT_EQ(after.pixel(off), before.pixel(off));
}

// A flick on a zoomed, turned and scrolled view: a press, one move and a release further on
// draw a line that ends at the release point, on the mouse road and on the pen's.
TEST_F(MDIChildTest, AFlickEndsAtTheReleasePointOnTheMouseAndThePenRoad) {
    // Owned by the application, so the device outlives the window and every event that names it.
    QPointingDevice* pen =
        new QPointingDevice("pen", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2,
                            QString(), QPointingDeviceUniqueId(), qApp);
    CQtTablet tablet;
    ASSERT_TRUE(tablet.Initialize(1, true, {pen}));
    host.tablet = &tablet;
    // The pen's last point is drawn at pressure 0: a width that followed it would taper away.
    CBrushInfo& brush = *AM()->Control()->brushNormal;
    // The brush is shared, so this is set back at the end of the test.
    brush.pressWidth = false;
    const double radius = brush.size / 2;
    ShowPage(400, 300);
    const int cw = window->View().ClientWidth(), ch = window->View().ClientHeight();
    TDocCanvas* canvas = window->Canvas();
    for (const bool penRoad : {false, true}) {
        // Both roads draw on the same layer: without this the pen's measurement would find the ink
        // of the mouse stroke.
        Page().ActiveLayer()->img32.Clear();
        Page().UpdateCopy();
        // Page point (150, 150) stands 37 pixels right of and 23 above the canvas centre, so a
        // mistake in the offset cannot hide behind symmetry.
        SetView(2.5, 0.4, 150, 150, cw / 2 + 37, ch / 2 - 23);
        const QPoint a = CanvasPoint(120, 140), b = CanvasPoint(150, 145), c = CanvasPoint(190, 152);
        if (penRoad) {
            const auto send = [&](QEvent::Type type, QPoint at, double pressure, Qt::MouseButtons held) {
                QTabletEvent event(type, pen, QPointF(at), canvas->mapToGlobal(QPointF(at)), pressure, 0, 0,
                                   0, 0, 0, Qt::NoModifier, Qt::LeftButton, held);
                tablet.OnEvent(&event); // as the program's event hook hands it over first
                QApplication::sendEvent(canvas, &event);
            };
            // The pen comes into range before it presses and leaves after the release. Both events
            // go to the tablet only, not to the canvas.
            QTabletEvent near(QEvent::TabletEnterProximity, pen, {}, {}, 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                              Qt::NoButton, Qt::NoButton);
            tablet.OnEvent(&near);
            send(QEvent::TabletPress, a, 0.8, Qt::LeftButton);
            send(QEvent::TabletMove, b, 0.8, Qt::LeftButton);
            // No move ever visits c: the release alone brings the point, so a stroke closed at the
            // last move would stop at b.
            send(QEvent::TabletRelease, c, 0.0, Qt::NoButton);
            QTabletEvent away(QEvent::TabletLeaveProximity, pen, {}, {}, 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                              Qt::NoButton, Qt::NoButton);
            tablet.OnEvent(&away);
        } else {
            QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, a);
            QTest::mouseMove(canvas, b);
            QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, c);
        }
        // An unfinished stroke would make the measurements below meaningless.
        ASSERT_FALSE(window->Document().Dispatcher().Brush().drawing) << penRoad;
        // CanvasPoint cuts to whole pixels, so the ends are read back from the points really sent
        // instead of taking (120, 140) and (190, 152) as they were.
        const CVector2d from = PagePoint(a), to = PagePoint(c);
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        const double reach = InkReach(from, to, radius + 1);
        // A round end reaches radius beyond the last point. The slack is one canvas pixel, 1 / 2.5
        // = 0.4 page pixels, plus 2 for soft edges. From a to c is about 71 page pixels but from a
        // to b only about 30, so a line ending at b misses by some 40.
        EXPECT_GE(reach, length + radius - 1 / 2.5 - 2) << penRoad;
        EXPECT_LE(reach, length + radius + 1.5) << penRoad;
        const CVector2d middle = (from + to) * 0.5;
        // Ink at the far end is not enough: the line must also be whole between the ends.
        EXPECT_TRUE(Painted(int(middle.x), int(middle.y))) << penRoad;
        // Each press asks the main window to set the stroke's taper from the brush first.
        EXPECT_EQ(host.iriNukiUpdates, penRoad ? 2 : 1);
    }
    brush.pressWidth = true;
    // The tablet is a local that is destroyed before the fixture's window, so neither the host nor
    // the dispatcher may keep pointing at it.
    host.tablet = nullptr;
    window->Document().Dispatcher().SetTablet(nullptr);
}

TEST_F(MDIChildTest, OneFingerOnTheCanvasPansThePageAndDrawsNothing) {
    ShowPage(400, 300);
    SetView(4, 0, 200, 150, window->View().ClientWidth() / 2, window->View().ClientHeight() / 2);
    // Static, so one touch device is made and kept for the life of the process.
    static QPointingDevice* screen = QTest::createTouchDevice();
    TDocCanvas* canvas = window->Canvas();
    const QPoint from(300, 200), to(360, 220);
    const CVector2d touched = PagePoint(from);
    // Each touchEvent sequence is sent when its temporary dies at the end of the statement, so
    // these four lines are four separate events.
    QTest::touchEvent(canvas, screen).press(1, from, canvas);
    QTest::touchEvent(canvas, screen).move(1, (from + to) / 2, canvas);
    QTest::touchEvent(canvas, screen).move(1, to, canvas);
    QTest::touchEvent(canvas, screen).release(1, to, canvas);
    const CVector2d under = PagePoint(to);
    // The finger goes 60 right and 20 down, which at zoom 4 and pixel ratio 1 is 15 and 5 page
    // pixels. The page point first touched must still lie under it, to within half a page pixel.
    EXPECT_NEAR(under.x, touched.x, 0.5);
    EXPECT_NEAR(under.y, touched.y, 0.5);
    EXPECT_FALSE(Painted(int(touched.x), int(touched.y)));
    EXPECT_FALSE(window->Document().Dispatcher().Brush().drawing);
}

// Qt makes no double click from a pen whose events the canvas takes: the pen road counts its taps.
TEST_F(MDIChildTest, ADoubleTapOfThePenResetsTheTurnAsADoubleClickDoes) {
    QPointingDevice* pen =
        new QPointingDevice("pen", 8, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2,
                            QString(), QPointingDeviceUniqueId(), qApp);
    ShowPage(400, 300);
    MangaTool()->SetViewRot();
    TDocCanvas* canvas = window->Canvas();
    // A made-up clock: the events carry their own timestamps, so the test need not wait for real
    // time to pass.
    ulong time = 5000;
    const auto tap = [&](QPoint at, ulong after) {
        time += after;
        // Press and release share one timestamp, so the time between taps is exactly the value
        // passed in.
        for (const auto& [type, held] : {std::pair{QEvent::TabletPress, Qt::LeftButton},
                                         std::pair{QEvent::TabletRelease, Qt::NoButton}}) {
            QTabletEvent event(type, pen, QPointF(at), canvas->mapToGlobal(QPointF(at)), held ? 0.5 : 0.0, 0,
                               0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton, held);
            event.setTimestamp(time);
            QApplication::sendEvent(canvas, &event);
        }
    };
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const QPoint at(200, 150);
    // Two taps too far apart in time leave the turn; two quick ones reset it.
    window->View().Info().SetRot(0.4);
    tap(at, 0);
    // With an interval of 400 the taps fall at 5000, 5450, 5900 and 5980. The first gaps of 450
    // are too long, and only the last one, 80, makes a pair.
    tap(at, ulong(interval) + 50);
    EXPECT_NEAR(window->View().Rot(), 0.4, 1e-9);
    // Again later than the interval, so this tap starts a new pair and does not complete one with
    // the tap before it.
    tap(at, ulong(interval) + 50);
    // One pixel away from its partner: a hand never taps the same spot twice, so a small shift
    // still counts.
    tap(at + QPoint(1, 1), 80);
    EXPECT_NEAR(window->View().Rot(), 0.0, 1e-9);
    MangaTool()->SetBrushNormal();
}

// Qt's frame of a document window has a menu whose Close claims Ctrl+W; beside the program's own
// File > Close on that key, Qt would find the key ambiguous and run neither.
TEST_F(MDIChildTest, TheWindowFrameLeavesCtrlWToTheProgramsClose) {
    QWidget top;
    auto* area = new QMdiArea(&top);
    area->resize(900, 700);
    QAction close(&top);
    close.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    close.setShortcutContext(Qt::ApplicationShortcut);
    top.addAction(&close);
    int closes = 0;
    QObject::connect(&close, &QAction::triggered, [&closes] { ++closes; });
    // This makes the window a child of the frame, which top deletes when the test ends. The
    // fixture's unique_ptr owns the window as well, hence the setParent(nullptr) on the last line.
    QMdiSubWindow* sub = area->addSubWindow(window.get());
    window->FormCreate();
    top.resize(900, 700);
    top.show();
    sub->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    // QTest offers a key press to Qt's shortcuts before delivering it, so the key takes the same
    // way as one typed on the canvas. A key found ambiguous would leave closes at 0.
    QTest::keyClick(window->Canvas(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closes, 1);
    // The window belongs to the fixture.
    window->setParent(nullptr);
}

TEST_F(MDIChildTest, MouseEventsMadeFromPenOrTouchAreIgnored) {
    ShowPage(400, 300);
    TDocCanvas* canvas = window->Canvas();
    const QPointF from = CanvasPoint(100, 150);
    const QPointF to = CanvasPoint(300, 150);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        // The same press, move and release as a real stroke; only the synthesized source tells
        // them apart. Pen and touch already arrive as events of their own, so taking these as well
        // would handle one gesture twice.
        QMouseEvent event(type, at, at, canvas->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier,
                          Qt::MouseEventSynthesizedBySystem);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_FALSE(Painted(200, 150));
    EXPECT_FALSE(window->Document().CanUndo());
}

TEST_F(MDIChildTest, ABusyPageTakesNoPressButStillFollowsThePointer) {
    ShowPage(400, 300);
    Page().busy = true;
    // The press, 51 moves and the release all arrive while the page is busy. None of them may
    // leave ink or an undo step.
    DragAcross(100, 300, 150);
    Page().busy = false;
    EXPECT_FALSE(Painted(200, 150));
    EXPECT_FALSE(window->Document().CanUndo());
}

TEST_F(MDIChildTest, StartingARulerDirectionPlacesAParallelRulerAndTellsTheSnapWindow) {
    ShowPage(400, 300);
    CMangaAlign& align = *AM()->Align();
    // Starts from another kind of ruler, so the parallel one found below can only come from the
    // call.
    align.SetBrush(AlignBrushCurve);
    host.updates.clear();
    window->StartRulerDirection(120, 80);
    EXPECT_EQ(align.Brush(), AlignBrushPara);
    EXPECT_TRUE(align.setting);
    EXPECT_EQ(align.paraX, 120);
    EXPECT_EQ(align.paraY, 80);
    // One update and no other: a second entry in the list would fail the test.
    EXPECT_EQ(host.updates, std::vector<int>{muAlignControl});
    // The rulers are shared by every window, and a later test's strokes would snap to one left on.
    align.SetBrush(AlignBrushNone);
    align.setting = false;
}

// Esc drops a pending move: the layer goes back to where it was and the panels hear of it.
TEST_F(MDIChildTest, CancellingALayerMovePutsTheLayerBack) {
    ShowPage(400, 300);
    CMangaLayer* layer = Page().ActiveLayer();
    layer->SetMoving(30, -10);
    // Set by hand, with the offset above, in place of a real drag of the layer.
    window->Document().Dispatcher().Mouse().layerMovePending = true;
    EXPECT_EQ(window->LayerMoveCancel(), muCanvasResize | muObjectResize | muNaviResize);
    EXPECT_EQ(layer->MovingX(), 0.0);
    EXPECT_EQ(layer->MovingY(), 0.0);
    EXPECT_FALSE(window->Document().Dispatcher().Mouse().layerMovePending);
    // With nothing pending any more, a second cancel changes nothing and asks for no redraw.
    EXPECT_EQ(window->LayerMoveCancel(), 0);
}

// Applying writes the floating transform into the page as one step, which undo takes back.
TEST_F(MDIChildTest, ApplyingATransformWritesItIntoThePageAsOneStep) {
    ShowPage(400, 300);
    DragAcross(100, 200, 150);
    ASSERT_TRUE(Painted(150, 150));
    window->View().Floating().BeginTransform();
    ASSERT_TRUE(window->Document().TransformMode());
    // Moves the floating ink 60 pixels down, so the stroke drawn at y = 150 has to land at y =
    // 210.
    window->View().Floating().ofsY = 60;
    host.updates.clear();
    window->ApplyTransform();
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_FALSE(Painted(150, 150));
    EXPECT_TRUE(Painted(150, 210));
    EXPECT_FALSE(host.updates.empty());
    // A single undo must clear the new place and fill the old one: two steps would leave one of
    // these checks failing.
    window->UndoRedoAct(0);
    EXPECT_TRUE(Painted(150, 150));
    EXPECT_FALSE(Painted(150, 210));
}

// Apply on a locked layer leaves the transform open with its panel, to cancel or to apply once
// the layer is unlocked.
TEST_F(MDIChildTest, ApplyingOnALockedLayerKeepsTheTransformAndItsPanel) {
    ShowPage(400, 300);
    DragAcross(100, 200, 150);
    window->View().Floating().BeginTransform();
    window->View().Floating().ofsY = 60;
    window->MakeTransformPanels();
    // Shown by hand, because the transform was begun on the view and not through the program's
    // command.
    window->PanelTransform->show();
    window->PageRef().ActiveLayer()->prop.locked = true;
    window->ApplyTransform();
    EXPECT_TRUE(window->Document().TransformMode());
    EXPECT_TRUE(window->PanelTransform->isVisible());
    EXPECT_FALSE(Painted(150, 210));

    window->PageRef().ActiveLayer()->prop.locked = false;
    // The transform is not set up again: it kept its offset of 60 through the refused apply, so
    // the ink still lands at y = 210.
    window->ApplyTransform();
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_FALSE(window->PanelTransform->isVisible());
    EXPECT_TRUE(Painted(150, 210));
}

TEST_F(MDIChildTest, AKeyOnTheTransformPanelsFilterListReachesTheCanvas) {
    ShowPage(400, 300);
    window->MakeTransformPanels();
    window->ComboBoxFilter->addItems({QStringLiteral("a"), QStringLiteral("b")});
    // With the first of two entries chosen, a Down key taken by the list would move it to 1.
    window->ComboBoxFilter->setCurrentIndex(0);
    QTest::keyPress(window->ComboBoxFilter, Qt::Key_Space);
    // The key went to the list but is held in the document's dispatcher, so it was passed on. The
    // release below must follow the same way, or Space would stay held.
    EXPECT_TRUE(window->Document().Dispatcher().KeyHeld(0x20));
    QTest::keyPress(window->ComboBoxFilter, Qt::Key_Down);
    EXPECT_EQ(window->ComboBoxFilter->currentIndex(), 0);
    QTest::keyRelease(window->ComboBoxFilter, Qt::Key_Space);
    EXPECT_FALSE(window->Document().Dispatcher().KeyHeld(0x20));
}

TEST_F(MDIChildTest, AnAutoRepeatReleaseLeavesTheKeyHeld) {
    ShowPage(400, 300);
    TDocCanvas* canvas = window->Canvas();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(canvas, &press);
    // The last argument marks the event as an auto-repeat. A key kept down can arrive as repeated
    // releases and presses, and believing such a release would drop Space while it is still held.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(canvas, &repeatRelease);
    EXPECT_TRUE(window->Document().Dispatcher().KeyHeld(0x20));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(canvas, &release);
    EXPECT_FALSE(window->Document().Dispatcher().KeyHeld(0x20));
}

TEST_F(MDIChildTest, AWheelStepIs120UnitsTowardsTheUserZoomingIn) {
    ShowPage(400, 300);
    const double start = window->View().Zoom();
    const auto turn = [&](int units) {
        const QPointF at(50, 50);
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, units), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->Canvas(), &event);
    };
    // Half a step changes nothing by itself but is remembered: the second -60 completes 120 units
    // and zooms in once.
    turn(-60);
    EXPECT_DOUBLE_EQ(window->View().Zoom(), start);
    turn(-60);
    const double zoomedIn = window->View().Zoom();
    EXPECT_GT(zoomedIn, start);
    // One full step the other way returns to exactly the starting zoom, not merely near it.
    turn(120);
    EXPECT_DOUBLE_EQ(window->View().Zoom(), start);
}

TEST_F(MDIChildTest, MovingAScrollBarMovesThePageAndZoomingMovesTheBars) {
    // The page is far larger than the 700 x 500 window, so there is something to scroll.
    ShowPage(2000, 2000);
    QScrollBar* bar = window->ScrollBarX();
    ASSERT_TRUE(bar->isEnabled());
    const int position = bar->value();
    const double offset = window->View().OfsX();
    // Acts as a click in the bar's trough does, so the bar reports the change as it would for the
    // user.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->value(), position);
    EXPECT_LT(window->View().OfsX(), offset); // the page moves left

    window->Zoom(0.25); // the whole page shows
    EXPECT_DOUBLE_EQ(window->View().Zoom(), 0.25);
    window->Zoom(1.0);
    window->FitWindow();
    EXPECT_DOUBLE_EQ(window->View().OfsX(), 0.0); // set by the fit, not read back from a bar
}

TEST_F(MDIChildTest, TheCaptionAndPanelsNameThePage) {
    ShowPage(2480, 3508);
    Page().SetDpi(300);
    window->Zoom(1.0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled ( 100% )"));
    Page().title = L"/w/p01.wqm";
    // Setting the title alone changes nothing on screen; the caption is rebuilt by the zoom, or by
    // UpdateCaption further down.
    window->Zoom(0.5);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("p01.wqm ( 50% )"));
    host.config.DisplayFullPath = true;
    window->UpdateCaption();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("p01.wqm - /w/p01.wqm ( 50% )"));
    CStatusPanels& panels = *window->StatusBar();
    EXPECT_EQ(panels.PanelText(0), QStringLiteral("50%"));
    EXPECT_EQ(panels.PanelText(1), QStringLiteral("2480 * 3508 pixel"));
    // Pixels over dpi times 2.54: 2480 / 300 * 2.54 = 21.00 and 3508 / 300 * 2.54 = 29.70. The
    // zoom of 50 % plays no part in it.
    EXPECT_EQ(panels.PanelText(2), QStringLiteral("21.00 * 29.70 cm"));
    EXPECT_EQ(panels.PanelText(3), QStringLiteral("300dpi"));
    // Each panel keeps at least its width and shows its whole text.
    for (int i = 0; i < panels.PanelCount(); ++i) {
        const QLabel* panel = panels.Panel(i);
        EXPECT_GE(panel->width(), kDocStatusPanelWidths[size_t(i)]) << i;
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text())) << i;
    }
}

TEST_F(MDIChildTest, TheFirstWindowFillsTheSpaceBesideTheToolsAndTheNextStepDown) {
    window->FormCreate();
    EXPECT_EQ(window->geometry(), QRect(0, 0, 908, 875));
    // The count includes the window being created: at 1 it opens in the corner, at 2 it keeps the
    // size and moves 25 pixels right and down.
    host.windows = 2;
    TStandaloneDocWindow second(host, host.drawing);
    second.FormCreate();
    EXPECT_EQ(second.geometry(), QRect(25, 25, 908, 875));
    EXPECT_FALSE(second.Document().AutoSaveId().empty());
}

TEST_F(MDIChildTest, FitWindowFitsThePageIntoTheCanvas) {
    // The canvas is the window less the scroll bars and the status bar.
    const int statusHeight = window->StatusBar()->sizeHint().height();
    ShowPage(1000, 500, 1210 + TMDIChild::kScrollBarYWidth,
             720 + TMDIChild::kScrollBarXHeight + statusHeight);
    ASSERT_EQ(window->View().ClientWidth(), 1210);
    ASSERT_EQ(window->View().ClientHeight(), 720);
    window->FitWindow();
    // The width allows 1210 / 1000 = 1.21 and the height 720 / 500 = 1.44. The smaller one wins,
    // and 0.99 of it leaves a thin margin.
    EXPECT_NEAR(window->View().Zoom(), 1.21 * 0.99, 1e-9);
    EXPECT_DOUBLE_EQ(window->View().OfsX(), 0.0);

    AM()->System()->rulerShow = true;
    window->FitWindow();
    // The rulers take 20 pixels, so the width now allows (1210 - 20) / 1000 = 1.19. An offset of
    // 10, half of those 20, centres the page in what is left.
    EXPECT_NEAR(window->View().Zoom(), 1.19 * 0.99, 1e-9);
    EXPECT_DOUBLE_EQ(window->View().OfsX(), 10.0);
    EXPECT_DOUBLE_EQ(window->View().OfsY(), 10.0);
}

TEST_F(MDIChildTest, ATinyWindowKeepsACanvasOfOnePixel) {
    ShowPage(400, 300);
    window->resize(5, 5);
    QCoreApplication::processEvents();
    // The bars leave no real room at 5 x 5. The size is held at 1 or more, so the view never has
    // to work with a zero or negative canvas.
    EXPECT_GE(window->View().ClientWidth(), 1);
    EXPECT_GE(window->View().ClientHeight(), 1);
    window->FitWindow(); // too small to fit: unchanged, and no fault
    EXPECT_DOUBLE_EQ(window->View().Zoom(), 1.0);
}

TEST_F(MDIChildTest, ALargePageOpensAStepBelowTheFitAndCentred) {
    // The steps of ShowPage are written out here because it opens the page with FirstView(false),
    // and this test needs true.
    window->FormCreate();
    window->resize(700, 500);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TNewDocument page;
    page.width = 4000;
    page.height = 4000;
    ASSERT_TRUE(window->Document().InitializePage(page));
    window->FirstView(true);
    // The page is square and the canvas wider than tall, so the height sets the fit.
    const double fit = double(window->View().ClientHeight()) / 4000;
    EXPECT_LT(window->View().Zoom(), fit);
    EXPECT_DOUBLE_EQ(window->View().OfsX(), 0.0);
    EXPECT_DOUBLE_EQ(window->View().OfsY(), 0.0);
}

TEST_F(MDIChildTest, AnAdoptedPageReplacesTheBlankOneWithAnEmptyHistory) {
    ShowPage(400, 300);
    DragAcross(100, 300, 150);
    // Makes sure there is a history to lose, or the empty one expected below would prove nothing.
    ASSERT_TRUE(window->Document().CanUndo());
    std::unique_ptr<CMangaEngine> read = AM()->CreateCore(64, 48, Layer8bpp, 300);
    ASSERT_TRUE(read);
    // Kept to compare addresses after the move: the document must take over this very page and not
    // a copy. It stays valid because the document now owns the page.
    CMangaEngine* raw = read.get();
    window->Document().AdoptPage(std::move(read), L"/w/read.wqm");
    EXPECT_EQ(&Page(), raw);
    EXPECT_EQ(window->Document().Title(), L"/w/read.wqm");
    EXPECT_FALSE(window->Document().CanUndo());
    window->UpdateCaption();
    EXPECT_EQ(window->StatusBar()->PanelText(1), QStringLiteral("64 * 48 pixel"));
}

TEST_F(MDIChildTest, ARecoveredPageTakesItsFolderAndAsksBeforeClosing) {
    ShowPage(400, 300);
    window->Document().TakeRecoveredPage(AM()->CreateCore(64, 48, Layer32bpp, 600), "1700000000",
                                         L"/w/lost.wqm");
    EXPECT_EQ(window->Document().AutoSaveId(), "1700000000");
    // True without any edit: the recovered work counts as unsaved from the start.
    EXPECT_TRUE(window->Document().NeedsSave());
    EXPECT_EQ(window->Document().Title(), L"/w/lost.wqm");
}

TEST_F(MDIChildTest, NewPagesTakeTheirTemplateUnderTheFirstLayer) {
    // -1 asks for no template, 0 and 1 give a closed one and 2 and 3 an open one. Each round
    // replaces the page made before it, so layers do not add up.
    for (int comic : {-1, 0, 1, 2, 3}) {
        TNewDocument page;
        page.width = 600;
        page.height = 800;
        page.layerType = Layer8bpp;
        page.comicTemplate = comic;
        page.background = true;
        // The alpha is 0 here but 0xFF in the page's colour below: the background is made opaque
        // whatever was passed.
        page.backgroundColor = Bpp32(0x00336699u);
        ASSERT_TRUE(window->Document().InitializePage(page)) << comic;
        CMangaEngine& made = Page();
        EXPECT_FALSE(made.checkerBG);
        EXPECT_EQ(made.bgColor.Word(), 0xFF336699u);
        // Setting up the page, template included, is not a step the artist can undo.
        EXPECT_FALSE(window->Document().CanUndo());
        if (comic < 0) {
            EXPECT_EQ(made.LayerCount(), 1);
            EXPECT_EQ(made.ActiveIndex(), 0);
            continue;
        }
        ASSERT_EQ(made.LayerCount(), 2) << comic;
        // The template lies at 0 and the drawing layer above it is the active one, so the first
        // stroke does not land on the template.
        EXPECT_EQ(made.ActiveIndex(), 1);
        EXPECT_EQ(made.LayerAt(0)->prop.name, L"Background") << comic;
        EXPECT_EQ(made.LayerAt(0)->vectors.count(), 1);
        EXPECT_EQ(made.LayerAt(0)->vectors.get(0)->m_prop.m_comic.m_open, comic >= 2);
    }
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

// A progress window that shows itself at the first report, as the program's does once work has
// run for a while.
class CShowingProgress : public CProgressWindow {
public:
    void Initialize() override { ++initialized; }
    void SetCancelEnabled(bool) override {}
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    bool Visible() const override { return shown; }
    void ProcessMessages() override {}
    // Shows the window without a call to Show, so only Hide can take it down again.
    bool Report(const CProgressCallbackInfo&) override {
        shown = true;
        return true;
    }
    bool shown = false;
    int initialized = 0;
};

// A save's progress (an auto-save's too) restarts the window's clock and takes it down at the end:
// it used to stay up at 100 % over the canvas once a slow save had shown it.
TEST_F(MDIChildTest, ADocumentsProgressTakesDownTheWindowItsReportsShowed) {
    CShowingProgress progress;
    // Registered for the whole program, so it is taken out at the end, before progress is
    // destroyed.
    SetProgressWindow(&progress);
    window->BeforeProgress(false);
    EXPECT_EQ(progress.initialized, 1);
    CProgressCallbackInfo info;
    // Plays the part of running work: the report goes through the global callback and ends in
    // Report above, which makes the window visible.
    MangaCallback()(info);
    EXPECT_TRUE(progress.Visible());
    window->AfterProgress();
    EXPECT_FALSE(progress.Visible());
    SetProgressWindow(nullptr);
}

} // namespace
} // namespace kiln
