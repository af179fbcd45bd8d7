/*
 * Prompts for one line of text, refilling the single edit field at each call so that nothing typed
 * earlier comes back.
 */
#include "app/projects/form_name.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QLineEdit>

TFormName::TFormName(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormName"), QStringLiteral("名前の指定"), parent),
      EditName(Named(new QLineEdit(this), "EditName")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EditName);
    AddButtonRow(layout);
    EditName->setMinimumWidth(240);
    FixSize();
}

std::optional<std::wstring> TFormName::AskName(const std::wstring& preset) {
    EditName->setText(QString::fromStdWString(preset));
    if (exec() != QDialog::Accepted) return std::nullopt;
    // An emptied field returns an empty string, which differs from the empty optional of a cancel.
    return EditName->text().toStdWString();
}

void TFormName::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    // setText drops the selection, so it is made again at every showing.
    EditName->setFocus();
    EditName->selectAll();
}
