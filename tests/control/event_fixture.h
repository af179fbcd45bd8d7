#pragma once
// A document as its input dispatcher meets it: a real page with one layer, seen by a fake view,
// with its own current tool, drawing state, settings, ruler state, undo history and tablet
// reader, English texts and a clock the test steps (4 ms per pen or mouse sample, a 240 Hz pen).
#include "control/control_fakes.h"
#include "core/base/tick.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/text/language_index.h"

#include <cstdint>
#include <vector>

namespace kiln::test {

inline uint32_t g_eventClock = 1000000;

inline uint32_t EventClock() {
    return g_eventClock;
}

struct EventFixture {
    explicit EventFixture(TLayerType type = Layer32bpp, int width = 512, int height = 384) {
        NSetTickSource(&EventClock);
        SetSLocale(kLanguageEnglish);
        page.Initialize(width, height, type);
        view.page = &page;
        event.Initialize(&view, &tool, &undo, &control);
        event.SetSystem(&system);
        event.SetTablet(&tablet);
    }
    ~EventFixture() {
        NSetTickSource(nullptr);
        SetSLocale(kLanguageJapanese);
    }
    EventFixture(const EventFixture&) = delete;
    EventFixture& operator=(const EventFixture&) = delete;

    static void Step(uint32_t ms = 4) { g_eventClock += ms; }

    // A mouse drag through client points: press at the first, a move to each, release at the
    // last. Answers the release's bits.
    int Drag(const std::vector<CVector2d>& points, TButtonType button = ButtonLeft, double pressure = 1.0) {
        event.OnMouseDown(window, button, points.front().x, points.front().y, pressure);
        for (size_t i = 1; i < points.size(); ++i) {
            Step();
            event.OnMouseMove(window, button, points[i].x, points[i].y, pressure);
        }
        Step();
        return event.OnMouseUp(window, button, points.back().x, points.back().y, pressure);
    }

    // Points from (x0, y) to (x1, y) every step pixels.
    static std::vector<CVector2d> Line(double x0, double x1, double y, double step = 6) {
        std::vector<CVector2d> points;
        for (double x = x0; step > 0 ? x <= x1 : x >= x1; x += step) points.emplace_back(x, y);
        return points;
    }

    CMangaLayer& Layer() { return *page.ActiveLayer(); }

    // Ink anywhere in a rectangle of layer pixels of the active 32-bit layer.
    bool Painted32(const NRECT& r) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (Layer().img32.PixelGet(x, y).a != 0) return true;
        return false;
    }

    CMangaAlign align;
    CMangaSystem system;
    CMangaEngine page{&align, &system};
    FakeView view{1.0, 0, 0};
    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    FakeTablet tablet{false};
    CMangaEvent event;
    CViewWindow* window = nullptr;
};

} // namespace kiln::test
