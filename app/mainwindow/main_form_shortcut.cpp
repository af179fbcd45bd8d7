// TMainForm: the keyboard shortcuts. One action per bindable command carries the command's key
// for the whole application, so a key works while a tool window has the focus; the actions are
// apart from the menu entries, so a disabled entry never silences its key. File > Shortcut
// Settings edits the bindings.
#include "app/mainwindow/main_form.h"

#include "app/settings/form_shortcut.h"
#include "app/settings/shortcut_commands.h"

#include <QAction>
#include <QMetaObject>

// A command runs the main window's slot named after its action with "Execute"; until that
// command exists its action stays disabled and its key goes where it would go without it.
void TMainForm::CreateKeyActions() {
    for (const kiln::TShortcutCommand& command : kiln::ShortcutCommands()) {
        const std::string name = kiln::ShortcutActionName(command);
        auto* action = new QAction(this);
        action->setObjectName(QString::fromStdString(name));
        action->setShortcutContext(Qt::ApplicationShortcut);
        const std::string slot = name + "Execute";
        if (metaObject()->indexOfSlot((slot + "()").c_str()) < 0) {
            action->setEnabled(false);
        } else {
            connect(action, &QAction::triggered, this,
                    [this, slot] { QMetaObject::invokeMethod(this, slot.c_str()); });
        }
        addAction(action);
    }
    TFormShortcut::Apply(m_shortcut, *this);
}

// The editor changes the table in place; only OK keeps the changes and gives them to the keys.
void TMainForm::ActionFileShortcutExecute() {
    if (!m_formShortcut) m_formShortcut = new TFormShortcut(m_shortcut, this);
    m_shortcut.Backup();
    if (m_formShortcut->exec() == QDialog::Accepted)
        TFormShortcut::Apply(m_shortcut, *this);
    else
        m_shortcut.Restore();
}
