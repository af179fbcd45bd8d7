#pragma once
// How the "bs_" functions read their arguments and hand back results: arguments counted from
// the end of the list, missing ones as 0, every number clamped before it becomes an integer;
// and the guard that turns a C++ failure inside a function into a Lua error raised only after
// every C++ object of the call is gone (a Lua error leaves the function by longjmp).
#include "core/base/numeric.h"
#include "core/brush/manga_brush.h"

#include <algorithm>
#include <initializer_list>
#include <new>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace kiln::script_args {

// The brush whose script runs; a Lua error when none does.
inline CMangaBrush& Brush(lua_State* L) {
    CMangaBrush* brush = CMangaBrush::ScriptBrush();
    if (!brush) luaL_error(L, "no brush is drawing");
    return *brush;
}

// Value i (0-based) of a function taking count values: the last count passed.
inline double Number(lua_State* L, int count, int i) {
    const int index = lua_gettop(L) - count + 1 + i;
    return index >= 1 ? lua_tonumber(L, index) : 0.0;
}

// lua_tointeger's truncation, saturated and with NaN as 0.
inline int Int(lua_State* L, int count, int i) {
    return TruncToInt(Number(L, count, i));
}

// A position or size in pixels.
inline double Coord(lua_State* L, int count, int i) {
    const double v = Number(L, count, i);
    return v == v ? std::clamp(v, -kScriptCoordLimit, kScriptCoordLimit) : 0.0;
}

inline uint8_t Byte(lua_State* L, int count, int i) {
    return uint8_t(Int(L, count, i));
}

// Values i, i + 1, i + 2 as r, g, b of an opaque colour.
inline TBpp32 Color(lua_State* L, int count, int i) {
    return TBpp32{Byte(L, count, i + 2), Byte(L, count, i + 1), Byte(L, count, i), 255};
}

inline int Push(lua_State* L, std::initializer_list<double> values) {
    for (double v : values) lua_pushnumber(L, v);
    return int(values.size());
}

inline int PushInts(lua_State* L, std::initializer_list<int> values) {
    for (int v : values) lua_pushinteger(L, v);
    return int(values.size());
}

// Runs body (returning an error text or null) and raises that text, or an out-of-memory error,
// once body and everything it built are gone.
template <class Body> int Guarded(lua_State* L, Body&& body) {
    const char* error = nullptr;
    try {
        error = body();
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return error ? luaL_error(L, "%s", error) : 0;
}

} // namespace kiln::script_args
