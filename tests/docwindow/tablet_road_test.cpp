/*
 * Plays synthetic pen events through a tablet reader into a real document, and checks what arrives
 * at the brush stroke, the layer's pixels and the undo list. The fixture installs a fake clock and
 * a fake view for the whole program, then builds the reader and the document that points at it.
 * Each event goes to the reader first and to FeedTabletEvent second, so that the reader already
 * knows the event when the document is fed. The tests cover a pen stroke, hovering, the eraser
 * end, and a pen the reader was never told of.
 */
#include "app/docwindow/tablet_road.h"
#include "control/control_fakes.h"
#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_factory.h"
#include "core/control/marlet_child.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "platform/qt_tablet.h"
#include "platform/qt_test_app.h"

#include <QPointingDevice>
#include <QTabletEvent>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kiln {
namespace {

// Shared by all fixtures and not set back between them, so time only moves forward from one stroke
// to the next. Feed is what advances it.
uint32_t g_roadClock = 5000000;
uint32_t RoadClock() {
    return g_roadClock;
}

// The application is the device's parent and frees it, so qApp must exist before this is called.
QPointingDevice* MakeStylus(QPointingDevice::PointerType end) {
    return new QPointingDevice("stylus", 11, QInputDevice::DeviceType::Stylus, end,
                               QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2,
                               QString(), QPointingDeviceUniqueId(), qApp);
}

// A document on a 512 x 384 colour page in a window that shows it at zoom 1, with a reader
// that knows the stylus; the clock steps 4 ms per event, a 240 Hz pen.
struct RoadFixture {
    // The order matters: TestApp comes before the stylus, which needs qApp as its parent, and the
    // clock and view factory are in place before the document is built.
    explicit RoadFixture(QPointingDevice::PointerType end = QPointingDevice::PointerType::Pen,
                         bool knownPen = true) {
        TestApp();
        NSetTickSource(&RoadClock);
        SetMangaViewFactory(
            []() -> std::unique_ptr<CMangaViewBase> { return std::make_unique<test::FakeView>(1.0, 0, 0); });
        MangaTool()->SetBrushNormal();
        stylus = MakeStylus(end);
        // Skipping this leaves the reader without any device, which is how a test gets a pen it
        // does not know.
        if (knownPen) reader.Initialize(0, true, {stylus});
        document = std::make_unique<MarletChild>();
        document->Initialize(512, 384, 600);
        document->Event()->SetTablet(&reader);
    }
    // The document goes first, while the reader it points to and the global clock and factory are
    // still there. Both globals are then cleared so that no later test runs on them.
    ~RoadFixture() {
        document.reset();
        SetMangaViewFactory(nullptr);
        NSetTickSource(nullptr);
    }

    int Feed(QEvent::Type type, double x, double y, double pressure,
             Qt::MouseButton button = Qt::LeftButton) {
        g_roadClock += 4;
        // Qt reports the buttons still down after the event, so a release holds none. A move with
        // pressure 0 is a hover and holds none either.
        const Qt::MouseButtons held =
            type == QEvent::TabletRelease || pressure == 0.0 ? Qt::NoButton : button;
        const QTabletEvent event(type, stylus, QPointF(x, y), QPointF(x, y), pressure, 0, 0, 0, 0, 0,
                                 Qt::NoModifier, button, held);
        reader.OnEvent(&event); // as the program's event hook hands it over first
        return FeedTabletEvent(reader, *document, nullptr, event, 1.0);
    }
    CMangaControl& Control() { return *document->Event()->Control(); }
    CMangaLayer& Layer() { return *document->Page()->ActiveLayer(); }
    bool Painted(int x, int y) { return Layer().img32.PixelGet(x, y).a != 0; }

    QPointingDevice* stylus = nullptr;
    CQtTablet reader;
    std::unique_ptr<MarletChild> document;
};

TEST(TabletRoadTest, APenStrokeStartsAtPressureZeroAndCommitsOneRecordWhateverTheReleaseReports) {
    for (double releasePressure : {0.0, 0.5}) {
        // A new fixture for each pass, so the first pass's ink and undo record cannot satisfy the
        // second.
        RoadFixture f;
        // What each sample gave the stroke, before the stroke's own averaging.
        const TStrokePoint& sample = f.Control().stroke.lastInput;
        // The event carries 0.5, yet the stroke's first sample must read 0; the pen's own pressure
        // shows from the first move on.
        f.Feed(QEvent::TabletPress, 100, 100, 0.5);
        EXPECT_EQ(sample.pressure, 0.0);
        for (double x : {110.0, 120.0, 130.0}) {
            f.Feed(QEvent::TabletMove, x, 100, 0.5);
            EXPECT_EQ(sample.pressure, 0.5);
        }
        // One point from the press and three from the moves.
        EXPECT_EQ(f.Control().stroke.Count(), 4);
        f.Feed(QEvent::TabletRelease, 130, 100, releasePressure);
        EXPECT_FALSE(f.document->Event()->Brush().drawing) << releasePressure;
        EXPECT_EQ(f.document->GetTouchCount(), 0);
        ASSERT_TRUE(f.document->CanUndo());
        EXPECT_EQ(f.document->Undo()->NextUndo()->m_label, "Brush");
        EXPECT_TRUE(f.Painted(105, 100));
        int kind = 0;
        // One undo must empty the list and take the ink away, which proves that the whole stroke
        // made a single record.
        f.document->OnUndo(nullptr, &kind);
        EXPECT_FALSE(f.document->CanUndo());
        EXPECT_FALSE(f.Painted(105, 100));
    }
}

TEST(TabletRoadTest, HoverMovesReachTheToolStateMachineAndDrawNothing) {
    RoadFixture f;
    // Built by hand because entering proximity has no position or button. FeedTabletEvent returns
    // 0 for it, while the reader still notes that the pen is near.
    QTabletEvent enter(QEvent::TabletEnterProximity, f.stylus, {}, {}, 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                       Qt::NoButton, Qt::NoButton);
    f.reader.OnEvent(&enter);
    EXPECT_EQ(FeedTabletEvent(f.reader, *f.document, nullptr, enter, 1.0), 0);
    EXPECT_TRUE(f.reader.InProximity());
    for (double x : {100.0, 140.0, 180.0}) f.Feed(QEvent::TabletMove, x, 50, 0.0, Qt::NoButton);
    EXPECT_EQ(f.document->Event()->Mouse().clientX, 180);
    EXPECT_EQ(f.document->Event()->Mouse().clientY, 50);
    EXPECT_EQ(f.Control().stroke.Count(), 0);
    EXPECT_FALSE(f.Painted(140, 50));
    EXPECT_FALSE(f.document->CanUndo());
}

TEST(TabletRoadTest, TheEraserEndErases) {
    RoadFixture f(QPointingDevice::PointerType::Eraser);
    // Opaque black everywhere, so that erasing shows as alpha falling from 255 to 0.
    f.Layer().img32.Fill(Bpp32(0xFF000000));
    f.document->Page()->UpdateCopy();
    f.Feed(QEvent::TabletPress, 100, 100, 0.8);
    for (double x = 110; x <= 200; x += 10) f.Feed(QEvent::TabletMove, x, 100, 0.8);
    f.Feed(QEvent::TabletRelease, 200, 100, 0.0);
    EXPECT_EQ(f.Layer().img32.PixelGet(150, 100).a, 0);
    // Fifty pixels below the stroke the fill must survive, so the eraser works only near its path.
    EXPECT_EQ(f.Layer().img32.PixelGet(150, 150).a, 255);
    EXPECT_TRUE(f.document->CanUndo());
}

TEST(TabletRoadTest, WithoutAKnownPenThePenDrawsAsAMouseOfItsPressure) {
    RoadFixture f(QPointingDevice::PointerType::Pen, false);
    f.Feed(QEvent::TabletPress, 100, 100, 0.5);
    for (double x : {110.0, 120.0, 130.0}) f.Feed(QEvent::TabletMove, x, 100, 0.5);
    // The reader's raw pressure stays 0 to the end, so this 0.5 was taken from the event itself.
    EXPECT_EQ(f.Control().stroke.lastInput.pressure, 0.5);
    f.Feed(QEvent::TabletRelease, 130, 100, 0.5);
    EXPECT_TRUE(f.Painted(105, 100));
    EXPECT_TRUE(f.document->CanUndo());
    EXPECT_EQ(f.reader.RawPressure(), 0);
}

} // namespace
} // namespace kiln
