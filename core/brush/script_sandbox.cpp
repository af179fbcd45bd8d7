#include "core/brush/script_sandbox.h"

#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/base/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

// Every C function here may be left by a Lua error (a longjmp): none keeps an object with a
// destructor alive across a call that can raise one.

namespace kiln {

namespace {

using Clock = std::chrono::steady_clock;

// Instructions between two looks at the budget.
constexpr int kHookInterval = 100;
// The steps a search may take in C, out of the instruction hook's reach.
constexpr double kPatternBudget = 1e8;
// The matcher recurses once per quantified item and capture, on the C stack.
constexpr int kPatternDepth = 200;
// Library calls that copy or scan strings count one instruction for so many bytes.
constexpr int64_t kBytesPerInstruction = 8;
// Error texts are shown in the brush panel; a script may raise megabytes.
constexpr size_t kMaxErrorText = 4096;
constexpr char kBinaryChunk = '\x1b';
constexpr const char* kBinaryRefused = "binary chunks are refused";

enum TStop { StopNone, StopInstructions, StopTime, StopMemory };

} // namespace

CScriptBudget::TOverrun CScriptBudget::Charge(int64_t units) {
    if (!m_started) {
        m_started = true;
        m_start = Clock::now();
    }
    m_work += units;
    if (m_work > m_instructions) return Instructions;
    if (Clock::now() - m_start > std::chrono::milliseconds(m_milliseconds)) return Time;
    return Within;
}

// What the state's allocator, its hook and the host functions share: the memory the state
// holds, the budget its work counts against, and the stop of the current call.
struct CScriptSandbox::TBudget {
    size_t bytes = 0;
    CScriptBudget* work = nullptr;
    TStop stop = StopNone;
    char where[LUA_IDSIZE + 24] = {};
    char reason[96] = {};

    void NewCall() {
        stop = StopNone;
        where[0] = 0;
    }
};

namespace {

using TBudget = CScriptSandbox::TBudget;

TBudget* BudgetOf(lua_State* L) {
    void* budget = nullptr;
    lua_getallocf(L, &budget);
    return static_cast<TBudget*>(budget);
}

// The state's allocator: a growth that would pass the cap fails (Lua raises its memory error)
// and stops the call.
void* Allocate(void* ud, void* block, size_t oldSize, size_t newSize) {
    auto* budget = static_cast<TBudget*>(ud);
    if (newSize == 0) {
        std::free(block);
        budget->bytes -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && budget->bytes - oldSize + newSize > kScriptMemoryCap) {
        budget->stop = StopMemory;
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown) budget->bytes = budget->bytes - oldSize + newSize;
    return grown;
}

// The reason of the stop, for the brush panel, kept in the budget's own buffer so that no
// object with a destructor lives across the error that carries it.
const char* StopReason(TBudget& budget) {
    switch (budget.stop) {
    case StopInstructions:
        std::snprintf(budget.reason, sizeof budget.reason,
                      "script stopped: more than %lld instructions in one stroke",
                      static_cast<long long>(budget.work->InstructionLimit()));
        break;
    case StopTime:
        std::snprintf(budget.reason, sizeof budget.reason,
                      "script stopped: it ran longer than %d ms in one stroke", budget.work->TimeLimit());
        break;
    case StopMemory:
        std::snprintf(budget.reason, sizeof budget.reason,
                      "script stopped: it needed more than 32 MiB of memory");
        break;
    default:
        budget.reason[0] = 0;
        break;
    }
    return budget.reason;
}
static_assert(kScriptMemoryCap == size_t(32) << 20, "the stop text names the cap");

void Hook(lua_State* L, lua_Debug* ar);

// Raises the stop of the current call; ar is where the script stands, null to ask for it.
void RaiseStop(lua_State* L, TBudget* budget, lua_Debug* ar) {
    lua_Debug caller;
    if (!ar && lua_getstack(L, 1, &caller)) ar = &caller;
    if (!budget->where[0] && ar && lua_getinfo(L, "Sl", ar) && ar->currentline > 0)
        std::snprintf(budget->where, sizeof budget->where, "%s:%d: ", ar->short_src, ar->currentline);
    // From now on every instruction of this call raises, so pcall cannot swallow the stop.
    lua_sethook(L, Hook, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s", StopReason(*budget));
}

// Counts units of work; true when the call must stop.
bool Overrun(TBudget* budget, int64_t units) {
    if (budget->stop != StopNone) return true;
    switch (budget->work->Charge(units)) {
    case CScriptBudget::Instructions:
        budget->stop = StopInstructions;
        return true;
    case CScriptBudget::Time:
        budget->stop = StopTime;
        return true;
    default:
        return false;
    }
}

void Hook(lua_State* L, lua_Debug* ar) {
    TBudget* budget = BudgetOf(L);
    if (Overrun(budget, kHookInterval)) RaiseStop(L, budget, ar);
}

} // namespace

void ChargeScriptWork(lua_State* L, int64_t units) {
    TBudget* budget = BudgetOf(L);
    if (Overrun(budget, units)) RaiseStop(L, budget, nullptr);
}

namespace {

// The text of the error object on top of the stack, without calling into Lua (the caller is
// outside protected mode, where a conversion that allocates could not fail safely).
std::string ErrorObjectText(lua_State* L) {
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING) {
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        return std::string(text, std::min(size, kMaxErrorText));
    }
    if (type == LUA_TNUMBER) return DoubleToString(lua_tonumber(L, -1));
    return std::string("(error object is a ") + lua_typename(L, type) + " value)";
}

// Guards ------------------------------------------------------------------------------------

// Calls the original library function (upvalue 1) with the guard's own arguments.
int CallOriginal(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// The end of the set that starts at p[i] == '[', as Lua's matcher finds it.
size_t SetEnd(const char* p, size_t n, size_t i) {
    ++i;
    if (i < n && p[i] == '^') ++i;
    do {
        if (i >= n) return n;
        if (p[i++] == '%') ++i;
    } while (i < n && p[i] != ']');
    return i + 1;
}

// What a pattern costs the matcher: the items that make it backtrack (quantified single
// classes, balances and back-references), and those it recurses into (quantified classes and
// captures), whose count is the depth of its C recursion.
struct TPatternItems {
    int backtracking = 0;
    int recursion = 0;
};

TPatternItems PatternItems(const char* p, size_t n) {
    TPatternItems items;
    size_t i = n > 0 && p[0] == '^' ? 1 : 0;
    while (i < n) {
        size_t end = i + 1;
        if (p[i] == '(' || p[i] == ')') {
            ++items.recursion;
            i = end;
            continue;
        }
        if (p[i] == '%' && i + 1 < n) {
            const char d = p[i + 1];
            if (d == 'b' || (d >= '1' && d <= '9')) {
                ++items.backtracking;
                i += d == 'b' ? 4 : 2;
                continue;
            }
            if (d == 'f') {
                i += 2;
                if (i < n && p[i] == '[') i = SetEnd(p, n, i);
                continue;
            }
            end = i + 2;
        } else if (p[i] == '[') {
            end = SetEnd(p, n, i);
        }
        if (end < n && std::strchr("*+-?", p[end])) ++items.backtracking, ++items.recursion, ++end;
        i = end;
    }
    return items;
}

// The work of a search of the pattern in the subject: every start position may walk the whole
// pattern, and every backtracking item may try every length of the rest of the subject. A
// plain search is the first factor alone.
double SearchCost(size_t subject, size_t pattern, int backtracking) {
    return (double(subject) + 1.0) * (double(pattern) + 1.0) * std::pow(double(subject) + 1.0, backtracking);
}

// string.find, match, gmatch and gsub: a pattern whose worst case on this subject would keep
// the matcher busy in C, out of the hook's reach, or recurse deep enough to overflow the stack,
// is refused; so is a plain search too long to run inside one call.
int GuardSearch(lua_State* L, bool plain) {
    if (lua_isstring(L, 1) && lua_isstring(L, 2)) {
        size_t subject = 0, size = 0;
        lua_tolstring(L, 1, &subject);
        const char* pattern = lua_tolstring(L, 2, &size);
        // At least both strings are read: that much counts against the budget.
        ChargeScriptWork(L, int64_t((subject + size) / kBytesPerInstruction));
        const TPatternItems items = plain ? TPatternItems{} : PatternItems(pattern, size);
        if (items.recursion > kPatternDepth) return luaL_error(L, "pattern too complex");
        if (SearchCost(subject, size, items.backtracking) > kPatternBudget)
            return luaL_error(L, "pattern too costly for a subject of %d bytes", int(subject));
    }
    return CallOriginal(L);
}

int GuardPattern(lua_State* L) {
    return GuardSearch(L, false);
}

// string.find with its fourth argument set searches plainly, without the matcher.
int GuardFind(lua_State* L) {
    return GuardSearch(L, lua_toboolean(L, 4));
}

// string.rep: the original loops count times even for an empty string.
int GuardRep(lua_State* L) {
    size_t size = 0;
    luaL_checklstring(L, 1, &size);
    const double count = luaL_checknumber(L, 2);
    if (size == 0 || !(count >= 1.0)) {
        lua_pushliteral(L, "");
        return 1;
    }
    if (count * double(size) > double(kScriptMemoryCap))
        return luaL_error(L, "string.rep: the result would pass the script's memory cap");
    ChargeScriptWork(L, int64_t(count * double(size)) / kBytesPerInstruction);
    return CallOriginal(L);
}

int GuardLoadString(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    if (size > 0 && text[0] == kBinaryChunk) {
        lua_pushnil(L);
        lua_pushstring(L, kBinaryRefused);
        return 2;
    }
    return CallOriginal(L);
}

// The reader of load: the pieces the script's function returns, the first non-empty one
// checked for the binary signature. Each piece is parked in stack slot 3 while Lua reads it.
const char* ReadPiece(lua_State* L, void* first, size_t* size) {
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    const char* piece = lua_tolstring(L, 3, size);
    bool& isFirst = *static_cast<bool*>(first);
    if (isFirst && *size > 0) {
        isFirst = false;
        if (piece[0] == kBinaryChunk) luaL_error(L, kBinaryRefused);
    }
    return piece;
}

int GuardLoad(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, 3);
    bool first = true;
    if (lua_load(L, ReadPiece, &first, name) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// Lua calls an error handler inside the hook that raised the stop, where hooks are off: a
// handler that loops would never be stopped. After a stop the script's handler is skipped.
int StopAwareHandler(lua_State* L) {
    if (BudgetOf(L)->stop != StopNone) return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int GuardXpcall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushcclosure(L, StopAwareHandler, 1);
    return CallOriginal(L);
}

// math.random and math.randomseed on the program's own generator, as Lua's own use the C
// library's: the same seed gives the same numbers on every machine, and a brush preview seeded
// by the panel draws the same every time.
int Random(lua_State* L) {
    const double r = double(NRand() % kRandMax) / kRandMax;
    const int n = lua_gettop(L);
    if (n == 0) {
        lua_pushnumber(L, r);
        return 1;
    }
    if (n > 2) return luaL_error(L, "wrong number of arguments");
    const double lo = n == 2 ? double(TruncToInt(luaL_checknumber(L, 1))) : 1.0;
    const double hi = double(TruncToInt(luaL_checknumber(L, n)));
    luaL_argcheck(L, lo <= hi, n, "interval is empty");
    lua_pushnumber(L, std::floor(r * (hi - lo + 1.0)) + lo);
    return 1;
}

int RandomSeed(lua_State* L) {
    NSrand(uint32_t(int64_t(TruncToInt(luaL_checknumber(L, 1)))));
    return 0;
}

// print as Lua's own (each value through tostring, tabs between, a line end), writing only what
// the budget still allows, so a script cannot fill a log or a terminal with every dab.
void PrintBytes(lua_State* L, const char* bytes, size_t n) {
    std::fwrite(bytes, 1, BudgetOf(L)->work->Print(n), stdout);
}

int Print(lua_State* L) {
    const int n = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, "tostring");
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) PrintBytes(L, "\t", 1);
        PrintBytes(L, text, size);
        lua_pop(L, 1);
    }
    PrintBytes(L, "\n", 1);
    return 0;
}

// Opening -----------------------------------------------------------------------------------

void OpenLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// Replaces field `name` of the table on top of the stack by guard, closed over the original.
void Wrap(lua_State* L, const char* name, lua_CFunction guard) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, guard, 1);
    lua_setfield(L, -2, name);
}

struct TOpen {
    CScriptSandbox::TRunFunction library;
};

int OpenSandbox(lua_State* L) {
    const TOpen* open = static_cast<const TOpen*>(lua_touserdata(L, 1));
    OpenLibrary(L, luaopen_base, "");
    OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(L, luaopen_debug, LUA_DBLIBNAME);

    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushnil(L);
    lua_setfield(L, -2, "dofile");
    lua_pushnil(L);
    lua_setfield(L, -2, "loadfile");
    // Finalizers of userdata run with hooks off, so nothing may make them: newproxy is the only
    // maker a script has.
    lua_pushnil(L);
    lua_setfield(L, -2, "newproxy");
    lua_pushcfunction(L, Print);
    lua_setfield(L, -2, "print");
    Wrap(L, "xpcall", GuardXpcall);
    Wrap(L, "load", GuardLoad);
    Wrap(L, "loadstring", GuardLoadString);
    // The debug library reaches into other functions' locals and the registry; only the
    // traceback, which error handlers use, stays.
    lua_newtable(L);
    lua_getfield(L, -2, LUA_DBLIBNAME);
    lua_getfield(L, -1, "traceback");
    lua_setfield(L, -3, "traceback");
    lua_pop(L, 1);
    lua_setfield(L, -2, LUA_DBLIBNAME);
    lua_getfield(L, -1, LUA_MATHLIBNAME);
    lua_pushcfunction(L, Random);
    lua_setfield(L, -2, "random");
    lua_pushcfunction(L, RandomSeed);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
    lua_getfield(L, -1, LUA_STRLIBNAME);
    Wrap(L, "find", GuardFind);
    for (const char* name : {"match", "gmatch", "gsub"}) Wrap(L, name, GuardPattern);
    Wrap(L, "rep", GuardRep);
    lua_pop(L, 2);

    lua_settop(L, 0);
    if (open->library) open->library(L);
    return 0;
}

struct TChunk {
    const char* text;
    size_t size;
    const char* name;
};

int LoadAndRun(lua_State* L) {
    const TChunk* chunk = static_cast<const TChunk*>(lua_touserdata(L, 1));
    if (luaL_loadbuffer(L, chunk->text, chunk->size, chunk->name) != 0) return lua_error(L);
    lua_call(L, 0, 0);
    return 0;
}

} // namespace

CScriptSandbox::CScriptSandbox(CScriptBudget* budget) : m_budget(std::make_unique<TBudget>()) {
    m_budget->work = budget ? budget : &m_ownBudget;
}

CScriptSandbox::~CScriptSandbox() {
    Close();
}

void CScriptSandbox::Close() {
    if (!m_state) return;
    // Closing runs the script's finalizers, on what is left of the budget.
    m_budget->NewCall();
    lua_sethook(m_state, Hook, LUA_MASKCOUNT, kHookInterval);
    lua_close(m_state);
    m_state = nullptr;
}

bool CScriptSandbox::Open(TRunFunction library, std::string* error) {
    if (m_state) return false;
    m_state = lua_newstate(Allocate, m_budget.get());
    if (!m_state) {
        if (error) *error = "no memory for a script";
        return false;
    }
    TOpen open{library};
    if (Run(OpenSandbox, &open, error)) return true;
    Close();
    return false;
}

bool CScriptSandbox::Run(TRunFunction fn, void* data, std::string* error) {
    if (!m_state) {
        if (error) *error = "no script state";
        return false;
    }
    m_budget->NewCall();
    lua_sethook(m_state, Hook, LUA_MASKCOUNT, kHookInterval);
    const int status = lua_cpcall(m_state, fn, data);
    if (status == 0) {
        lua_settop(m_state, 0);
        return true;
    }
    std::string message = ErrorObjectText(m_state);
    lua_settop(m_state, 0);
    if (Stopped()) message = std::string(m_budget->where) + StopReason(*m_budget);
    if (error) *error = std::move(message);
    return false;
}

bool CScriptSandbox::RunText(const std::string& text, const std::string& name, std::string* error) {
    if (!text.empty() && text[0] == kBinaryChunk) {
        m_budget->NewCall();
        if (error) *error = name + ": " + kBinaryRefused;
        return false;
    }
    const std::string chunkName = "@" + name;
    TChunk chunk{text.data(), text.size(), chunkName.c_str()};
    return Run(LoadAndRun, &chunk, error);
}

bool CScriptSandbox::Stopped() const {
    return m_budget->stop != StopNone;
}

} // namespace kiln
