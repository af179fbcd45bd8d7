// The script host of the renderer: one sandboxed Lua state per stroke of a script brush, the
// calls of "main" for every dab and "last" at stroke end, and the short-lived states that read
// a script's declarations. A script error never stops the stroke: the message is kept for the
// brush panel, and a script that fails to load or is stopped is not called again until the
// next stroke.
#include "core/base/file_path.h"
#include "core/base/file_read.h"
#include "core/base/numeric.h"
#include "core/base/text_convert.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_script.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_placement.h"
#include "core/brush/manga_brush.h"
#include "core/brush/script_sandbox.h"

#include <algorithm>
#include <cmath>
#include <system_error>

extern "C" {
#include <lua.h>
}

namespace kiln {

// One call of a global script function and its results, filled inside protected mode.
struct TScriptCall {
    const char* function = "";
    double args[3] = {};
    int argCount = 0;
    int resultCount = 0;
    bool onlyFunction = false; // a global that is no function is skipped, not called
    std::string text;          // the first result, when it is a string or a number
    double numbers[4] = {};
    bool truth = false; // the first result's truth
    std::string error;
};

namespace {

constexpr size_t kMaxResultText = 4096;

// Runs in protected mode: everything here that raises a Lua error lands in the sandbox's Run.
int CallGlobal(lua_State* L) {
    TScriptCall* call = static_cast<TScriptCall*>(lua_touserdata(L, 1));
    lua_getfield(L, LUA_GLOBALSINDEX, call->function);
    if (call->onlyFunction && lua_type(L, -1) != LUA_TFUNCTION) return 0;
    for (int i = 0; i < call->argCount; ++i) lua_pushnumber(L, call->args[i]);
    lua_call(L, call->argCount, call->resultCount);
    const int first = lua_gettop(L) - call->resultCount + 1;
    for (int i = 0; i < std::min(call->resultCount, 4); ++i) call->numbers[i] = lua_tonumber(L, first + i);
    if (call->resultCount == 0) return 0;
    call->truth = lua_toboolean(L, first) != 0;
    size_t size = 0;
    const char* text = lua_isstring(L, first) ? lua_tolstring(L, first, &size) : nullptr;
    try {
        if (text) call->text.assign(text, std::min(size, kMaxResultText));
    } catch (...) {
        call->text.clear();
    }
    return 0;
}

} // namespace

void CMangaBrush::InitLua(CBrushStroke* stroke) {
    FreeLua();
    s_scriptBrush = this;
    s_scriptMode = 0;
    m_prog.progWidth = 1.0;
    m_prog.progWidthMax = 1.0;
    m_prog.progWidthMin = 0.5;
    m_prog.progOpacity = 1.0;
    m_prog.progOffsetX = m_maskOffsetX;
    m_prog.progOffsetY = m_maskOffsetY;
    const CBrushInfo* brush = stroke ? stroke->Info() : nullptr;
    for (int i = 0; i < CBrushProperty::kMax; ++i)
        m_prog.progParam[i] = brush ? brush->property.values[i] : 0;

    // The work images of the shapes come on first use (manga_brush_script_draw.cpp).
    if (m_layer32) m_luaDirty.Resize(m_layer32->Width(), m_layer32->Height(), 128);
    if (m_layer8) m_luaDirty.Resize(m_layer8->Width(), m_layer8->Height(), 128);
    if (m_layer1) m_luaDirty.Resize(m_layer1->Width(), m_layer1->Height(), 128);
    m_luaRect.SetNull();
    m_luaReady = false;
    m_errorText.clear();

    m_lua = std::make_unique<CScriptSandbox>(&m_scriptBudget);
    if (!m_lua->Open(&CBrushScript::Register, &m_errorText)) return;
    if (!brush || brush->scriptFile.empty()) return;
    const std::filesystem::path path = CBrushScript::ScriptPath(brush->scriptFile);
    const std::string name = GetFileName(path).string();
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kScriptFileMax) {
        m_errorText = name + ": script files larger than 1 MiB are refused";
        return;
    }
    // A file that cannot be read loads as an empty script, which then has no "main".
    CFileRead file;
    std::string text;
    if (file.Open(path)) text.assign(reinterpret_cast<const char*>(file.data), size_t(file.size));
    s_scriptBrush = this;
    m_luaReady = m_lua->RunText(text, name, &m_errorText);
    if (!m_luaReady) m_lua.reset();
}

void CMangaBrush::FreeLua() {
    // The state's finalizers run while it closes: no brush is theirs to draw on.
    if (s_scriptBrush == this) s_scriptBrush = nullptr;
    m_lua.reset();
    m_luaReady = false;
    m_luaWork32.reset();
    m_luaWork8.reset();
    m_luaWork1.reset();
}

bool CMangaBrush::CallScript(TScriptCall& call) {
    if (!m_lua || !m_luaReady) return false;
    s_scriptBrush = this;
    if (m_lua->Run(&CallGlobal, &call, &call.error)) return true;
    if (m_lua->Stopped()) {
        // A stopped script is not called again: its error text says why.
        m_errorText = call.error;
        m_luaReady = false;
        s_scriptBrush = nullptr;
        m_lua.reset();
    }
    return false;
}

void CMangaBrush::SetProgCanvas(int width, int height, int dpi, double angle) {
    m_prog.canvasWidth = width;
    m_prog.canvasHeight = height;
    m_prog.canvasDpi = dpi;
    m_prog.canvasAngle = angle;
}

void CMangaBrush::SetProgMark(double x, double y) {
    m_prog.markX = x;
    m_prog.markY = y;
}

void CMangaBrush::DrawProgram(CMangaBrushParam* p, int index, double interval, double t, bool& drawn) {
    if (m_type != BrushProgram) return;
    p->wholeRect = true;
    if (!m_first && interval < 0.01) return;
    CBrushStroke* stroke = p->stroke;
    const double f = t - index;
    double x = 0, y = 0, pressure = 0, length = 0;
    stroke->GetInterpolate(index, f, &x, &y, &pressure, &length);
    pressure = DabPressure(*stroke->Info(), pressure);
    if (m_first && !m_scriptFailed) {
        m_scriptBudget.Begin();
        InitLua(stroke);
        m_scriptFailed = !m_luaReady;
    }
    if (!m_luaReady) return;

    // The direction: toward the point a hundredth of a segment further on.
    const double t2 = t + 0.01;
    const double f2 = t2 - std::floor(t2);
    double x2 = 0, y2 = 0, unused = 0;
    stroke->GetInterpolate(f > f2 ? index + 1 : index, f2, &x2, &y2, &unused, &unused);
    double dx = x2 - x, dy = y2 - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d != 0) dx /= d, dy /= d;
    constexpr double kCos90 = 6.123233995736766e-17;
    m_prog.dirX = dx;
    m_prog.dirY = dy;
    m_prog.normalX = dx * kCos90 - dy;
    m_prog.normalY = dy * kCos90 + dx;

    const CMangaBrushUpdateInfo& info = *p->info;
    m_prog.progColor = info.color;
    m_prog.progColorBG = info.colorBG;
    m_prog.progOpacity = stroke->Info()->opacity;
    m_luaAntiAlias = info.antiAlias;
    m_prog.progOffsetX = m_maskOffsetX;
    m_prog.progOffsetY = m_maskOffsetY;
    m_prog.progWidth = 2.0 * p->radius;
    m_prog.progWidthMax = 2.0 * p->radiusMax;
    m_prog.progWidthMin = 2.0 * p->radiusMin;
    m_luaRect.SetNull();

    drawn = true;
    TScriptCall call;
    call.function = "main";
    call.args[0] = x, call.args[1] = y, call.args[2] = pressure;
    call.argCount = 3;
    call.resultCount = 1;
    if (!CallScript(call)) m_errorText = call.error;
    if (m_first && m_luaRect.IsNull()) m_luaRect = NRECT(TruncToInt(x), TruncToInt(y), 1, 1);
    p->dabRect.Add(m_luaRect);
}

void CMangaBrush::LastProgram(CBrushStroke* stroke, CMangaBrushUpdateInfo* info, double x, double y,
                              double pressure) {
    CBrushInfo* brush = stroke ? stroke->Info() : nullptr;
    if (!brush) return;
    if (m_first && !m_scriptFailed) {
        m_scriptBudget.Begin();
        InitLua(stroke);
        m_scriptFailed = !m_luaReady;
    }
    m_prog.progWidth = m_prog.progWidthMax = brush->Width(1.0);
    m_prog.progWidthMin = brush->Width(0.0);
    m_prog.progOpacity = brush->opacity;
    if (!m_luaReady) return;
    TScriptCall call;
    call.function = "last";
    call.args[0] = x, call.args[1] = y, call.args[2] = pressure;
    call.argCount = 3;
    call.resultCount = 1;
    call.onlyFunction = true;
    CallScript(call);
    if (m_luaRect.IsNull()) return;
    if (BrushScriptMode() == 1 && info) {
        if (m_depth == 32) UpdateBlt32(brush, info, &m_luaRect);
        if (m_depth == 8) UpdateBlt8(brush, info, &m_luaRect);
        if (m_depth == 1) UpdateBlt1(brush, info, &m_luaRect);
    }
    // The stroke's rectangle is what its undo record keeps: it must hold what "last" drew.
    stroke->AddPainted(m_luaRect);
    m_luaDirty.SetNull();
}

bool CMangaBrush::CheckProgram(CBrushStroke* stroke) {
    m_scriptBudget.Begin();
    InitLua(stroke);
    bool ok = m_luaReady;
    if (ok) {
        TScriptCall call;
        call.function = "main";
        call.args[2] = 1.0;
        call.argCount = 3;
        call.resultCount = 1;
        ok = CallScript(call);
        if (!ok) m_errorText = call.error;
    }
    FreeLua();
    return ok;
}

bool CMangaBrush::ProgramParam(int index, std::wstring& name, int* min, int* max, int* def) {
    static const char* const kNames[] = {"param1", "param2", "param3", "param4", "param5",
                                         "param6", "param7", "param8", "param9", "param10"};
    TScriptCall call;
    call.function = index >= 1 && index <= 9 ? kNames[index] : kNames[0];
    call.resultCount = 4;
    if (!CallScript(call)) return false;
    name = utf8_to_unicode(call.text);
    // Script numbers may be anything: TruncToInt saturates and takes NaN as 0.
    int lo = TruncToInt(call.numbers[1]), hi = TruncToInt(call.numbers[2]);
    if (hi < lo) std::swap(lo, hi);
    *min = std::max(lo, 0);
    *max = std::min(hi, 100);
    *def = TruncToInt(call.numbers[3]);
    return true;
}

bool CMangaBrush::ProgramMark(bool* useBase) {
    TScriptCall call;
    call.function = "use_base";
    call.resultCount = 1;
    if (!CallScript(call)) return false;
    *useBase = call.truth;
    return true;
}

bool CMangaBrush::ProgramDefault(double* size, double* ratio) {
    TScriptCall call;
    call.function = "default_size";
    call.resultCount = 2;
    if (!CallScript(call)) return false;
    // NaN takes the low end.
    *size = !(call.numbers[0] >= kBrushMinSize) ? kBrushMinSize : std::min(call.numbers[0], kBrushMaxSize);
    *ratio = !(call.numbers[1] >= 0.0) ? 0.0 : std::min(call.numbers[1], 1.0);
    return true;
}

} // namespace kiln
