#pragma once
// A document driven by scripted gestures: the live key table and the document's key history go
// down and up together, the edit commands are recorded, and vector layers with objects are made
// on request. The view maps page to client pixels one to one unless the test changes it.
#include "control/event_fixture.h"
#include "control/recording_commands.h"
#include "core/base/key_state.h"
#include "core/control/manga_event_display.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"

#include <vector>

namespace kiln::test {

struct GestureFixture : EventFixture {
    explicit GestureFixture(TLayerType type = Layer32bpp) : EventFixture(type) { KeyEventClear(); }
    ~GestureFixture() { KeyEventClear(); }

    void Down(unsigned short key) {
        KeyEventDown(key);
        event.OnKeyDown(window, key);
    }
    void Up(unsigned short key) {
        KeyEventUp(key);
        event.OnKeyUp(window, key);
    }
    int Press(double x, double y, TButtonType b = ButtonLeft) {
        return event.OnMouseDown(window, b, x, y, 1.0);
    }
    int Move(double x, double y, TButtonType b = ButtonLeft) {
        Step();
        return event.OnMouseMove(window, b, x, y, 1.0);
    }
    int Hover(double x, double y) { return Move(x, y, ButtonNone); }
    int Release(double x, double y, TButtonType b = ButtonLeft) {
        Step();
        return event.OnMouseUp(window, b, x, y, 1.0);
    }

    // A vector layer on top, active; its objects are added selected (all of them stay so), the last
    // one active.
    CMangaLayer& VectorLayer() {
        if (!vectorLayer) {
            int index = 0;
            vectorLayer = page.AddLayerVector(&index, false);
        }
        return *vectorLayer;
    }
    CMangaVector& AddObject() {
        CMangaLayer& layer = VectorLayer();
        const int index = layer.vectors.count();
        CMangaVector* object = page.AddVector(&layer, index);
        for (int i = 0; i <= index; ++i) layer.vectors.set_selected(i, true);
        layer.vectors.set_active(index);
        return *object;
    }
    CMangaVector& AddPolygon(const std::vector<CVector2d>& points) {
        CMangaVector& object = AddObject();
        object.SetPolygon(points, false, 0.0);
        return object;
    }
    const std::string UndoLabel() const { return undo.CanUndo() ? undo.NextUndo()->m_label : std::string(); }
    const std::vector<TPreviewShape>& Previews() const { return event.Display().Shapes(); }

    RecordingCommandTable commands;
    CMangaLayer* vectorLayer = nullptr;
};

} // namespace kiln::test
