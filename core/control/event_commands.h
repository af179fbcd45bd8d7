#pragma once
// The undoable edit commands the input dispatcher starts: the selection and layer commands of
// the Edit menu, the polygon and line fills, the polygon selection and the brush along an
// outline. They belong to the edit-command library, which links after the controller and fills
// this one table at start-up; an entry it has not filled does nothing and answers 0. Every
// command takes the document's dispatcher, which leads it to the page, view, history and
// drawing state, and answers TMangaUpdate bits.
#include "core/base/progress.h"
#include "core/geometry/vector2.h"
#include "core/image/pixel_types.h"

#include <vector>

namespace kiln {

class CMangaEvent;

using TEventPoints = std::vector<CVector2d>;

struct TEventCommands {
    int (*selectAll)(CMangaEvent*) = nullptr;
    int (*selectInverse)(CMangaEvent*) = nullptr;
    int (*selectClear)(CMangaEvent*) = nullptr;
    int (*layerClear)(CMangaEvent*) = nullptr;
    int (*layerFill)(CMangaEvent*) = nullptr;
    int (*cut)(CMangaEvent*) = nullptr;
    int (*copy)(CMangaEvent*) = nullptr;
    // Fill a polygon, draw a polyline, draw a closed frame on the active layer with the drawing
    // state's shape options; colour 0 is transparent, opacity 0..255.
    int (*fillPolygon)(CMangaEvent*, const TEventPoints&, TBpp32 colour, int opacity) = nullptr;
    int (*fillLine)(CMangaEvent*, const TEventPoints&, TBpp32 colour, int opacity) = nullptr;
    int (*fillFrame)(CMangaEvent*, const TEventPoints&, TBpp32 colour, int opacity) = nullptr;
    // A polygon or lasso selection; operation 0 new, 1 add, 2 subtract.
    int (*selectPolygon)(CMangaEvent*, const TEventPoints&, int operation) = nullptr;
    // The current brush stroked along the outline, as a curve when curve is set.
    int (*fillBrush)(CMangaEvent*, const TEventPoints&, bool flag, bool curve) = nullptr;

    // The shapes the tool state machine drags out, in page pixels; the screen sizes are the
    // shape's size on screen over the zoom, which a rotated view fills turned. Colour 0 is
    // transparent; operation 0 new, 1 add, 2 subtract.
    int (*fillRect)(CMangaEvent*, double x, double y, double w, double h, double sw, double sh, TBpp32 colour,
                    int opacity) = nullptr;
    int (*fillFrameRect)(CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                         TBpp32 colour, int opacity) = nullptr;
    int (*fillEllipse)(CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                       TBpp32 colour, int opacity) = nullptr;
    int (*selectRect)(CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                      int operation) = nullptr;
    int (*selectEllipse)(CMangaEvent*, double x, double y, double w, double h, double sw, double sh,
                         int operation) = nullptr;
    // Selects the vector objects or anchors inside a client rectangle.
    int (*pathRect)(CMangaEvent*, int cx, int cy, double cw, double ch, int operation) = nullptr;
    // Divides the panels the line crosses; with Ctrl held the parts are left without margin.
    int (*divFrame)(CMangaEvent*, int x0, int y0, int x1, int y1, bool ctrl) = nullptr;
    int (*selectWand)(CMangaEvent*, int x, int y, int operation, int extend, TProgressCallback) = nullptr;
    int (*selectMove)(CMangaEvent*, int dx, int dy) = nullptr;
    int (*fillGrad)(CMangaEvent*, int x0, int y0, int x1, int y1, TProgressCallback) = nullptr;
    int (*fillGrad2)(CMangaEvent*, int x0, int y0, int x1, int y1, TProgressCallback) = nullptr;
    int (*fillBucket)(CMangaEvent*, int x, int y, TBpp32 colour, TProgressCallback) = nullptr;
    // Commit the move tool's pending layer moves, floating part move and turn of vector objects.
    int (*layerMove)(CMangaEvent*, bool reset) = nullptr;
    int (*layerMovePart)(CMangaEvent*) = nullptr;
    int (*layerRotate)(CMangaEvent*, double cx, double cy) = nullptr;
    // The active material removed, or moved one place up or down, under the undo label.
    int (*deleteMaterial)(CMangaEvent*, const char* label) = nullptr;
    int (*upperMaterial)(CMangaEvent*, const char* label) = nullptr;
    int (*lowerMaterial)(CMangaEvent*, const char* label) = nullptr;
};

// Replaces the whole table.
void SetEventCommands(const TEventCommands& commands);
const TEventCommands& EventCommands();

// Runs one entry of the table; 0 when it is not filled.
template <class... Args, class... Given>
int RunEventCommand(int (*TEventCommands::*entry)(CMangaEvent*, Args...), CMangaEvent* event,
                    Given&&... args) {
    const auto command = EventCommands().*entry;
    return command ? command(event, static_cast<Given&&>(args)...) : 0;
}

} // namespace kiln
