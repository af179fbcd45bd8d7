#pragma once
// The Lua state a brush script runs in. Scripts travel with brush files from anyone, so the
// state holds only the base (with coroutines), math, string and table libraries and
// debug.traceback: nothing that reaches files, the process or bytecode. math.random draws from
// the program's own generator, and print writes at most a few KB per budget. A script that runs
// or allocates without end is stopped with a clear error: the work of one stroke, one preview
// or one brush load has one budget of instructions and time, looked at every 100 instructions
// and charged by the host functions that fill (the backstop for loops whose cost lies inside
// host calls); the state's allocator holds a cap; and the library functions that could spin
// inside C (pattern matching, string.rep) refuse work beyond their own budget. A stop holds
// even inside pcall or a coroutine: once stopped, every further instruction of that call
// raises the error again.
//
// Calls into the state go through Run, which runs a C function in protected mode, so neither an
// error nor a stop can escape past the host.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;

namespace kiln {

// One stroke, preview or brush load: about two seconds of work in all.
constexpr int64_t kScriptInstructionBudget = 300'000'000;
constexpr int kScriptTimeBudgetMs = 2000;
constexpr size_t kScriptMemoryCap = size_t(32) << 20;
// What print may write to the standard output per budget.
constexpr size_t kScriptPrintCap = 4096;
// Larger script files are refused unread.
constexpr uint64_t kScriptFileMax = uint64_t(1) << 20;

// The work scripts may do for one stroke, one preview or one brush load. Every state that work
// opens counts against the same budget, so a script cannot get more by being a little under a
// limit in each of many calls.
class CScriptBudget {
public:
    enum TOverrun { Within, Instructions, Time };

    explicit CScriptBudget(int64_t instructions = kScriptInstructionBudget,
                           int milliseconds = kScriptTimeBudgetMs)
        : m_instructions(instructions), m_milliseconds(milliseconds) {}
    // A fresh allowance of the same size; its clock starts with the first work counted.
    void Begin() { *this = CScriptBudget(m_instructions, m_milliseconds); }
    // Counts units of work (instructions, or pixels a host function fills) and answers whether
    // the allowance is spent, and how.
    TOverrun Charge(int64_t units);
    int64_t InstructionLimit() const { return m_instructions; }
    int TimeLimit() const { return m_milliseconds; }
    // Of n bytes print is asked to write, how many it may; counts them as written.
    size_t Print(size_t n) {
        const size_t room = kScriptPrintCap - m_printed;
        n = n < room ? n : room;
        m_printed += n;
        return n;
    }

private:
    int64_t m_instructions;
    int m_milliseconds;
    int64_t m_work = 0;
    bool m_started = false;
    std::chrono::steady_clock::time_point m_start;
    size_t m_printed = 0;
};

// Counts work a host function is about to do for the running script against its budget, and
// raises the stop (a Lua error) once the budget is spent; call it before any C++ object of the
// function is made.
void ChargeScriptWork(lua_State* L, int64_t units);

class CScriptSandbox {
public:
    using TRunFunction = int (*)(lua_State*);

    // The state counts its work against budget, which outlives it; without one it keeps its own,
    // begun when the state opens.
    explicit CScriptSandbox(CScriptBudget* budget = nullptr);
    ~CScriptSandbox();
    CScriptSandbox(const CScriptSandbox&) = delete;
    CScriptSandbox& operator=(const CScriptSandbox&) = delete;

    // A fresh state with the sandbox's libraries, then library(L) run protected to install the
    // program's own functions. False, with the reason in *error, when that fails.
    bool Open(TRunFunction library, std::string* error);
    lua_State* State() const { return m_state; }

    // Runs fn protected on what is left of the budget; fn finds data as a light userdata at
    // index 1. On failure *error receives the Lua message, or the reason of a stop.
    bool Run(TRunFunction fn, void* data, std::string* error);
    // Compiles the text as a chunk called name (binary chunks refused) and runs it.
    bool RunText(const std::string& text, const std::string& name, std::string* error);
    // The last Run ended in a stop: the script must not be called again.
    bool Stopped() const;

    struct TBudget;

private:
    void Close();

    CScriptBudget m_ownBudget;
    std::unique_ptr<TBudget> m_budget;
    lua_State* m_state = nullptr;
};

} // namespace kiln
