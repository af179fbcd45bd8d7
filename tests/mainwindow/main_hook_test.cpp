// The application event hook with real document windows offscreen: synthetic pen, touch and key
// events over other windows, the eraser end, the input-ready flag and Alt with Space.
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/main_hook.h"
#include "app/mainwindow/main_hook_rules.h"
#include "app/toolpanels/tool_panel_set.h"
#include "app/widgets/status_panels.h"
#include "core/base/key_state.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/filters/raster_services.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"
#include "platform/key_state_tracker.h"
#include "platform/qt_tablet.h"
#include "stepped_clock.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointingDevice>
#include <QStatusBar>
#include <QTabletEvent>
#include <QTest>

namespace kiln {
namespace {

// Each test starts with the form created and shown, one 400 by 300 page open in a real document
// window, and the normal brush chosen. Input is not yet marked ready: a test that needs the hook
// to act on pen or touch calls SetInputReady itself, which lets the first pen test compare the two
// states.
class MainHookTest : public MainFormFixture {
protected:
    MainHookTest()
        : pen("hook pen", 9001, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3),
          eraser("hook eraser", 9001, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Eraser,
                 QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3) {
        InstallRasterServices();
        InstallMangaView();
        // The maker is set before CreateDocument, so the page below opens in a window from
        // NewDocWindow and has a canvas and a dispatcher to look at.
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        EXPECT_TRUE(form.FormCreate());
        ShowActive();
        TNewDocument page;
        page.width = 400;
        page.height = 300;
        form.Workspace().CreateDocument(page);
        child = form.ActiveChild();
        control = AM()->Control();
        // These three values are a known start for the shared drawing state. The first pen test
        // expects them unchanged after pen events, so a write by the hook would show.
        control->penPressure = 1.0;
        control->penSeen = false;
        control->penOverDocument = false;
        MangaTool()->SetBrushNormal();
        // The copy is taken after SetBrushNormal, so the destructor puts back the normal brush,
        // whatever tool the test switched to. The tool is reached through a free function and not
        // through the fixture, hence the explicit restore.
        saved.Copy(MangaTool());
    }
    ~MainHookTest() override { MangaTool()->Copy(&saved); }

    // The event goes to the status bar, never to the canvas, so whatever the page learns of it
    // came through the hook. The local position is worked out from the global one to keep the two
    // consistent; tilt, tangential pressure, rotation and height stay zero.
    void Pen(QEvent::Type type, const QPointingDevice& device, QPointF global, double pressure,
             Qt::MouseButtons buttons = Qt::NoButton) {
        QWidget* target = form.statusBar();
        QTabletEvent event(type, &device, target->mapFromGlobal(global), global, pressure, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::NoButton, buttons);
        QApplication::sendEvent(target, &event);
    }
    // The mode is read for the tool's current group, and mode 3 counts only while the tool is a
    // brush. A false result therefore does not prove that a brush is active, which is why the
    // eraser test also asks IsBrush.
    bool Eraser() const { return MangaTool()->IsBrush() && MangaTool()->GetMode(MangaTool()->Group()) == 3; }

    QPointingDevice pen;
    QPointingDevice eraser;
    CKeyStateTracker keys;
    TMDIChild* child = nullptr;
    CMangaControl* control = nullptr;
    CMangaTool saved;
};

TEST_F(MainHookTest, APenOverAnotherWindowReachesThePageAtItsCanvasPosition) {
    ASSERT_NE(child, nullptr);
    auto* reader = dynamic_cast<CQtTablet*>(form.DocHost().window.Tablet());
    // The reader is given the test's own pen as its device list, so it can follow that pen with no
    // hardware attached.
    ASSERT_TRUE(reader && reader->Initialize(0, true, {&pen}));
    // Nothing before start-up has completed, but the pen reader, which the hook feeds, follows.
    const QPointF global = child->Canvas()->mapToGlobal(QPointF(30, 20));
    Pen(QEvent::TabletMove, pen, global, 0.3);
    EXPECT_EQ(form.DocHost().input.PenPressure(), 1.0);
    EXPECT_DOUBLE_EQ(reader->Pressure(), 0.3);
    EXPECT_EQ(reader->ScreenX(), global.x());

    form.SetInputReady();
    // The same event as before is sent again, so the ready flag is the only thing that can explain
    // the different pressure.
    Pen(QEvent::TabletMove, pen, global, 0.3);
    EXPECT_DOUBLE_EQ(form.DocHost().input.PenPressure(), 0.3);
    // The pen's pressure travels with the input road, not the shared drawing state, and the
    // pointer-pen flags stay off, so the mouse keeps its own strokes.
    EXPECT_EQ(control->penPressure, 1.0);
    EXPECT_FALSE(control->penSeen);
    EXPECT_FALSE(control->penOverDocument);
    const double ratio = child->Canvas()->PixelRatio();
    // The point started as (30, 20) on the canvas, went out as a global position and must come
    // back in canvas pixels: with a pixel ratio of 1.5 that would be (45, 30).
    EXPECT_DOUBLE_EQ(child->Document().Dispatcher().Mouse().clientX, 30 * ratio);
    EXPECT_DOUBLE_EQ(child->Document().Dispatcher().Mouse().clientY, 20 * ratio);
    // A press over another window starts nothing on the page.
    Pen(QEvent::TabletPress, pen, global, 0.5, Qt::LeftButton);
    EXPECT_FALSE(child->Document().ButtonPressed());
    Pen(QEvent::TabletLeaveProximity, pen, global, 0);
    // Leaving proximity brings back full pressure, not the 0.5 of the last press, so input without
    // a pen is not left faint.
    EXPECT_EQ(form.DocHost().input.PenPressure(), 1.0);
    // Reported pressures outside 0..1 are held within it.
    for (const auto& [reported, kept] : {std::pair{1.7, 1.0}, std::pair{-0.1, 0.0}}) {
        Pen(QEvent::TabletMove, pen, global, reported);
        EXPECT_DOUBLE_EQ(form.DocHost().input.PenPressure(), kept) << reported;
    }
}

TEST_F(MainHookTest, TheEraserEndSwitchesTheToolAndBack) {
    form.SetInputReady();
    const QPointF global = child->Canvas()->mapToGlobal(QPointF(30, 20));
    // With TailMode 0 the eraser end leaves the brush as it is; the same move with mode 1 below
    // switches the tool.
    form.Config().TailMode = 0;
    Pen(QEvent::TabletMove, eraser, global, 0.2);
    EXPECT_FALSE(Eraser());

    form.Config().TailMode = 1;
    Pen(QEvent::TabletMove, eraser, global, 0.2);
    EXPECT_TRUE(Eraser());
    // Both devices carry the id 9001, so the id cannot tell the ends apart; the pointer type
    // differs. The pen end alone is enough to bring the brush back, with no leave event between.
    Pen(QEvent::TabletMove, pen, global, 0.2);
    EXPECT_FALSE(Eraser());
    EXPECT_TRUE(MangaTool()->IsBrush());
}

TEST_F(MainHookTest, ATouchArrivesInCanvasPixels) {
    form.SetInputReady();
    // The touch device is static, so it is made once and outlives the test.
    static QPointingDevice* screen = QTest::createTouchDevice();
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // the count can be checked on the next line. The release below must use the same point id, 7,
    // to end this touch.
    QTest::touchEvent(child->Canvas(), screen).press(7, QPoint(10, 5), child->Canvas());
    ASSERT_EQ(child->Child().GetTouchCount(), 1);
    const MarletChild::TouchEvent touch = child->Child().GetTouch(0);
    const double ratio = child->Canvas()->PixelRatio();
    EXPECT_DOUBLE_EQ(touch.x, 10 * ratio);
    EXPECT_DOUBLE_EQ(touch.y, 5 * ratio);
    EXPECT_EQ(touch.type, MarletChild::TouchFinger);
    QTest::touchEvent(child->Canvas(), screen).release(7, QPoint(10, 5), child->Canvas());
    EXPECT_EQ(child->Child().GetTouchCount(), 0);
}

// A probe counts the key events that reach it; the hook consumes those it takes.
class CKeyProbe : public QWidget {
public:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
    void keyReleaseEvent(QKeyEvent*) override { ++releases; }
    int presses = 0;
    int releases = 0;
};

TEST_F(MainHookTest, AltWithSpaceAndALateAltReleaseGoToTheDocument) {
    CKeyProbe probe;
    // The clock stands still until Set is called, so the gap between Alt going down and coming up
    // is exact.
    CSteppedClock clock(1000);
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&probe, &altDown);
    EXPECT_EQ(probe.presses, 1);
    QKeyEvent spaceDown(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    QApplication::sendEvent(&probe, &spaceDown);
    // Alt alone passed through to the probe, but Space with Alt is consumed: the count stays at 1
    // and the document holds key 0x20 instead.
    EXPECT_EQ(probe.presses, 1);
    EXPECT_TRUE(child->Document().Dispatcher().KeyHeld(0x20));
    // Both calls drop what the first half left held, so the Alt timing below starts from no keys.
    KeyEventClear();
    child->ClearKeyState();

    // The press is given straight to the document window, which stamps it with the clock: 1000.
    // The release at 1400 is 400 later and still goes to the probe, leaving 0x12 held; at 1401 the
    // gap is 401, so the hook consumes the release and the document lets the key go.
    child->FormKeyDown(0x12);
    ASSERT_EQ(child->Document().KeyTick(), 1000u);
    clock.Set(1400);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&probe, &altUp);
    EXPECT_EQ(probe.releases, 1);
    EXPECT_TRUE(child->Document().Dispatcher().KeyHeld(0x12));
    clock.Set(1401);
    QKeyEvent lateAltUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&probe, &lateAltUp);
    EXPECT_EQ(probe.releases, 1);
    EXPECT_FALSE(child->Document().Dispatcher().KeyHeld(0x12));
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

class CPreviewingLayers : public CLayerPanel {
public:
    void UpdateView() override {}
    void UpdateControl() override {}
    void FormResize() override {}
    void ShowActiveTop() override {}
    int PreviewLayer() const override { return preview; }
    void PopupProp(int) override {}
    int preview = -1;
};

// A key reaches the document by one road whoever has the focus: a tool window, the main window
// or the document window itself; none while the layer panel shows a layer alone.
TEST_F(MainHookTest, KeysFromEveryWindowReachTheDocumentUnlessALayerIsPreviewed) {
    CPreviewingLayers layers;
    form.Panels().FormLayer = &layers;
    ASSERT_NE(form.ToolWindows(), nullptr);
    QWidget* toolbar = &form.ToolWindows()->Toolbar();
    for (QWidget* focus : {toolbar, static_cast<QWidget*>(&form), static_cast<QWidget*>(child)}) {
        // The blocked press comes first in each round, while 0x11 is not held, so a key that
        // slipped through would be seen at once. The second press differs only in the preview
        // value.
        layers.preview = 0;
        QTest::keyPress(focus, Qt::Key_Control);
        EXPECT_FALSE(child->Document().Dispatcher().KeyHeld(0x11)) << focus->objectName().toStdString();
        layers.preview = -1;
        QTest::keyPress(focus, Qt::Key_Control);
        EXPECT_TRUE(child->Document().Dispatcher().KeyHeld(0x11)) << focus->objectName().toStdString();
        QTest::keyRelease(focus, Qt::Key_Control);
        EXPECT_FALSE(child->Document().Dispatcher().KeyHeld(0x11)) << focus->objectName().toStdString();
    }

    // Losing the focus forgets held keys.
    QTest::keyPress(toolbar, Qt::Key_Shift);
    EXPECT_TRUE(child->Document().Dispatcher().KeyHeld(0x10));
    form.Hook().AppDeactivate();
    EXPECT_FALSE(child->Document().Dispatcher().KeyHeld(0x10));
    // The panel set holds a plain pointer to a local object, and the form outlives this test body,
    // so the pointer is cleared before the object goes.
    form.Panels().FormLayer = nullptr;
}

// One auto-repeat rule on every road: a held key's repeated press reaches the document, and the
// release X11 sends between the repeats does not let the key go.
TEST_F(MainHookTest, AHeldKeyRepeatsAlikeFromEveryWindow) {
    ASSERT_NE(form.ToolWindows(), nullptr);
    QWidget* toolbar = &form.ToolWindows()->Toolbar();
    for (QWidget* focus : {toolbar, static_cast<QWidget*>(&form), static_cast<QWidget*>(child)}) {
        const std::string name = focus->objectName().toStdString();
        // The last argument marks the event as an auto-repeat. No first press is sent, so the
        // repeated press alone must mark the key held; the release marked the same way is ignored,
        // and the plain release from QTest ends it.
        QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), true);
        QCoreApplication::sendEvent(focus, &repeatedPress);
        EXPECT_TRUE(child->Document().Dispatcher().KeyHeld(0x11)) << name;
        QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(focus, &repeatedRelease);
        EXPECT_TRUE(child->Document().Dispatcher().KeyHeld(0x11)) << name;
        QTest::keyRelease(focus, Qt::Key_Control);
        EXPECT_FALSE(child->Document().Dispatcher().KeyHeld(0x11)) << name;
    }
}

TEST_F(MainHookTest, ThePenReaderReopensOnlyBetweenStrokes) {
    EXPECT_TRUE(form.Hook().ResetTablet());
    // The flag is set by hand to stand for a stroke in progress; ResetTablet answers false while
    // it is set. It is cleared again so the document is not torn down in mid-stroke.
    child->Document().Dispatcher().Brush().drawing = true;
    EXPECT_FALSE(form.Hook().ResetTablet());
    child->Document().Dispatcher().Brush().drawing = false;
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST(PenInfoTest, TheStatusTextOfAPenWithoutDocument) {
    // The position loses its fraction instead of being rounded, 310.7 giving 310, while the
    // altitude keeps three decimals, -0.25 giving -0.250.
    EXPECT_EQ(PenInfoText(L"Pen Tablet Information", 512, 1024, 310.7, 205.2, -0.25),
              L"Pen Tablet Information :  p 512/1024 x 310 y 205 alt -0.250");
}

TEST_F(MainHookTest, WithoutADocumentThePenIsDescribedInTheStatusBar) {
    form.SetInputReady();
    // Deleting the only subwindow leaves no active document, which sends the pen's data to the
    // status bar. The fixture's child must not be used after this.
    delete form.Workspace().Area()->subWindowList().front();
    ASSERT_EQ(form.AC(), nullptr);
    Pen(QEvent::TabletMove, pen, QPointF(310, 205), 0.5);
    // A pressure of 0.5 is shown as 512 of 1024. Leaving proximity replaces the whole text with
    // message 25.
    EXPECT_EQ(form.StatusPanels()->PanelText(1).toStdWString(),
              PenInfoText(MainStr(24), 512, 1024, 310, 205, 0.0));
    Pen(QEvent::TabletLeaveProximity, pen, QPointF(310, 205), 0);
    EXPECT_EQ(form.StatusPanels()->PanelText(1).toStdWString(), MainStr(25));
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST(MessageTraceTest, LinesOfThePointerMessages) {
    EXPECT_EQ(PointerTraceLine(WM_POINTERDOWN, PT_PEN, 310, 205, 8202, 5424, 512, 3),
              L"WM_POINTERDOWN (PT_PEN): (310,205) - (8202,5424) - 512/1024 - [id:3]");
    EXPECT_EQ(PointerTraceLine(WM_POINTERUPDATE, PT_TOUCH, 1, 2, 3, 4, 0, 7),
              L"WM_POINTERUPDATE (PT_TOUCH): (1,2) - (3,4) - 0/1024 - [id:7]");
    // Only pen and touch lines carry data. For a mouse or an unknown type the passed position,
    // pressure and id are dropped for zeros and -1, and an unknown type also leaves the brackets
    // empty.
    EXPECT_EQ(PointerTraceLine(WM_POINTERUPDATE, PT_MOUSE, 1, 2, 3, 4, 5, 7),
              L"WM_POINTERUPDATE (PT_MOUSE): (0,0) - (0,0) - 0/1024 - [id:-1]");
    EXPECT_EQ(PointerTraceLine(WM_POINTERUPDATE, 9, 1, 2, 3, 4, 5, 7),
              L"WM_POINTERUPDATE (): (0,0) - (0,0) - 0/1024 - [id:-1]");
    EXPECT_EQ(PointerLeaveLine(PT_PEN), L"WM_POINTERLEAVE (PT_PEN)");
    EXPECT_EQ(ButtonTraceLine(WM_RBUTTONUP), L"WM_RBUTTONUP");
    CMessageTrace trace;
    // A repeat of the message just seen is not new, but a different one is.
    EXPECT_TRUE(trace.NewMessage(WM_POINTERDOWN));
    EXPECT_FALSE(trace.NewMessage(WM_POINTERDOWN));
    EXPECT_TRUE(trace.NewMessage(WM_POINTERUPDATE));
}

TEST_F(MainHookTest, TheDeveloperTraceListsPenInputOnlyWhileOn) {
    std::vector<std::wstring> lines;
    form.DebugLog().Show([&](const std::wstring& line) { lines.push_back(line); });
    form.SetInputReady();
    Pen(QEvent::TabletMove, pen, QPointF(96, 48), 0.5);
    EXPECT_TRUE(lines.empty());
    form.Commands().Help().HelpDevDebugWMItemClick();
    Pen(QEvent::TabletMove, pen, QPointF(96, 48), 0.5);
    Pen(QEvent::TabletMove, pen, QPointF(96, 48), 0.25);
    Pen(QEvent::TabletLeaveProximity, pen, QPointF(96, 48), 0);
    // An empty line comes before each new kind of message, so the two updates stand together and
    // the leave is set apart. The second pair is the position in hundredths of a millimetre at 96
    // pixels to the inch: 96 * 2540 / 96 = 2540, and 48 gives 1270. The id is the device's 9001.
    const std::vector<std::wstring> expected = {
        L"", L"WM_POINTERUPDATE (PT_PEN): (96,48) - (2540,1270) - 512/1024 - [id:9001]",
        L"WM_POINTERUPDATE (PT_PEN): (96,48) - (2540,1270) - 256/1024 - [id:9001]", L"",
        L"WM_POINTERLEAVE (PT_PEN)"};
    EXPECT_EQ(lines, expected);
    // The item is clicked again to end the trace, since the log's sink refers to the local list of
    // lines.
    form.Commands().Help().HelpDevDebugWMItemClick();
}

} // namespace
} // namespace kiln
