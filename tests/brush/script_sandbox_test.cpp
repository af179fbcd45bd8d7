// The sandbox on its own: what a script can reach, bytecode refused wherever it could enter,
// and runaway scripts stopped with a clear error, also where pcall or a coroutine would catch
// an ordinary one.
#include "core/brush/script_sandbox.h"

#include "core/base/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

namespace kiln {
namespace {

struct Sandbox {
    // A small budget keeps the runaway cases quick; the host's own is tested in the host tests.
    CScriptBudget budget;
    CScriptSandbox lua{&budget};
    std::string error;

    explicit Sandbox(int timeLimitMs = 500) : budget(20'000'000, timeLimitMs) {
        EXPECT_TRUE(lua.Open(nullptr, &error)) << error;
    }
    bool Run(const std::string& text) {
        error.clear();
        return lua.RunText(text, "test.bs", &error);
    }
};

TEST(ScriptSandbox, OffersOnlyTheSafeLibraries) {
    Sandbox s;
    const char* const present[] = {"math.sin", "string.format",   "table.insert", "coroutine.wrap",
                                   "pcall",    "debug.traceback", "load",         "loadstring"};
    for (const char* name : present)
        EXPECT_TRUE(s.Run(std::string("assert(") + name + ")")) << name << s.error;
    const char* const absent[] = {"io",
                                  "os",
                                  "package",
                                  "require",
                                  "dofile",
                                  "loadfile",
                                  "debug.getinfo",
                                  "debug.sethook",
                                  "debug.getlocal",
                                  "debug.getregistry",
                                  "debug.setupvalue",
                                  "module"};
    for (const char* name : absent) EXPECT_TRUE(s.Run(std::string("assert(") + name + " == nil)")) << name;
    // Finalizers run with the hook off: nothing may create userdata that has one.
    EXPECT_TRUE(s.Run("assert(newproxy == nil)"));
}

TEST(ScriptSandbox, RefusesBinaryChunksEverywhere) {
    Sandbox s;
    // string.dump makes the chunk; load and loadstring must refuse it, in one piece or many.
    EXPECT_TRUE(s.Run(R"(
        local bytes = string.dump(function() return 1 end)
        assert(bytes:byte(1) == 27)
        local f, message = loadstring(bytes)
        assert(f == nil and message:find("binary"), "loadstring")
        local pieces = {"", bytes:sub(1, 3), bytes:sub(4)}
        local i = 0
        f, message = load(function() i = i + 1; return pieces[i] end)
        assert(f == nil and message:find("binary"), "load")
        assert(loadstring("return 7")() == 7, "text still loads")
    )")) << s.error;
    // The script file itself.
    EXPECT_FALSE(s.Run("\x1bLua\x51 anything"));
    EXPECT_NE(s.error.find("binary chunks are refused"), std::string::npos) << s.error;
}

// math.random takes its numbers from the program's 15-bit generator, as Lua's own would from
// the C library's: (value mod 32767) / 32767, scaled into an interval as Lua does.
TEST(ScriptSandbox, RandomNumbersComeFromTheProgramsGenerator) {
    Sandbox s;
    NSrand(42);
    std::vector<double> expected;
    for (int i = 0; i < 3; ++i) expected.push_back(double(NRand() % kRandMax) / kRandMax);
    NSrand(42);
    ASSERT_TRUE(s.Run("r1, r2, r3 = math.random(), math.random(10), math.random(-5, 5)")) << s.error;
    lua_State* L = s.lua.State();
    const char* names[] = {"r1", "r2", "r3"};
    const double want[] = {expected[0], std::floor(expected[1] * 10) + 1, std::floor(expected[2] * 11) - 5};
    for (int i = 0; i < 3; ++i) {
        lua_getfield(L, LUA_GLOBALSINDEX, names[i]);
        EXPECT_EQ(lua_tonumber(L, -1), want[i]) << names[i];
        lua_pop(L, 1);
    }
    // The same seed, the same numbers; hostile intervals neither overflow nor pass.
    EXPECT_TRUE(s.Run("math.randomseed(9) local a = math.random(1, 1e12) math.randomseed(9) "
                      "assert(math.random(1, 1e12) == a) assert(math.random(-1e300, 1e300) ~= nil)"))
        << s.error;
    EXPECT_FALSE(s.Run("math.random(5, 1)"));
    EXPECT_NE(s.error.find("interval is empty"), std::string::npos) << s.error;
    EXPECT_FALSE(s.Run("math.random(1, 2, 3)"));
}

// print writes as Lua's own, but at most a few KB per budget.
TEST(ScriptSandbox, PrintWritesAFewKilobytesPerBudget) {
    Sandbox s;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(s.Run("print('a', 1, nil, true)")) << s.error;
    const std::string first = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, "a\t1\tnil\ttrue\n");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(s.Run("local line = string.rep('x', 1000) for i = 1, 10000 do print(line) end")) << s.error;
    EXPECT_TRUE(s.Run("print(string.rep('y', 1e6))")) << s.error;
    EXPECT_EQ(testing::internal::GetCapturedStdout().size(), kScriptPrintCap - first.size());
    s.budget.Begin();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(s.Run("print('again')")) << s.error;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "again\n");
}

TEST(ScriptSandbox, ErrorsNameChunkAndLine) {
    Sandbox s;
    EXPECT_FALSE(s.Run("local a = 1\nerror('boom')"));
    EXPECT_EQ(s.error, "test.bs:2: boom");
    EXPECT_FALSE(s.lua.Stopped());
    EXPECT_FALSE(s.Run("error({})"));
    EXPECT_EQ(s.error, "(error object is a table value)");
    // The state stays usable after an ordinary error.
    EXPECT_TRUE(s.Run("x = 1"));
}

TEST(ScriptSandbox, StopsEndlessLoopsWhereverTheyHide) {
    const char* const loops[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        // The handler is called inside the hook that raised the stop, where hooks are off.
        "while true do xpcall(function() while true do end end, function() while true do end end) end",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "local f = coroutine.wrap(function() while true do pcall(error) end end) while true do pcall(f) end",
        "local function f() return f() end f()",
    };
    for (const char* loop : loops) {
        Sandbox s;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(s.Run(loop)) << loop;
        EXPECT_TRUE(s.lua.Stopped()) << loop;
        EXPECT_NE(s.error.find("script stopped: "), std::string::npos) << s.error;
        EXPECT_NE(s.error.find("test.bs:"), std::string::npos) << s.error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << loop;
        // The budget is spent for every further call, until the caller begins a new one.
        EXPECT_FALSE(s.Run("for i = 1, 1000 do end")) << loop;
        s.budget.Begin();
        EXPECT_TRUE(s.Run("for i = 1, 1000 do end")) << loop;
    }
}

// Every state the work of one stroke opens counts against one budget, looked at every 100
// instructions: many calls just under a limit cannot add up to more than it.
TEST(ScriptSandbox, OneBudgetForEveryCallAndState) {
    CScriptBudget budget(2'000'000, 60000);
    CScriptSandbox first(&budget), second(&budget);
    std::string error;
    ASSERT_TRUE(first.Open(nullptr, &error) && second.Open(nullptr, &error)) << error;
    const std::string half = "for i = 1, 900000 do end"; // about 900000 instructions
    EXPECT_TRUE(first.RunText(half, "a.bs", &error)) << error;
    EXPECT_TRUE(second.RunText(half, "b.bs", &error)) << error;
    EXPECT_FALSE(first.RunText(half, "a.bs", &error));
    EXPECT_NE(error.find("a.bs:1: script stopped: more than 2000000 instructions in one stroke"),
              std::string::npos)
        << error;
    EXPECT_FALSE(second.RunText(half, "b.bs", &error));
    budget.Begin();
    EXPECT_TRUE(second.RunText(half, "b.bs", &error)) << error;

    CScriptBudget tiny(250, 60000);
    CScriptSandbox lua(&tiny);
    ASSERT_TRUE(lua.Open(nullptr, &error)) << error;
    EXPECT_TRUE(lua.RunText("for i = 1, 20 do end", "t.bs", &error)) << error;
    EXPECT_FALSE(lua.RunText("for i = 1, 300 do end", "t.bs", &error));
}

TEST(ScriptSandbox, StopsWorkHiddenInLibraryCalls) {
    struct Case {
        const char* script;
        const char* error;
    } const cases[] = {
        // The cap on memory, also while pcall catches each failure.
        {"local t = {} while true do pcall(function() local s = 'x' while true do s = s .. s; t[#t + 1] = s "
         "end "
         "end) end",
         "more than 32 MiB"},
        // Cost inside C, out of the instruction hook's reach.
        {"string.rep('', 1e15)", nullptr},
        {"string.rep('ab', 1e9)", "memory cap"},
        {"string.find(string.rep('a', 5000), string.rep('a-', 30) .. 'b')", "pattern too costly"},
        // The matcher recurses once per item: a long pattern would overflow the C stack even on
        // an empty subject.
        {"string.find('', string.rep('a*', 300000))", "pattern too complex"},
        {"string.match('', string.rep('(', 300000))", "pattern too complex"},
        {"string.gsub('x', string.rep('%s?', 300000), '')", "pattern too complex"},
        // Literal searches, plain or without special characters, compare subject by pattern.
        {"string.find(string.rep('a', 2e6), string.rep('a', 1e6) .. 'b', 1, true)", "pattern too costly"},
        {"string.find(string.rep('a', 2e6), string.rep('a', 1e6) .. 'b')", "pattern too costly"},
        {"local t = {} for i = 1, 1000000 do t[i] = i end while true do table.insert(t, 1, 0) "
         "table.remove(t, 1) "
         "end",
         "script stopped"},
    };
    for (const Case& c : cases) {
        // Each guard must stop its case by itself: the clock stops only the last one, and on a
        // loaded machine it would otherwise cut the others first with its own message.
        const bool clockStops = c.error && std::string(c.error) == "script stopped";
        Sandbox s(clockStops ? 500 : 60'000);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = s.Run(c.script);
        EXPECT_EQ(ok, c.error == nullptr) << c.script << ": " << s.error;
        if (c.error) {
            EXPECT_NE(s.error.find(c.error), std::string::npos) << s.error;
        }
        // Stopped, not hung: a generous bound that a loaded two-core machine keeps.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.script;
    }
    Sandbox s;
    // Modest patterns on modest subjects still work.
    EXPECT_TRUE(s.Run("assert(('size 12.5'):match('(%d+)%.(%d+)') == '12')")) << s.error;
    EXPECT_TRUE(s.Run("assert(('a,b,,c'):gsub(',', ';') == 'a;b;;c')")) << s.error;
    EXPECT_TRUE(s.Run("assert(string.find('x+y', '+', 1, true) == 2)")) << s.error;
    EXPECT_TRUE(s.Run("assert(string.find(string.rep('ab', 1000), 'ba', 1, true) == 2)")) << s.error;
    EXPECT_TRUE(s.Run("assert(string.find('', string.rep('a*', 100)) == 1)")) << s.error;
}

} // namespace
} // namespace kiln
