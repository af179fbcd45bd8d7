/*
 * Lets the user set a pixel amount by typing or with spinner arrows, in two dialogs built round
 * one shared row. The row keeps the amount in m_amount: each handler passes the input to it, then
 * copies the result back to the other controls and the millimetre label. The dialogs hand over the
 * resolution before showing and read the amount only on OK. Nothing resets the amount, so even one
 * typed before Cancel is there at the next showing.
 */
#include "app/projects/form_select_amount.h"

#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>

CPixelAmountRow::CPixelAmountRow(int position, bool capTyping, QWidget* parent)
    : QWidget(parent), Edit(Named(new QLineEdit(QString::number(position), this), "Edit")),
      UpDownPixel(Named(new TClampingSpinBox(this), "UpDownPixel")),
      LabelMm(Named(new QLabel(this), "LabelMm")), m_amount(position, capTyping) {
    Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    UpDownPixel->setRange(1, 100);
    // Set before the connections below, so the starting value doesn't come back as a click.
    UpDownPixel->setValue(position);
    // Only its arrows show: the box beside it holds the text.
    UpDownPixel->setFixedWidth(UpDownPixel->sizeHint().height());
    UpDownPixel->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Edit);
    row->addWidget(UpDownPixel);
    row->addWidget(Named(new QLabel(QStringLiteral("pixel"), this), "LabelPixel"));
    row->addWidget(LabelMm);
    connect(Edit, &QLineEdit::textEdited, this, &CPixelAmountRow::EditKeyUp);
    connect(UpDownPixel, &QSpinBox::valueChanged, this, &CPixelAmountRow::UpDownPixelClick);
}

void CPixelAmountRow::SetDpi(int dpi) {
    m_dpi = dpi;
    UpdateCaption();
}

void CPixelAmountRow::FocusEdit() {
    Edit->setFocus();
    Edit->selectAll();
}

void CPixelAmountRow::EditKeyUp(const QString& text) {
    m_amount.EditKeyUp(text.toStdWString());
    const QString shown = QString::fromStdWString(m_amount.Text());
    // Replaced only when the model's text differs from what was typed, since setText moves the
    // cursor to the end.
    if (shown != Edit->text()) Edit->setText(shown);
    // Unblocked, setValue would call UpDownPixelClick, which rewrites the box while the user types
    // and stores the spinner's value, held to 1 to 100, over the typed one.
    const QSignalBlocker block(UpDownPixel);
    UpDownPixel->setValue(m_amount.Position());
    UpdateCaption();
}

void CPixelAmountRow::UpDownPixelClick(int position) {
    m_amount.SetPosition(position);
    // setText doesn't raise textEdited, so EditKeyUp isn't called in return.
    Edit->setText(QString::fromStdWString(m_amount.Text()));
    UpdateCaption();
}

void CPixelAmountRow::UpdateCaption() {
    if (m_dpi > 0) LabelMm->setText(QString::fromStdWString(m_amount.MmLabel(m_dpi)));
}

TFormSelectExtend::TFormSelectExtend(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormSelectExtend"), QString(), parent),
      Amount(new CPixelAmountRow(1, true, this)),
      CheckBoxRound(Named(new QCheckBox(QStringLiteral("角を丸める"), this), "CheckBoxRound")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Amount);
    layout->addWidget(CheckBoxRound);
    AddButtonRow(layout);
    FixSize();
}

std::optional<TPixelAmountAnswer> TFormSelectExtend::Ask(const std::wstring& caption, bool roundEnabled,
                                                         int dpi) {
    setWindowTitle(QString::fromStdWString(caption));
    CheckBoxRound->setEnabled(roundEnabled);
    Amount->SetDpi(dpi);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // There is no side to choose here, so the answer carries the struct's default of 2. The tick
    // is reported as it stands, even while greyed.
    return TPixelAmountAnswer{Amount->Pixels(), CheckBoxRound->isChecked(), 2};
}

void TFormSelectExtend::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    Amount->FocusEdit();
}

TFormSelectBorder::TFormSelectBorder(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormSelectBorder"), QString(), parent),
      Amount(new CPixelAmountRow(2, false, this)), ComboBox(Named(new QComboBox(this), "ComboBox")),
      CheckBoxRound(
          Named(new QCheckBox(QStringLiteral("角を丸め、線の太さを維持する"), this), "CheckBoxRound")) {
    // The chosen index is returned as the answer's side, so the items must follow its numbering: 0
    // inside, 1 outside, 2 across the outline.
    for (int side = 0; side < 3; ++side) ComboBox->addItem(NStr(side));
    ComboBox->setCurrentIndex(2);
    CheckBoxRound->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Amount);
    layout->addWidget(ComboBox);
    layout->addWidget(CheckBoxRound);
    AddButtonRow(layout);
    FixSize();
}

std::optional<TPixelAmountAnswer> TFormSelectBorder::Ask(const std::wstring& caption, int dpi) {
    setWindowTitle(QString::fromStdWString(caption));
    Amount->SetDpi(dpi);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return TPixelAmountAnswer{Amount->Pixels(), CheckBoxRound->isChecked(), ComboBox->currentIndex()};
}

void TFormSelectBorder::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    Amount->FocusEdit();
}
