// The "bs_" functions that ask: the brush's parameters, mode and language, canvas, widths and
// opacity, colours, the stroke direction and the base point, and a few helpers of arithmetic.
#include "core/base/frand.h"
#include "core/base/tick.h"
#include "core/brush/brush_script.h"
#include "core/brush/brush_script_args.h"
#include "core/brush/brush_script_library.h"
#include "core/image/blend_normal.h"

#include <cmath>

namespace kiln {

using namespace script_args;

namespace {

// i must lie in 0..9. The value comes from the copy in Prog(), which SetParam refreshes after each
// declaration, and not from the brush's property itself.
int PushProgramParam(lua_State* L, int i) {
    lua_pushinteger(L, Brush(L).Prog().progParam[i]);
    return 1;
}

// Leaves three results in the order r, g, b; the alpha of c is dropped.
int RGB(lua_State* L, TBpp32 c) {
    return PushInts(L, {c.r, c.g, c.b});
}

} // namespace

// Script names count from 1 and the array from 0, here and in the nine functions below.
int bs_param1(lua_State* L) {
    return PushProgramParam(L, 0);
}
int bs_param2(lua_State* L) {
    return PushProgramParam(L, 1);
}
int bs_param3(lua_State* L) {
    return PushProgramParam(L, 2);
}
int bs_param4(lua_State* L) {
    return PushProgramParam(L, 3);
}
int bs_param5(lua_State* L) {
    return PushProgramParam(L, 4);
}
int bs_param6(lua_State* L) {
    return PushProgramParam(L, 5);
}
int bs_param7(lua_State* L) {
    return PushProgramParam(L, 6);
}
int bs_param8(lua_State* L) {
    return PushProgramParam(L, 7);
}
int bs_param9(lua_State* L) {
    return PushProgramParam(L, 8);
}
int bs_param10(lua_State* L) {
    return PushProgramParam(L, 9);
}

// The first call is made only for its Lua error when no brush is running; the mode itself is set
// through a static function.
int bs_setmode(lua_State* L) {
    Brush(L);
    CMangaBrush::SetBrushScriptMode(Int(L, 1, 0));
    return 0;
}

// Needs no running brush, as the flag is shared by all script brushes.
int bs_preview(lua_State* L) {
    lua_pushboolean(L, CBrushScript::GetPreview());
    return 1;
}

// Scripts see "en" as long as no language has been set. Lua copies the text, so a later SetLang
// cannot change a string a script holds.
int bs_lang(lua_State* L) {
    const std::string& lang = CBrushScript::GetLang();
    lua_pushstring(L, lang.empty() ? "en" : lang.c_str());
    return 1;
}

// The cast makes the conversion explicit, since a braced list of doubles refuses a plain integer
// variable.
int bs_canvas_width(lua_State* L) {
    return Push(L, {double(Brush(L).Prog().canvasWidth)});
}
int bs_canvas_height(lua_State* L) {
    return Push(L, {double(Brush(L).Prog().canvasHeight)});
}
int bs_canvas_dpi(lua_State* L) {
    return Push(L, {double(Brush(L).Prog().canvasDpi)});
}
int bs_canvas_angle(lua_State* L) {
    return Push(L, {Brush(L).Prog().canvasAngle});
}

int bs_width(lua_State* L) {
    return Push(L, {Brush(L).Prog().progWidth});
}
int bs_width_max(lua_State* L) {
    return Push(L, {Brush(L).Prog().progWidthMax});
}
int bs_width_min(lua_State* L) {
    return Push(L, {Brush(L).Prog().progWidthMin});
}
int bs_opaque(lua_State* L) {
    return Push(L, {Brush(L).Prog().progOpacity});
}
int bs_opacity(lua_State* L) {
    return bs_opaque(L);
}

int bs_distance(lua_State* L) {
    return Push(L, {Distance(Number(L, 2, 0), Number(L, 2, 1))});
}

int bs_grand(lua_State* L) {
    return Push(L, {Grand(Number(L, 2, 0), Number(L, 2, 1))});
}

// The script's values are swapped on the way: bs_atan(3, 4) calls Atan3(4, 3).
int bs_atan(lua_State* L) {
    return Push(L, {Atan3(Number(L, 2, 1), Number(L, 2, 0))});
}

// Turns the point about the origin by a radians: 1, 0 turned by half of pi gives 0, 1, up to
// rounding.
int bs_rotate(lua_State* L) {
    const double x = Number(L, 3, 0), y = Number(L, 3, 1), a = Number(L, 3, 2);
    return Push(L, {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)});
}

int bs_ms(lua_State* L) {
    lua_pushinteger(L, lua_Integer(NTick()));
    return 1;
}

int bs_count(lua_State* L) {
    lua_pushinteger(L, CMangaBrush::ScriptStrokeCount());
    return 1;
}

// A mark of -1, -1 is passed on unshifted so that a script can test for it. Any other is made
// relative to the program offset: mark 120, 80 with offset 100, 50 gives 20, 30.
int bs_base(lua_State* L) {
    const TBrushScriptValues& v = Brush(L).Prog();
    if (v.markX == -1.0 && v.markY == -1.0) return Push(L, {-1.0, -1.0});
    return Push(L, {v.markX - v.progOffsetX, v.markY - v.progOffsetY});
}

int bs_fore(lua_State* L) {
    return RGB(L, Brush(L).Prog().progColor);
}

int bs_bg(lua_State* L) {
    return RGB(L, Brush(L).Prog().progColorBG);
}

// Blends the foreground onto a local copy of the background, so the brush's own colours stay as
// they are. The share is truncated to a byte: 0.5 gives 127 and 1 gives 255.
int bs_forebg(lua_State* L) {
    const TBrushScriptValues& v = Brush(L).Prog();
    TBpp32 c = v.progColorBG;
    PixelSet(&c, &v.progColor, uint8_t(TruncToInt(Number(L, 1, 0) * 255.0)));
    return RGB(L, c);
}

int bs_dir(lua_State* L) {
    const TBrushScriptValues& v = Brush(L).Prog();
    return Push(L, {v.dirX, v.dirY});
}

int bs_normal(lua_State* L) {
    const TBrushScriptValues& v = Brush(L).Prog();
    return Push(L, {v.normalX, v.normalY});
}

} // namespace kiln
