#pragma once
// The command registry: every menu and shortcut command of the main window as one row, found by
// its id (the action's object name, "ActionFileSave"), with the handler that runs it, the argument
// it runs with, and the predicates the menus read when they open: whether the command may run
// and whether its entry shows a check mark. The menu classes fill it; the menu bar and the
// shortcut actions only name ids. Plain C++: tests run it without a window.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

struct TCommand {
    // The action's object name, shared by the menu table and the shortcut table.
    std::string id;
    std::function<void(int argument)> run;
    // What the command runs with when its caller gives none (a shortcut, a menu entry of its own).
    int argument = 0;
    // Empty: always enabled.
    std::function<bool()> enabled{};
    // Empty: the entry shows no check mark.
    std::function<bool()> checked{};
    // Empty: the entry keeps the caption of the menu table.
    std::function<std::wstring()> caption{};
    // Entries of a list known only at run time (the recent files, the recent folders), one per
    // argument: the caption of the entry for that argument, empty when the list has no such entry
    // and the entry hides. Empty: the command has no such entries.
    std::function<std::wstring(int argument)> entryCaption{};
};

// Asked before any command runs, from a menu, a key, a tool window or a popup: false refuses it.
// The main window answers whether the command's menu entry would be enabled now.
using TCommandGate = std::function<bool(std::string_view id)>;

class CCommandRegistry {
public:
    // A second row of an id already registered replaces nothing and answers false.
    bool Add(TCommand command);
    void SetGate(TCommandGate gate) { m_gate = std::move(gate); }
    const TCommand* Find(std::string_view id) const;
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }

    // Runs the command with its own argument, or with the one given; false when there is no such
    // command, it is disabled or the gate refuses it, and nothing ran.
    bool Run(std::string_view id) const;
    bool Run(std::string_view id, int argument) const;
    bool Enabled(std::string_view id) const;
    // Nothing for a command without a check mark.
    std::optional<bool> Checked(std::string_view id) const;
    std::optional<std::wstring> Caption(std::string_view id) const;
    std::optional<std::wstring> EntryCaption(std::string_view id, int argument) const;

    const std::vector<TCommand>& Rows() const { return m_rows; }

private:
    std::vector<TCommand> m_rows;
    TCommandGate m_gate;
};

// A row running a method of a menu class: without an argument, or with the row's argument.
template <class Owner> TCommand Command(const char* id, Owner* owner, void (Owner::*method)()) {
    return {.id = id, .run = [owner, method](int) { (owner->*method)(); }};
}
template <class Owner>
TCommand Command(const char* id, Owner* owner, void (Owner::*method)(int), int argument) {
    return {.id = id, .run = [owner, method](int value) { (owner->*method)(value); }, .argument = argument};
}

} // namespace kiln
