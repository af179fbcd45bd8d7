/*
 * Chooses a brush record by tool, testing for the eraser before the stamp, and passes its address
 * to the control's stroke.
 */
#include "app/toolpanels/init_brush.h"

#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"

namespace kiln {

void InitBrush(CMangaControl& control, const CMangaTool& tool) {
    CBrushInfo* brush = control.brushNormal;
    if (tool.IsBrushErase())
        brush = &control.eraser;
    else if (tool.IsBrushStamp())
        brush = &control.stamp;
    control.stroke.SetInfo(brush);
}

} // namespace kiln
