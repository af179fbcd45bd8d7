#pragma once
// The Lua state a brush script runs in. Scripts travel with brush files from anyone, so the
// state holds only the base (with coroutines), math, string and table libraries and
// debug.traceback: nothing that reaches files, the process or bytecode. A script that runs or
// allocates without end is stopped with a clear error: every call the host makes gets an
// instruction budget and a time budget (the backstop for loops whose cost lies inside library
// calls), the state's allocator holds a cap, and the library functions that could spin inside C
// (pattern matching, string.rep) refuse work beyond their budget. A stop holds even inside pcall
// or a coroutine: once stopped, every further instruction of that call raises the error again.
//
// Calls into the state go through Run, which runs a C function in protected mode, so neither an
// error nor a stop can escape past the host.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;

namespace kiln {

// Per call from the host: about a tenth of a second of plain Lua.
constexpr int64_t kScriptInstructionBudget = 20'000'000;
constexpr int kScriptTimeBudgetMs = 500;
constexpr size_t kScriptMemoryCap = size_t(32) << 20;
// Larger script files are refused unread.
constexpr uint64_t kScriptFileMax = uint64_t(1) << 20;

class CScriptSandbox {
public:
    using TRunFunction = int (*)(lua_State*);

    CScriptSandbox();
    ~CScriptSandbox();
    CScriptSandbox(const CScriptSandbox&) = delete;
    CScriptSandbox& operator=(const CScriptSandbox&) = delete;

    // A fresh state with the sandbox's libraries, then library(L) run protected to install the
    // program's own functions. False, with the reason in *error, when that fails.
    bool Open(TRunFunction library, std::string* error);
    lua_State* State() const { return m_state; }

    // Runs fn protected with a fresh budget; fn finds data as a light userdata at index 1. On
    // failure *error receives the Lua message, or the reason of a stop.
    bool Run(TRunFunction fn, void* data, std::string* error);
    // Compiles the text as a chunk called name (binary chunks refused) and runs it.
    bool RunText(const std::string& text, const std::string& name, std::string* error);
    // The last Run ended in a stop: the script must not be called again.
    bool Stopped() const;

    struct TBudget;

private:
    void Close();

    std::unique_ptr<TBudget> m_budget;
    lua_State* m_state = nullptr;
};

} // namespace kiln
