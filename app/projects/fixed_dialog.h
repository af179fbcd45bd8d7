#pragma once
// The frame the program's small modal dialogs share: a fixed-size window without a help button,
// the OK and Cancel buttons named as the caption translators know them, and OK focused whenever
// the dialog comes up with OK enabled. A dialog is made once and shown again for every use.
#include <QDialog>
#include <QPushButton>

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
    void showEvent(QShowEvent* event) override;
};
