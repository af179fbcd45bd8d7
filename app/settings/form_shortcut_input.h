#pragma once
// The key-capture dialog of the shortcut editor: the user presses the keys of the new binding;
// the dialog shows them, names the command that already has them and offers OK for a free
// binding or Overwrite to take one over. Every key reaches the capture (the buttons take no
// keyboard focus), so a key pressed here is always a candidate binding; Escape still cancels.
#include "app/i18n/message_owner.h"
#include "app/settings/shortcut_capture.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kiln {
class CTolvexShortcut;
}

class TFormShortcutInput : public QDialog, public kiln::MessageTableOwner<kiln::ShortcutInputStr> {
    Q_OBJECT
public:
    TFormShortcutInput(kiln::CTolvexShortcut& table, QWidget* parent = nullptr);

    // The command to bind at the next opening, as the editor copied it.
    void SetCommand(const kiln::CShortcutPattern& command) { m_command = command; }
    // The command with the captured key and modifiers.
    const kiln::CShortcutPattern& Edited() const { return m_capture.Edited(); }

public slots:
    void ButtonOverClick();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ShowState();

    kiln::CShortcutCapture m_capture;
    kiln::CShortcutPattern m_command;
    QLabel* m_labelInput;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_over;
    // The first showing puts the captions in the interface language.
    bool m_firstActivate = true;
};
