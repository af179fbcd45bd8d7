#pragma once
// The shortcut editor: the categories on the left, the commands of the chosen one with their
// bindings in the middle, Edit (opens the key capture), Clear and Initialize on the right. Every
// change goes into the main window's shortcut table at once; the main window keeps or drops
// them as a whole when the editor closes. It also names the commands (Translate, once, when it
// is made) and gives the main window's actions the table's bindings (Apply).
#include "app/i18n/message_owner.h"
#include "app/settings/shortcut_editor.h"

#include <QDialog>

#include <string>

class QAction;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TFormShortcutInput;

namespace kiln {
class CTolvexShortcut;
}

class TFormShortcut : public QDialog,
                      public kiln::MessageTableOwner<kiln::ShortcutStr>,
                      public kiln::SecondMessageTable<kiln::ShortcutMenuStr> {
    Q_OBJECT
public:
    // Names the table's commands in the interface language.
    TFormShortcut(kiln::CTolvexShortcut& table, QWidget* parent = nullptr);

    // Gives every bindable action among actionOwner's children the binding of its command: an
    // unbound command leaves its action without a key. Needs no editor: start-up binds the keys
    // before one exists.
    static void Apply(const kiln::CTolvexShortcut& table, const QObject& actionOwner);
    static void Apply(QAction* action, const kiln::CTolvexShortcut& table, const std::wstring& id);
    // Gives every command of the table its display name and category text in the interface
    // language; made editors do it once.
    static void Translate(kiln::CTolvexShortcut& table);

    TFormShortcutInput* FormShortcutInput() const { return m_input; }
    const kiln::CShortcutEditor& Editor() const { return m_editor; }

public slots:
    void ListBoxMenuClick();
    void ListViewClick();
    void ButtonEditClick();
    void ButtonClearClick();
    void ButtonInitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void UpdateList();
    void UpdateButton();

    kiln::CTolvexShortcut& m_table;
    kiln::CShortcutEditor m_editor;
    TFormShortcutInput* m_input;
    QListWidget* m_listBoxMenu;
    QTreeWidget* m_listView;
    QPushButton* m_buttonEdit;
    QPushButton* m_buttonClear;
    QPushButton* m_buttonInit;
    QPushButton* m_ok;
    // The first showing puts the captions in the interface language.
    bool m_firstActivate = true;
};
