/*
 * Adapts the shape, gradient and path commands to the dispatcher's command table and puts them
 * there. The commands return nothing while a row answers an int, so each template here takes a
 * command as its argument and yields a plain function that calls it and returns 0. The installer
 * then changes its rows in a copy of the current table and hands that copy back.
 */
#include "core/commands/shape_commands_install.h"

#include "core/commands/brush_shape_command.h"
#include "core/commands/gradient_commands.h"
#include "core/commands/path_rect_command.h"
#include "core/commands/shape_fill_commands.h"
#include "core/control/event_commands.h"

namespace kiln {

namespace {

// The table's rows answer update bits; these commands answer none (their callers report their
// own), and the list commands work on a copy of the dispatcher's points, which it empties itself.
template <void (*Command)(CMangaEvent*, double, double, double, double, double, double, TBpp32, int)>
int BoxRow(CMangaEvent* event, double x, double y, double w, double h, double sw, double sh, TBpp32 colour,
           int opacity) {
    Command(event, x, y, w, h, sw, sh, colour, opacity);
    return 0;
}

template <void (*Command)(CMangaEvent*, std::vector<CVector2d>&, TBpp32, int)>
int ListRow(CMangaEvent* event, const TEventPoints& points, TBpp32 colour, int opacity) {
    // The command drops a closing point and empties the list it is given, which the const list of
    // the dispatcher does not allow.
    TEventPoints copy = points;
    Command(event, copy, colour, opacity);
    return 0;
}

template <void (*Command)(CMangaEvent*, int, int, int, int, TProgressCallback)>
int GradRow(CMangaEvent* event, int x0, int y0, int x1, int y1, TProgressCallback progress) {
    Command(event, x0, y0, x1, y1, progress);
    return 0;
}

} // namespace

void InstallShapeCommands() {
    // Starting from the current table keeps the rows that are not assigned below.
    TEventCommands table = EventCommands();
    table.fillRect = &BoxRow<&EventFillRect>;
    table.fillEllipse = &BoxRow<&EventFillEllipse>;
    table.fillFrameRect = &BoxRow<&EventFillFrameRect>;
    table.fillPolygon = &ListRow<&EventFillPolygon>;
    table.fillLine = &ListRow<&EventFillLine>;
    table.fillFrame = &ListRow<&EventFillFrame>;
    table.fillBrush = [](CMangaEvent* event, const TEventPoints& points, bool taper, bool curve) {
        EventFillBrush(event, points, taper, curve);
        return 0;
    };
    table.fillGrad = &GradRow<&EventFillGrad>;
    table.fillGrad2 = &GradRow<&EventFillGrad2>;
    table.pathRect = [](CMangaEvent* event, int x, int y, double w, double h, int mode) {
        EventPathRect(event, x, y, int(w), int(h), mode);
        // The casts cut toward zero, so a width of 10.9 becomes 10 and -10.9 becomes -10.
        return 0;
    };
    // Until this call the assignments exist only in the local copy.
    SetEventCommands(table);
}

} // namespace kiln
