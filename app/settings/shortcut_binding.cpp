// TFormShortcut::Translate and Apply: the commands' names, and their bindings on the main
// window's actions.
#include "app/settings/form_shortcut.h"

#include "app/i18n/message_tables.h"
#include "app/settings/shortcut_commands.h"
#include "app/settings/shortcut_keys.h"
#include "app/settings/tolvex_shortcut.h"

#include <QAction>

void TFormShortcut::Translate(kiln::CTolvexShortcut& table) {
    for (const kiln::TShortcutCommand& command : kiln::ShortcutCommands())
        table.Translate(command.id, kiln::ShortcutCommandName(command),
                        kiln::ShortcutMenuStr(kiln::ShortcutCategoryOf(command.id)));
}

void TFormShortcut::Apply(const kiln::CTolvexShortcut& table, const QObject& actionOwner) {
    for (const kiln::TShortcutCommand& command : kiln::ShortcutCommands()) {
        const QString name = QString::fromStdString(kiln::ShortcutActionName(command));
        if (auto* action = actionOwner.findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
            Apply(action, table, command.id);
    }
}

void TFormShortcut::Apply(QAction* action, const kiln::CTolvexShortcut& table, const std::wstring& id) {
    const kiln::CShortcutPattern* pattern = table.Find(id);
    action->setShortcut(pattern ? kiln::ShortcutKeySequence(*pattern) : QKeySequence());
}
