#pragma once
// The one kit the program's small modal dialogs are made with: a fixed-size window without a help
// button whose OK and Cancel buttons are named as the caption translators know them and OK focused
// whenever the dialog comes up with OK enabled, buttons placed at fixed places, and captions in
// the interface language. A dialog is made once and shown again for every use.
#include "app/i18n/message_table.h"

#include <QDialog>
#include <QPushButton>
#include <QRect>
#include <QString>

class QBoxLayout;

class CFixedDialog : public QDialog {
    Q_OBJECT
public:
    CFixedDialog(const QString& objectName, const QString& caption, QWidget* parent);

    QPushButton* BitBtnOk;
    QPushButton* BitBtnCancel;

protected:
    // Puts OK and Cancel at the right end of a row under the dialog's controls.
    void AddButtonRow(QBoxLayout* layout);
    // Fixes the window at the size its layout asks for.
    void FixSize();
    // The first showing puts the dialog's captions in the interface language.
    void showEvent(QShowEvent* event) override;
    // Puts them there at once instead, for a dialog whose users set texts of their own (a title,
    // a tab) before its first showing, which that showing must not undo.
    void TranslateCaptions();

private:
    bool m_firstActivate = true;
};

namespace kiln {

// A text of the three interface languages in the one chosen at start-up.
QString InterfaceCaption(const MessageText& text);
// A button at a fixed place, named for the caption translators; Enter never presses it unless it
// is the dialog's default.
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, const QRect& place);

} // namespace kiln
