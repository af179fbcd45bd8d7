// TMainForm: the keyboard shortcuts. One action per bindable command carries the command's key
// for the whole application, so a key works while a tool window has the focus; the actions are
// apart from the menu entries, so a disabled entry never silences its key. File > Shortcut
// Settings edits the bindings.
#include "app/mainwindow/main_form.h"

#include "app/mainwindow/main_menu_builder.h"

#include "app/settings/form_shortcut.h"
#include "app/settings/shortcut_commands.h"

#include <QAction>
#include <QMenuBar>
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
    ShowMenuKeys();
}

// An entry and a key action run the same command when the entry's handler is the action's slot.
// The key is shown after a tab, which Qt draws in the menu's key column without binding it: the
// key actions alone take the keys.
void TMainForm::ShowMenuKeys() {
    constexpr QLatin1StringView kSlotSuffix("Execute");
    for (QAction* entry : menuBar()->findChildren<QAction*>()) {
        const QByteArray handler = entry->property(kMenuHandlerProperty).toByteArray();
        if (!handler.endsWith(kSlotSuffix.data())) continue;
        const QString name = QString::fromLatin1(handler.chopped(kSlotSuffix.size()));
        const QAction* key = findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
        if (!key) continue;
        const QString caption = entry->text().section(QLatin1Char('\t'), 0, 0);
        const QString keyText = key->shortcut().toString(QKeySequence::NativeText);
        entry->setText(keyText.isEmpty() ? caption : caption + QLatin1Char('\t') + keyText);
    }
}

// The editor changes the table in place; only OK keeps the changes and gives them to the keys.
void TMainForm::ActionFileShortcutExecute() {
    if (!m_formShortcut) m_formShortcut = new TFormShortcut(m_shortcut, this);
    m_shortcut.Backup();
    if (m_formShortcut->exec() == QDialog::Accepted) {
        TFormShortcut::Apply(m_shortcut, *this);
        ShowMenuKeys();
    } else {
        m_shortcut.Restore();
    }
}
