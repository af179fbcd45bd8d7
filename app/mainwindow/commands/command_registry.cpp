/*
 * Keeps the commands in a vector in the order they were added and answers each question by looking
 * the id up first. An unknown id gives false, null or nullopt.
 */
#include "app/mainwindow/commands/command_registry.h"

#include <algorithm>

namespace kiln {

// Rows with an empty run are turned away here, which lets Run call it untested.
bool CCommandRegistry::Add(TCommand command) {
    if (!command.run || Contains(command.id)) return false;
    m_rows.push_back(std::move(command));
    return true;
}

// A linear search; the pointer leads into the vector, so a later Add can leave it dangling.
const TCommand* CCommandRegistry::Find(std::string_view id) const {
    const auto row = std::ranges::find(m_rows, id, &TCommand::id);
    return row == m_rows.end() ? nullptr : &*row;
}

bool CCommandRegistry::Run(std::string_view id) const {
    const TCommand* command = Find(id);
    return command && Run(id, command->argument);
}

bool CCommandRegistry::Run(std::string_view id, int argument) const {
    const TCommand* command = Find(id);
    if (!command || (command->enabled && !command->enabled())) return false;
    // The gate is asked only after the row's own predicate has agreed, and without a gate that
    // predicate decides alone.
    if (m_gate && !m_gate(id)) return false;
    command->run(argument);
    return true;
}

bool CCommandRegistry::Enabled(std::string_view id) const {
    const TCommand* command = Find(id);
    return command && (!command->enabled || command->enabled());
}

std::optional<bool> CCommandRegistry::Checked(std::string_view id) const {
    const TCommand* command = Find(id);
    if (!command || !command->checked) return std::nullopt;
    return command->checked();
}

std::optional<std::wstring> CCommandRegistry::Caption(std::string_view id) const {
    const TCommand* command = Find(id);
    if (!command || !command->caption) return std::nullopt;
    return command->caption();
}

std::optional<std::wstring> CCommandRegistry::EntryCaption(std::string_view id, int argument) const {
    const TCommand* command = Find(id);
    if (!command || !command->entryCaption) return std::nullopt;
    return command->entryCaption(argument);
}

} // namespace kiln
