#pragma once
// The 60 "bs_" functions brush scripts draw and ask through: C functions of the Lua interface
// acting on the brush whose script runs (CMangaBrush::ScriptBrush). A function taking k values
// reads the last k passed, a missing one as 0; numbers pass Lua's own conversions, and every
// number that becomes an integer or a pixel is clamped first, so no script value can overflow
// a conversion. Colours are r, g, b taken modulo 256 and always opaque; an alpha argument is
// the operation's opacity, modulo 256 as well.
struct lua_State;

namespace kiln {

int bs_param1(lua_State* L);
int bs_param2(lua_State* L);
int bs_param3(lua_State* L);
int bs_param4(lua_State* L);
int bs_param5(lua_State* L);
int bs_param6(lua_State* L);
int bs_param7(lua_State* L);
int bs_param8(lua_State* L);
int bs_param9(lua_State* L);
int bs_param10(lua_State* L);
int bs_setmode(lua_State* L);
int bs_preview(lua_State* L);
int bs_lang(lua_State* L);
int bs_canvas_width(lua_State* L);
int bs_canvas_height(lua_State* L);
int bs_canvas_dpi(lua_State* L);
int bs_canvas_angle(lua_State* L);
int bs_width(lua_State* L);
int bs_width_max(lua_State* L);
int bs_width_min(lua_State* L);
int bs_opaque(lua_State* L);
int bs_opacity(lua_State* L);
int bs_distance(lua_State* L);
int bs_grand(lua_State* L);
int bs_atan(lua_State* L);
int bs_rotate(lua_State* L);
int bs_ms(lua_State* L);
int bs_count(lua_State* L);
int bs_base(lua_State* L);
int bs_fore(lua_State* L);
int bs_bg(lua_State* L);
int bs_forebg(lua_State* L);
int bs_pixel_get(lua_State* L);
int bs_pixel_get_alpha(lua_State* L);
int bs_pixel_set(lua_State* L);
int bs_rect(lua_State* L);
int bs_ellipse(lua_State* L);
int bs_air(lua_State* L);
int bs_dir(lua_State* L);
int bs_normal(lua_State* L);
int bs_polygon(lua_State* L);
int bs_polygon_move(lua_State* L);
int bs_polygon_move_center(lua_State* L);
int bs_polygon_rotate(lua_State* L);
int bs_polygon_mul(lua_State* L);
int bs_polygon_region(lua_State* L);
int bs_polygon_clear(lua_State* L);
int bs_bezier_begin(lua_State* L);
int bs_bezier_m(lua_State* L);
int bs_bezier_c(lua_State* L);
int bs_bezier_v(lua_State* L);
int bs_bezier_y(lua_State* L);
int bs_bezier_l(lua_State* L);
int bs_bezier_move(lua_State* L);
int bs_bezier_move_center(lua_State* L);
int bs_bezier_rotate(lua_State* L);
int bs_bezier_mul(lua_State* L);
int bs_bezier_region(lua_State* L);
int bs_bezier_clear(lua_State* L);
int bs_fill(lua_State* L);

struct TBrushScriptFunction {
    const char* name;
    int (*function)(lua_State*);
};

constexpr int kBrushScriptFunctionCount = 60;
// Every function under its Lua name, in the order they are registered.
extern const TBrushScriptFunction kBrushScriptFunctions[kBrushScriptFunctionCount];

} // namespace kiln
