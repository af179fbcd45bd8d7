/*
 * Runs a modal dialog that asks for a slot and a name and returns both, or nothing. Ask() refills
 * the widgets on each call, so one instance can be used again, and showEvent() then centres the
 * window and selects the name for overtyping. EditNameChange() ties the OK button to the name
 * field.
 */
#include "app/layerpanels/form_custom_layer.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

TFormCustomLayer::TFormCustomLayer(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormCustomLayer"), QStringLiteral("カスタム設定"), parent),
      LabelUpdate(Named(new QLabel(QStringLiteral("保存先の指定"), this), "LabelUpdate")),
      ComboBox(Named(new QComboBox(this), "ComboBox")),
      LabelName(Named(new QLabel(QStringLiteral("名前"), this), "LabelName")),
      EditName(Named(new QLineEdit(this), "EditName")), StatusBar(Named(new QStatusBar(this), "StatusBar")) {
    StatusBar->setSizeGripEnabled(false);
    auto* fields = new QGridLayout;
    fields->addWidget(LabelUpdate, 0, 0);
    fields->addWidget(ComboBox, 0, 1);
    fields->addWidget(LabelName, 1, 0);
    fields->addWidget(EditName, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    EditName->setMinimumWidth(200);
    FixSize();
    connect(EditName, &QLineEdit::textChanged, this, &TFormCustomLayer::EditNameChange);
}

std::optional<TFormCustomLayer::TChoice> TFormCustomLayer::Ask(const std::vector<std::wstring>& labels,
                                                               int selected, const std::wstring& name,
                                                               const std::wstring& summary) {
    ComboBox->clear();
    for (const std::wstring& text : labels) ComboBox->addItem(QString::fromStdWString(text));
    ComboBox->setCurrentIndex(selected);
    EditName->setText(QString::fromStdWString(name));
    // setText() emits textChanged only when the text differs, so an empty name on a new dialog
    // would leave OK enabled without this direct call.
    EditNameChange();
    StatusBar->showMessage(QString::fromStdWString(summary));
    // An empty label list or an out-of-range selection leaves the index at -1, which counts as no
    // choice even after OK.
    if (exec() != QDialog::Accepted || ComboBox->currentIndex() < 0) return std::nullopt;
    return TChoice{ComboBox->currentIndex(), EditName->text().toStdWString()};
}

void TFormCustomLayer::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    EditName->setFocus();
    EditName->selectAll();
}

void TFormCustomLayer::EditNameChange() {
    BitBtnOk->setEnabled(!EditName->text().isEmpty());
}
