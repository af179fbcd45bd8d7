/*
 * Times brush strokes along one fixed arc, drawn either by a single EventFillBrush call or by a
 * replayed mouse drag. RunStrokeBench builds its own facade, sets page, brush and view, and gives
 * out a line per stroke, while DrawStroke turns the list from StrokeSteps into press, move and
 * release events. The strokes share that facade, so brush, colour and zoom carry over from one to
 * the next until they are set again.
 */
#include "app/devtools/stroke_runs.h"

#include "app/devtools/bench_span.h"
#include "core/base/manga_bench.h"
#include "core/base/parallel.h"
#include "core/brush/brush_info.h"
#include "core/commands/brush_shape_command.h"
#include "core/commands/select_commands.h"
#include "core/panelviews/developer_facade.h"

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

constexpr int kArcPoints = 200;

// Reads slots 0 to 2 of the shared bench record. DrawStroke clears the brush slots before each
// drag, so the line has to be made before another drag starts.
std::string SlotLine() {
    const CMangaBench& bench = MangaBench();
    return std::to_string(bench.Ms(0)) + "," + std::to_string(bench.Ms(1)) + "," +
           std::to_string(bench.Ms(2));
}

} // namespace

void SetStroke(std::vector<CVector2d>& points, int count) {
    points.clear();
    for (int i = 0; i < count; ++i) {
        // The division is by count, not count - 1, so the arc stops one step short of 270 degrees:
        // 200 points are 1.35 degrees apart and the last lies at 268.65.
        const double angle = double(i) / count * 2.0 * std::numbers::pi * 0.75;
        points.push_back({std::sin(angle) * 1200.0 + 1500.0, std::cos(angle) * 1200.0 + 1500.0});
    }
}

std::vector<std::pair<TStrokeStep, int>> StrokeSteps(int count) {
    std::vector<std::pair<TStrokeStep, int>> steps;
    if (count < 1) return steps;
    steps.push_back({TStrokeStep::Down, 0});
    // Four points give Down 0, Move 1, Move 2, Up 3; with two points or fewer there is no move.
    for (int i = 1; i < count - 1; ++i) steps.push_back({TStrokeStep::Move, i});
    steps.push_back({TStrokeStep::Up, count - 1});
    return steps;
}

void DrawStroke(CViewWindow* window, VOroveDuriro& facade, const std::vector<CVector2d>& points) {
    MangaBench().ClearBrush();
    for (const auto& [step, index] : StrokeSteps(int(points.size()))) {
        double x = 0.0, y = 0.0;
        // The events take client coordinates, so each page point goes through the current view and
        // the stroke keeps its place on the page at every zoom.
        facade.view->ImageToClient(points[size_t(index)].x, points[size_t(index)].y, &x, &y);
        CMangaEvent& event = *facade.event;
        switch (step) {
        case TStrokeStep::Down:
            event.OnMouseDown(window, ButtonLeft, x, y, 1.0);
            break;
        case TStrokeStep::Move:
            event.OnMouseMove(window, ButtonLeft, x, y, 1.0);
            break;
        case TStrokeStep::Up:
            event.OnMouseUp(window, ButtonLeft, x, y, 1.0);
            break;
        }
    }
}

void RunStrokeBench(const std::function<void(const std::string&)>& addLine, int side) {
    VOroveDuriro facade;
    NSetMultiThread(true);
    facade.engine->checkerBG = false;
    const double centre = side / 2.0;
    facade.OnResize(side, side);
    facade.CanvasNew(side, side, 600);
    facade.view->SetViewCenter(centre, centre);
    CBrushInfo& brush = *facade.control->BrushNormal();
    brush.size = 500;
    std::vector<CVector2d> arc;
    SetStroke(arc, kArcPoints);

    const auto fill = [&](const char* label) {
        CBenchSpan span;
        EventFillBrush(facade.event.get(), arc, false, true);
        // End is evaluated before addLine is entered, so giving out the line is not timed.
        addLine(span.End(label));
    };
    const auto drag = [&](const char* label, bool withSlotLine) {
        CBenchSpan span;
        DrawStroke(nullptr, facade, arc);
        addLine(span.End(label));
        if (withSlotLine) addLine(SlotLine());
    };
    // The centre is set again after the zoom, and the size is put back to 500 because the R 100
    // stroke left it at 100.
    const auto zoomed = [&](double zoom) {
        facade.view->OnZoom(nullptr, zoom);
        facade.view->SetViewCenter(centre, centre);
        brush.size = 500;
    };

    fill("Stroke (Pen): ");
    // No new canvas comes in between, so this stroke goes over the one just drawn.
    fill("Stroke (Pen/NC): ");
    facade.CanvasNew(side, side, 600);
    brush.SetAir();
    fill("Stroke (Air): ");
    addLine("");
    facade.CanvasNew(side, side, 600);
    facade.control->SetColor(Bpp32(0xFFFF0000u));
    brush.SetPen();
    drag("UI Stroke (R 500): ", true);
    facade.CanvasNew(side, side, 600);
    brush.size = 100;
    drag("UI Stroke (R 100): ", false);
    facade.CanvasNew(side, side, 600);
    zoomed(0.5);
    drag("UI Stroke (R 500 / 50%): ", true);
    facade.CanvasNew(side, side, 600);
    zoomed(0.333);
    drag("UI Stroke (R 500 / 33%): ", true);
    addLine("");
    facade.CanvasNew1(side, side);
    zoomed(0.333);
    drag("UI Stroke (1bpp / 33%): ", false);
    facade.CanvasNew1(side, side);
    zoomed(0.333);
    // Selected after the new canvas is made, so that the selection belongs to the page this last
    // stroke is drawn on.
    EventSelectAll(facade.event.get());
    drag("UI Stroke (1bpp / 33% / S): ", false);
}

} // namespace kiln
