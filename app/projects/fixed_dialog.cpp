/*
 * Supplies the OK and Cancel buttons already wired to accept and reject, and leaves the layout to
 * the derived dialog, which creates it, adds the button row and then calls FixSize.
 */
#include "app/projects/fixed_dialog.h"

#include <QBoxLayout>
#include <QShowEvent>

CFixedDialog::CFixedDialog(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent), BitBtnOk(new QPushButton(QStringLiteral("OK"), this)),
      BitBtnCancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CFixedDialog::AddButtonRow(QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BitBtnOk);
    row->addWidget(BitBtnCancel);
    layout->addLayout(row);
}

void CFixedDialog::FixSize() {
    // Needs the layout to be set already, as layout() is null before that.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CFixedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at each show, since a reused dialog would otherwise keep the focus where it was last
    // left.
    if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
}
