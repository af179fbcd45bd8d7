#include "app/mainwindow/commands/select_commands.h"

#include "app/docwindow/doc_window.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/select_commands.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"

namespace kiln {

void CSelectCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command("ActionSelectAll", this, &CSelectCommands::DoSelect, 0));
    registry.Add(Command("ActionSelectClear", this, &CSelectCommands::DoSelect, 1));
    registry.Add(Command("ActionSelectInverse", this, &CSelectCommands::DoSelect, 2));
    registry.Add({"ActionSelectConvert", [this](int) { SelectImportLayer(false); }});
    registry.Add({"ActionSelectConvertAdd", [this](int) { SelectImportLayer(true); }});
}

void CSelectCommands::DoSelect(int kind) {
    CDocWindow* document = m_shell.ActiveDocument();
    if (!document) return;
    {
        CWaitCursor wait;
        CMangaEvent* event = &document->Dispatcher();
        switch (kind) {
        case 0:
            EventSelectAll(event);
            break;
        case 1:
            EventSelectClear(event);
            break;
        case 2:
            EventSelectInverse(event);
            break;
        default:
            return;
        }
    }
    m_shell.AfterSelectMenu();
    document->FormResize();
}

void CSelectCommands::SelectImportLayer(bool add) {
    CDocWindow* document = m_shell.ActiveDocument();
    if (!document) return;
    // A page without layers has no active one: the command then selects nothing.
    const int index = document->Page().ActiveIndex();
    BeforeProgress(false);
    EventSelectImportLayer(&document->Dispatcher(), index, 0, add, MangaCallback());
    document->FormResize();
    AfterProgress();
    m_shell.AfterSelectMenu();
}

} // namespace kiln
