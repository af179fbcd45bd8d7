#pragma once
// What the layer panel decides without a window: the status line's memory text, the answer to
// a press on the list (links, range and toggle selections, the preview's update bits), the
// hover rule of the layer preview on a clock the caller steps, and the wheel's step. Plain C++,
// so tests drive it headless.
#include "core/panelviews/manga_view_layer.h"

#include <cstdint>
#include <string>

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// "Undo 0.53 MB / Total 212 MB": the undo history's bytes, and everything the document holds
// (page, history and canvas view). Below 10 MiB the undo part shows two decimals.
std::wstring UndoSizeText(uint64_t undoBytes);
std::wstring LayerStatusText(uint64_t undoBytes, uint64_t pageBytes, uint64_t viewBytes);

// After a press on the list: a link request on another layer links it with one "Link" record; a
// range marks every layer from the active one to the event's, either way; a toggle flips the
// flag of a layer other than the active one. Kinds 6 and 7 are the caller's (they build a
// selection through the document's dispatcher). Nothing on a page without layers.
void ApplyLayerEvent(CMangaEngine& page, CMangaUndo& undo, const CMangaViewLayerEvent& event);

// The bits a press hands on: a press on a row body while a preview shows, with no key held,
// redraws the preview instead of repainting the canvas.
int PressUpdateBits(int bits, bool previewShowing, TLayerRowRegion region, bool noKeyHeld);

// The hover preview of a layer over the canvas ("LayerPreview" on).
struct THoverInput {
    TLayerRowRegion region = LayerRegionNone;
    // The layer the press began on (-1 none), and the stack index of the hovered row (-1 none).
    int dragSource = -1;
    int layer = -1;
    bool hoveredRow = false;
    bool pressed = false;
    uint64_t now = 0;
    uint64_t pressTick = 0;
};
enum class THoverAction { None, Remove, Show };

class CLayerHoverPreview {
public:
    // A preview waits this long after the last press on the list.
    static constexpr uint64_t kDelayMs = 400;

    THoverAction Move(const THoverInput& input);
    // The layer shown, -1 for none.
    int Layer() const { return m_layer; }
    bool Showing() const { return m_layer >= 0; }
    void Clear() { m_layer = -1; }

private:
    int m_layer = -1;
};

// The scroll bar's position after one wheel step: half a row down (up), kept within 0..maximum.
int WheelScrollPosition(int position, int maximum, int rowHeight, bool down);

} // namespace kiln
