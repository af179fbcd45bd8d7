/*
 * Starts a free or mesh transform on the active document, or settles the one already open. Both
 * commands share one path and differ only in the kind they pass.
 */
#include "app/mainwindow/commands/transform_commands.h"

#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/command_ids.h"
#include "core/engine/manga_engine.h"

namespace kiln {

void CTransformCommands::Register(CCommandRegistry& registry) {
    for (const auto& [id, kind] : {std::pair{kActionSelectTransform, 0}, std::pair{kActionSelectMesh, 1}}) {
        TCommand row = Command(id, this, &CTransformCommands::BeginTransforming, kind);
        row.enabled = [this] { return CanTransform(); };
        registry.Add(std::move(row));
    }
}

bool CTransformCommands::CanTransform() const {
    CDocument* document = m_shell.ActiveDocument();
    // An open transform is enough by itself, so the command stays available to settle it even when
    // the layer could not be lifted anew.
    return document && (document->TransformMode() || document->Page().CanTransformLayer());
}

void CTransformCommands::BeginTransforming(int kind) {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    // Read before EndFloating, which can close the transform; read afterwards, the same press
    // would settle one and begin another.
    const bool open = document->TransformMode();
    // Settling also commits a floating layer move, whose lifted pixels a new lift would lose.
    if (m_shell.EndFloating() && !open) document->BeginTransforming(kind);
    m_shell.AfterSelectMenu();
}

} // namespace kiln
