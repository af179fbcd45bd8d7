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
        const QString name = QString::fromLatin1(command.action);
        if (auto* action = actionOwner.findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
            Apply(action, table, command.id);
    }
}

namespace {

// Zoom In's default Ctrl+; sits beside Ctrl+- (Zoom Out) only on a Japanese keyboard. Elsewhere
// the key beside "-" carries "=" and "+", so the default also answers Ctrl+=: a binding of the
// action alone, never put in the table or shortcut.xml, and gone once the artist binds Zoom In
// to another key.
bool TakesCtrlEqual(const std::wstring& id, const kiln::CShortcutPattern& pattern) {
    return id == L"ViewZoomIn" && pattern.SameBinding(kiln::CShortcutPattern(id, true, false, false, L";"));
}

} // namespace

void TFormShortcut::Apply(QAction* action, const kiln::CTolvexShortcut& table, const std::wstring& id) {
    QList<QKeySequence> keys;
    if (const kiln::CShortcutPattern* pattern = table.Find(id)) {
        if (const QKeySequence key = kiln::ShortcutKeySequence(*pattern); !key.isEmpty()) keys.append(key);
        if (TakesCtrlEqual(id, *pattern)) keys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    }
    action->setShortcuts(keys);
}
