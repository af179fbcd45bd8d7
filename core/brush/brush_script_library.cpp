// The table of the "bs_" functions and their registration into a script's state.
#include "core/brush/brush_script_library.h"

#include "core/brush/brush_script.h"

extern "C" {
#include <lua.h>
}

namespace kiln {

// Register walks this table, so a new function needs a row here and a higher count in the header.
// A row too many does not compile, but a count raised without its row leaves a last entry with
// null pointers, which Register would pass to Lua.
const TBrushScriptFunction kBrushScriptFunctions[kBrushScriptFunctionCount] = {
    {"bs_param1", bs_param1},
    {"bs_param2", bs_param2},
    {"bs_param3", bs_param3},
    {"bs_param4", bs_param4},
    {"bs_param5", bs_param5},
    {"bs_param6", bs_param6},
    {"bs_param7", bs_param7},
    {"bs_param8", bs_param8},
    {"bs_param9", bs_param9},
    {"bs_param10", bs_param10},
    {"bs_setmode", bs_setmode},
    {"bs_preview", bs_preview},
    {"bs_lang", bs_lang},
    {"bs_canvas_width", bs_canvas_width},
    {"bs_canvas_height", bs_canvas_height},
    {"bs_canvas_dpi", bs_canvas_dpi},
    {"bs_canvas_angle", bs_canvas_angle},
    {"bs_width", bs_width},
    {"bs_width_max", bs_width_max},
    {"bs_width_min", bs_width_min},
    {"bs_opaque", bs_opaque},
    {"bs_opacity", bs_opacity},
    {"bs_distance", bs_distance},
    {"bs_grand", bs_grand},
    {"bs_atan", bs_atan},
    {"bs_rotate", bs_rotate},
    {"bs_ms", bs_ms},
    {"bs_count", bs_count},
    {"bs_base", bs_base},
    {"bs_fore", bs_fore},
    {"bs_bg", bs_bg},
    {"bs_forebg", bs_forebg},
    {"bs_pixel_get", bs_pixel_get},
    {"bs_pixel_get_alpha", bs_pixel_get_alpha},
    {"bs_pixel_set", bs_pixel_set},
    {"bs_rect", bs_rect},
    {"bs_ellipse", bs_ellipse},
    {"bs_air", bs_air},
    {"bs_dir", bs_dir},
    {"bs_normal", bs_normal},
    {"bs_polygon", bs_polygon},
    {"bs_polygon_move", bs_polygon_move},
    {"bs_polygon_move_center", bs_polygon_move_center},
    {"bs_polygon_rotate", bs_polygon_rotate},
    {"bs_polygon_mul", bs_polygon_mul},
    {"bs_polygon_region", bs_polygon_region},
    {"bs_polygon_clear", bs_polygon_clear},
    {"bs_bezier_begin", bs_bezier_begin},
    {"bs_bezier_m", bs_bezier_m},
    {"bs_bezier_c", bs_bezier_c},
    {"bs_bezier_v", bs_bezier_v},
    {"bs_bezier_y", bs_bezier_y},
    {"bs_bezier_l", bs_bezier_l},
    {"bs_bezier_move", bs_bezier_move},
    {"bs_bezier_move_center", bs_bezier_move_center},
    {"bs_bezier_rotate", bs_bezier_rotate},
    {"bs_bezier_mul", bs_bezier_mul},
    {"bs_bezier_region", bs_bezier_region},
    {"bs_bezier_clear", bs_bezier_clear},
    {"bs_fill", bs_fill},
};

// Has the signature of a Lua C function so that it can itself be run by a protected call: creating
// closures and setting globals allocate, and a failure there is raised as a Lua error.
int CBrushScript::Register(lua_State* L) {
    for (const TBrushScriptFunction& f : kBrushScriptFunctions) {
        // No upvalues are bound; the functions that need a brush look it up at each call.
        lua_pushcclosure(L, f.function, 0);
        // Sets the global and pops the closure, so the stack is as high after each round as before
        // it.
        lua_setfield(L, LUA_GLOBALSINDEX, f.name);
    }
    // The number of results left for the caller, not a status code.
    return 0;
}

} // namespace kiln
