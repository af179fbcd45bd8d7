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
    : CFixedDialog(QStringLiteral("FormCustomLayer"),
                   kiln::InterfaceCaption({L"カスタム設定", L"Custom Layer Settings", L"自定义设置"}),
                   parent),
      LabelSaveTo(Named(new QLabel(kiln::InterfaceCaption({L"保存先の指定", L"Save To", L"保存到"}), this),
                        "LabelSaveTo")),
      ComboBox(Named(new QComboBox(this), "ComboBox")),
      LabelName(Named(new QLabel(kiln::InterfaceCaption({L"名前", L"Name", L"名称"}), this), "LabelName")),
      EditName(Named(new QLineEdit(this), "EditName")), StatusBar(Named(new QStatusBar(this), "StatusBar")) {
    BitBtnCancel->setText(kiln::InterfaceCaption({L"キャンセル", L"Cancel", L"取消"}));
    StatusBar->setSizeGripEnabled(false);
    auto* fields = new QGridLayout;
    fields->addWidget(LabelSaveTo, 0, 0);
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
    EditNameChange();
    StatusBar->showMessage(QString::fromStdWString(summary));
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
