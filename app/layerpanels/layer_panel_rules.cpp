/*
 * Holds the layer panel's small decisions apart from its window: the status text, the effect of
 * row events on links and selection, the update bits after a press, the hover preview and wheel
 * scrolling. Most are plain functions of their arguments; ApplyLayerEvent changes the page, and
 * the hover preview remembers the row it shows.
 */
#include "app/layerpanels/layer_panel_rules.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"

#include <algorithm>
#include <charconv>

namespace kiln {

namespace {

constexpr uint64_t kMiB = 1048576;
// Up to this many bytes the undo part keeps two decimals.
constexpr uint64_t kDecimalLimit = 0x9FFFFF;

std::wstring Widen(const char* first, const char* last) {
    return std::wstring(first, last);
}

std::wstring Whole(uint64_t value) {
    // The largest 64-bit value has 20 digits. to_chars writes no terminator, so the returned end
    // marks the length.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return Widen(text, end);
}

} // namespace

std::wstring UndoSizeText(uint64_t undoBytes) {
    // Zero reads "0" and 1572864 bytes read "1.50". The last size with decimals, 10485759, rounds
    // to "10.00"; one byte more reads "10".
    if (undoBytes == 0 || undoBytes > kDecimalLimit) return Whole(undoBytes >> 20);
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, double(undoBytes) / double(kMiB), std::chars_format::fixed, 2)
            .ptr;
    return Widen(text, end);
}

std::wstring LayerStatusText(uint64_t undoBytes, uint64_t pageBytes, uint64_t viewBytes) {
    // Summed before the shift, so that parts below a megabyte add up: two halves count as 1, not
    // 0.
    return L"Undo " + UndoSizeText(undoBytes) + L" MB / Total " +
           Whole((pageBytes + undoBytes + viewBytes) >> 20) + L" MB";
}

void ApplyLayerEvent(CMangaEngine& page, CMangaUndo& undo, const CMangaViewLayerEvent& event) {
    const int count = page.LayerCount();
    const int index = event.index;
    if (count == 0 || index < 0) return;
    const int active = page.ActiveIndex();
    switch (event.kind) {
    case 2:
        if (index != active && page.CanSetGroup(index)) {
            // The step must be pushed before SetGroup, while the old links are still there to
            // save.
            undo.PushUndoGroup(page, "Link");
            page.SetGroup(index);
        }
        break;
    case 4: {
        // Works in either direction: active 5 and row 2 select rows 2 to 5. Rows selected earlier
        // outside the range stay selected.
        const int last = std::min(std::max(active, index), count - 1);
        for (int i = std::max(0, std::min(active, index)); i <= last; ++i) page.layers.set_selected(i, true);
        break;
    }
    case 5:
        // The active row is left out, so it can't be deselected this way.
        if (index < count && index != active) page.layers.set_selected(index, !page.layers.selected(index));
        break;
    default:
        break;
    }
}

int PressUpdateBits(int bits, bool previewShowing, TLayerRowRegion region, bool noKeyHeld) {
    if (previewShowing && region == LayerRegionBody && (bits & muCanvasView) && noKeyHeld)
        return (bits & ~muCanvasView) | muLayerPreview;
    return bits;
}

THoverAction CLayerHoverPreview::Move(const THoverInput& input) {
    if (input.region == LayerRegionEye || input.region == LayerRegionLink) {
        if (!Showing()) return THoverAction::None;
        m_layer = -1;
        return THoverAction::Remove;
    }
    if ((input.dragSource != -1 && input.dragSource != input.layer) || !input.hoveredRow) {
        // A drag onto another row, or no row under the pointer: nothing to show.
        if (!Showing()) return THoverAction::None;
        m_layer = -1;
        return THoverAction::Remove;
    }
    // Waits kDelayMs after the last press, and a row already shown isn't announced again.
    if (input.region == LayerRegionBody && input.layer != -1 && !input.pressed && input.dragSource == -1 &&
        input.layer != m_layer && input.now - input.pressTick >= kDelayMs) {
        m_layer = input.layer;
        return THoverAction::Show;
    }
    return THoverAction::None;
}

int WheelScrollPosition(int position, int maximum, int rowHeight, bool down) {
    // Half a row per notch: a height of 41 moves 20. A negative maximum, when all rows fit, counts
    // as 0.
    const int step = rowHeight / 2;
    return down ? std::min(position + step, std::max(0, maximum)) : std::max(position - step, 0);
}

} // namespace kiln
