#include "app/toolpanels/form_move_item.h"

#include "core/text/language_index.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Text(const wchar_t* ja, const wchar_t* en) {
    return QString::fromWCharArray(kiln::SLocale() == kiln::kLanguageJapanese ? ja : en);
}

} // namespace

TFormMoveItem::TFormMoveItem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMoveItem"));
    setWindowTitle(Text(L"アイテムの移動", L"Move Item"));
    LabelDest = new QLabel(Text(L"移動先", L"Destination"), this);
    LabelDest->setObjectName(QStringLiteral("LabelDest"));
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    BitBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnCancel = new QPushButton(Text(L"キャンセル", L"Cancel"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    auto* row = new QHBoxLayout;
    row->addWidget(LabelDest);
    row->addWidget(ComboBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ComboBox, &QComboBox::currentIndexChanged, this, &TFormMoveItem::UpdateControl);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormMoveItem::Prepare(const std::vector<std::wstring>& groups, int source) {
    ComboBox->blockSignals(true);
    ComboBox->clear();
    for (const std::wstring& group : groups) ComboBox->addItem(QString::fromStdWString(group));
    ComboBox->setCurrentIndex(groups.empty() ? -1 : 0);
    ComboBox->blockSignals(false);
    m_source = source;
    UpdateControl();
}

void TFormMoveItem::UpdateControl() {
    BitBtnOk->setEnabled(Chosen() >= 0 && Chosen() != m_source);
}

int TFormMoveItem::Chosen() const {
    return ComboBox->currentIndex();
}
