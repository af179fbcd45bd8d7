// The canvas shows a pen stroke's provisional ink over the page: on the screen only, up to the
// newest sample, gone at pen-up.
#include "core/brush/brush_info.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/engine/manga_layer.h"
#include "mdi_child_fixture.h"
#include "platform/qt_tablet.h"

#include <QBackingStore>
#include <QPointingDevice>
#include <QTabletEvent>

#include <cmath>
#include <functional>
#include <vector>

namespace kiln {
namespace {

struct TPenSample {
    CVector2d page;
    double pressure;
};

// A pen stroke from the tablet through a real document window, its samples given in page
// pixels; the pen is near the tablet for the whole test.
class DocCanvasTest : public MDIChildFixture {
protected:
    DocCanvasTest()
        : m_pen("pen", 11, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2) {
        m_tablet.Initialize(1, true, {&m_pen});
        host.tablet = &m_tablet;
        QTabletEvent near(QEvent::TabletEnterProximity, &m_pen, {}, {}, 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                          Qt::NoButton, Qt::NoButton);
        m_tablet.OnEvent(&near);
    }
    ~DocCanvasTest() override {
        window->Document().Dispatcher().SetTablet(nullptr);
        host.tablet = nullptr;
    }

    // Press at the first sample, a move to each next and a release at the last; afterMove(k)
    // runs after the move to sample k.
    void PenStroke(const std::vector<TPenSample>& samples,
                   const std::function<void(size_t)>& afterMove = {}) {
        for (size_t k = 0; k < samples.size(); ++k) {
            const bool last = k + 1 == samples.size();
            const QEvent::Type type = k == 0 ? QEvent::TabletPress
                                      : last ? QEvent::TabletRelease
                                             : QEvent::TabletMove;
            Send(type, samples[k].page, last ? 0.0 : samples[k].pressure);
            if (type == QEvent::TabletMove && afterMove) afterMove(k);
        }
    }
    void Send(QEvent::Type type, CVector2d page, double pressure) {
        TDocCanvas* canvas = window->Canvas();
        const QPointF at = CanvasPointF(page);
        QTabletEvent event(type, &m_pen, at, canvas->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        m_tablet.OnEvent(&event); // as the program's event hook hands it over first
        QApplication::sendEvent(canvas, &event);
    }
    QPointF CanvasPointF(CVector2d page) {
        double cx = 0, cy = 0;
        window->View().ImageToClient(page.x, page.y, &cx, &cy);
        return QPointF(cx, cy) / window->Canvas()->PixelRatio();
    }
    // What the screen shows: the window's backing store, in canvas pixels.
    QImage Shown() {
        TDocCanvas* canvas = window->Canvas();
        QPaintDevice* device = canvas->window()->backingStore()->paintDevice();
        if (device->devType() != QInternal::Image) return {};
        const QImage& store = *static_cast<QImage*>(device);
        const double ratio = store.devicePixelRatio();
        const QPoint origin = canvas->mapTo(canvas->window(), QPoint(0, 0));
        return store.copy(QRect(origin * ratio, canvas->size() * ratio));
    }
    bool InkShownAt(const QImage& shown, CVector2d page) {
        const QPoint p = (CanvasPointF(page) * shown.devicePixelRatio()).toPoint();
        return qGray(shown.pixel(p)) < 128;
    }
    std::vector<uint32_t> LayerWords() {
        std::vector<uint32_t> words;
        const CMangaLayer& layer = *Page().ActiveLayer();
        for (int y = 0; y < Page().height; ++y)
            for (int x = 0; x < Page().width; ++x) words.push_back(layer.img32.PixelGet(x, y).Word());
        return words;
    }
    CMangaEventDisplay& Display() { return window->Document().Dispatcher().Display(); }

private:
    QPointingDevice m_pen;
    CQtTablet m_tablet;
};

TEST_F(DocCanvasTest, TheSameStrokeLeavesTheSameBytesAndRecordWithOrWithoutProvisionalInk) {
    ShowPage(400, 300);
    const std::vector<uint32_t> blank = LayerWords();
    std::vector<TPenSample> stroke;
    for (int k = 0; k < 24; ++k)
        stroke.push_back(
            {{60 + 12.0 * k, 150 + 80 * std::sin(k / 4.0)}, 0.3 + 0.6 * std::abs(std::sin(k / 7.0))});
    std::vector<uint32_t> drawn[2];
    for (const bool on : {false, true}) {
        Display().provisionalInk = on;
        bool inkShown = false;
        PenStroke(stroke, [&](size_t) { inkShown = inkShown || !Display().Provisional().Empty(); });
        EXPECT_EQ(inkShown, on);
        EXPECT_TRUE(Display().Provisional().Empty());
        drawn[on] = LayerWords();
        // The record holds the stroke and what was under it.
        window->UndoRedoAct(0);
        EXPECT_EQ(LayerWords(), blank) << on;
        window->UndoRedoAct(1);
        EXPECT_EQ(LayerWords(), drawn[on]) << on;
        window->UndoRedoAct(0);
    }
    EXPECT_NE(drawn[0], blank);
    EXPECT_EQ(drawn[0], drawn[1]);
}

// Without the provisional ink the screen shows paper under the pen until two more samples have
// come; with it, ink. After pen-up the screen is what the page alone shows.
TEST_F(DocCanvasTest, TheScreenShowsInkAtTheNewestSampleAndAfterPenUpOnlyThePage) {
    struct Case {
        double zoom, turn;
    };
    CBrushInfo& brush = *AM()->Control()->brushNormal;
    brush.pressWidth = false;
    ShowPage(400, 300);
    const int cw = window->View().ClientWidth(), ch = window->View().ClientHeight();
    const std::vector<TPenSample> stroke = {{{120, 140}, 0.8}, {{140, 146}, 0.8}, {{160, 156}, 0.8},
                                            {{178, 170}, 0.8}, {{192, 188}, 0.8}, {{200, 208}, 0.8}};
    for (const Case& c : {Case{1.0, 0.0}, Case{2.5, 0.4}}) {
        SetView(c.zoom, c.turn, 160, 170, cw / 2 + 17, ch / 2 - 9);
        for (const bool on : {false, true}) {
            Display().provisionalInk = on;
            PenStroke(stroke, [&](size_t k) {
                EXPECT_EQ(InkShownAt(Shown(), stroke[k].page), on) << c.zoom << " " << on << " " << k;
            });
            EXPECT_TRUE(Display().Provisional().Empty());
            const QImage shown = Shown();
            EXPECT_TRUE(InkShownAt(shown, stroke.back().page)) << c.zoom << " " << on;
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                      window->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32))
                << c.zoom << " " << on;
            window->UndoRedoAct(0);
        }
    }
    brush.pressWidth = true;
}

} // namespace
} // namespace kiln
