/*
 * Offers the groups in a combo box and enables OK again after each change of choice, by comparing
 * the chosen index with the source index given to Prepare.
 */
#include "app/toolpanels/form_move_item.h"

#include "app/widgets/named.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormMoveItem::TFormMoveItem(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormMoveItem"), QStringLiteral("アイテムの移動"), parent),
      LabelDest(Named(new QLabel(QStringLiteral("移動先"), this), "LabelDest")),
      ComboBox(Named(new QComboBox(this), "ComboBox")) {
    auto* row = new QHBoxLayout;
    row->addWidget(LabelDest);
    row->addWidget(ComboBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddButtonRow(layout);
    FixSize();
    connect(ComboBox, &QComboBox::currentIndexChanged, this, &TFormMoveItem::UpdateControl);
}

void TFormMoveItem::Prepare(const std::vector<std::wstring>& groups, int source) {
    // Filling the list would otherwise run UpdateControl against the former m_source; it is called
    // once below instead.
    ComboBox->blockSignals(true);
    ComboBox->clear();
    for (const std::wstring& group : groups) ComboBox->addItem(QString::fromStdWString(group));
    ComboBox->setCurrentIndex(groups.empty() ? -1 : 0);
    ComboBox->blockSignals(false);
    m_source = source;
    UpdateControl();
}

void TFormMoveItem::UpdateControl() {
    // With source 0, item 0 leaves OK disabled and item 1 enables it; an empty list gives -1 and
    // disables it.
    BitBtnOk->setEnabled(Chosen() >= 0 && Chosen() != m_source);
}

int TFormMoveItem::Chosen() const {
    return ComboBox->currentIndex();
}
