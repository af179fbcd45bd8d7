// The menu's and the dialog's cuts: a rectangular panel into two at a point, or into a grid.
#include "core/commands/command_frame.h"
#include "core/commands/panel_division_commands.h"
#include "core/commands/panel_division_parts.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"

#include <cmath>
#include <cstdint>

namespace kiln {

namespace {

// The cells of a rows x columns grid over the box with the gaps between them; empty when a cell
// would be smaller than a pixel or there would be more than `most` cells. Cell (0, 0) comes
// first, rows from the top.
std::vector<NRECT> GridCells(const NRECT& box, int rows, int columns, const TDivMargins& gap, int most) {
    // The product is taken in 64 bits, so huge counts cannot wrap round and pass the limit.
    if (rows <= 0 || columns <= 0 || int64_t{rows} * columns > most) return {};
    // The gaps come off first and the rest is shared out, rounded down. Width 101 in 3 columns
    // with gap 5 gives (101 - 10) / 3 = 30: cells at 0, 35 and 70, the last ending at 100, one
    // pixel left over. Gaps wider than the box make this zero or negative, which the next test
    // turns away.
    const int64_t cw = (int64_t{box.width} - int64_t{columns - 1} * gap.x) / columns;
    const int64_t ch = (int64_t{box.height} - int64_t{rows - 1} * gap.y) / rows;
    if (cw < 1 || ch < 1) return {};
    std::vector<NRECT> cells;
    cells.reserve(size_t(rows) * size_t(columns));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            cells.emplace_back(int(box.x + j * (cw + gap.x)), int(box.y + i * (ch + gap.y)), int(cw),
                               int(ch));
    return cells;
}

} // namespace

bool CanEventDivFrameRect(CMangaEvent* event, int x, int y, int* index) {
    *index = HitFrameRect(CommandTarget(event).layer, x, y);
    return *index >= 0;
}

// Finds the panel, checks that both parts keep enough room, then shrinks the source to the upper
// or left part and gives the rest to a new object.
void EventDivFrameRect(CMangaEvent* event, int x, int y, bool rows) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    const int index = HitFrameRect(t.layer, x, y);
    if (index < 0) return;
    CMangaLayer& layer = *t.layer;
    CMangaVector& source = *layer.vectors[index];
    // Taken by value: the second part is still worked out from the old box after the source has
    // been resized.
    const NRECT box = source.m_box;
    const int line = source.m_prop.m_lineWidth;
    const TDivMargins margins = VectorMargins(t, t.page->Dpi());
    // An odd margin's spare pixel comes off the first part. Margin 5 gives half 2 and odd 1: a box
    // from 0 to 100 cut at 50 leaves 0 to 47 and 52 to 100, a gap of 5.
    const int margin = rows ? margins.y : margins.x, half = margin / 2, odd = margin % 2;
    const int64_t at = rows ? y : x, start = rows ? box.y : box.x, extent = rows ? box.height : box.width;
    // Each part keeps more than the half margin and twice the line width (wide, for any width a
    // file may give).
    const int64_t keep = int64_t{half} + 2 * int64_t{line};
    // With half 2 and line width 3, keep is 8, so the cut must lie at least 9 pixels inside either
    // edge. At 9 with margin 5 the first part is 9 - 2 - 1 = 6 pixels, still twice the line.
    if ((at - start) - keep < 1 || (start + extent - at) - keep < 1) return;
    // Room is tested first, so a full layer gets no undo record.
    if (!HasRoomFor(layer.vectors, 1) || !t.undo->PushUndoLayer(&layer, t.index, "Div Frame")) return;
    // The new part goes at the source's place, the source one above it.
    CMangaVector* part = t.page->AddVector(&layer, index);
    if (!part) {
        t.undo->DropNewest();
        return;
    }
    // Copy carries over the source's properties, its box included; the part gets its own box just
    // below.
    part->Copy(&source, t.page);
    if (rows) {
        source.SetFrameRect(box.x, box.y, box.width, (y - box.y) - half - odd, line);
        part->SetFrameRect(box.x, y + half, box.width, (box.y + box.height - y) - half, line);
    } else {
        source.SetFrameRect(box.x, box.y, (x - box.x) - half - odd, box.height, line);
        part->SetFrameRect(x + half, box.y, (box.x + box.width - x) - half, box.height, line);
    }
    RefreshThumb(&source);
    RefreshThumb(part);
    RefreshCutLayer(t.view, &layer);
}

void EventDivFrameRectN(CMangaEvent* event, int x, int y, int rows, int columns, int gapX, int gapY,
                        int unit) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return;
    if (t.layer->TypeVector())
        EventDivFrameRectN_Vector(event, x, y, rows, columns, gapX, gapY, unit);
    else
        EventDivFrameRectN_Layer(event, rows, columns);
}

void EventDivFrameRectN_Vector(CMangaEvent* event, int x, int y, int rows, int columns, int gapX, int gapY,
                               int unit) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    const int index = HitFrameRect(t.layer, x, y);
    if (index < 0) return;
    CMangaLayer& layer = *t.layer;
    CMangaVector& source = *layer.vectors[index];
    const int dpi = t.page->Dpi();
    // Unit 0 reads the gaps as millimetres and converts them at the page's dpi; any other unit
    // takes them as pixels.
    const TDivMargins gap{MarginPixels(gapX, unit == 0, dpi), MarginPixels(gapY, unit == 0, dpi)};
    const std::vector<NRECT> cells = GridCells(source.m_box, rows, columns, gap, layer.vectors.capacity());
    // One cell fewer than the grid has, since the source itself becomes cell 0.
    if (cells.empty() || !HasRoomFor(layer.vectors, cells.size() - 1)) return;
    if (!t.undo->PushUndoLayer(&layer, t.index, "Div Frame (Vector)")) return;
    const int line = source.m_prop.m_lineWidth;
    for (size_t i = 1; i < cells.size(); ++i) {
        // The place is looked up on each pass because every insertion pushes the source one up.
        // From index 2, the parts land at 2, 3, 4 and so on, with the source above them all.
        CMangaVector* part = t.page->AddVector(&layer, layer.vectors.index_of(&source));
        if (!part) continue;
        part->Copy(&source, t.page);
        const NRECT& c = cells[i];
        part->SetFrameRect(c.x, c.y, c.width, c.height, line);
        RefreshThumb(part);
    }
    const NRECT& first = cells[0];
    // The source shrinks last, so each part above was copied from it while it still had its full
    // size.
    source.SetFrameRect(first.x, first.y, first.width, first.height, line);
    RefreshThumb(&source);
    RefreshCutLayer(t.view, &layer);
}

// Cuts the active material, not one under a point, and only when it is a rectangle frame. The
// cells are worked out before any change, then cells 1 onward become new frames and the source
// shrinks to cell 0.
void EventDivFrameRectN_Layer(CMangaEvent* event, int rows, int columns) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return;
    CMangaLayerOverlay& materials = t.layer->materials;
    auto& list = materials.materials;
    CMangaLayerOverlayData* source = list.active_item();
    if (!source || source->kind != MaterialFrameRect) return;
    // Position and size are truncated separately: x0 10.6 and x1 50.2 give x 10 and width 39, so
    // the right edge is 49.
    const NRECT box(int(std::trunc(source->x0)), int(std::trunc(source->y0)),
                    int(std::trunc(source->x1 - source->x0)), int(std::trunc(source->y1 - source->y0)));
    const std::vector<NRECT> cells =
        GridCells(box, rows, columns, ToolMargins(*t.control, t.page->Dpi()), list.capacity());
    if (cells.empty() || !HasRoomFor(list, cells.size() - 1)) return;
    if (!t.undo->PushUndoLayer(t.layer, t.index, "Div Frame (Vector)")) return;
    for (size_t i = 1; i < cells.size(); ++i) {
        const NRECT& c = cells[i];
        CMangaLayerOverlayProp frame;
        frame.x0 = c.x;
        frame.y0 = c.y;
        // A material stores its far corner, not a size, so the width is added to the left edge.
        frame.x1 = double(c.x) + c.width;
        frame.y1 = double(c.y) + c.height;
        frame.color = source->color;
        frame.fw = source->fw;
        // As in the vector grid, the source's index is asked for again each time. The first flag
        // marks a rectangle; EventDivFrameLayer passes false there for polygons.
        materials.AddFrame(list.index_of(source), frame, true, false);
    }
    const NRECT& first = cells[0];
    // The new frames took colour and line width from the source, so only its corners change here.
    source->x0 = first.x;
    source->y0 = first.y;
    source->x1 = double(first.x) + first.width;
    source->y1 = double(first.y) + first.height;
    materials.Update();
    RefreshCutLayer(t.view, t.layer);
}

} // namespace kiln
