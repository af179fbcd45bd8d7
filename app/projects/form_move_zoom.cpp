/*
 * Runs two modal dialogs that ask for a pair of X and Y amounts. The move dialog leaves its
 * arithmetic to m_model: typed text and unit choices go into the model, and ShowModel writes the
 * model's texts and units back to the widgets. The zoom dialog has no model; its two edits hold
 * the state and can mirror each other. Both rely on Qt's textEdited signal, which fires for the
 * user's typing but not for setText, so a programmatic refresh does not loop back into the
 * handlers. Cancel returns an empty optional from either.
 */
#include "app/projects/form_move_zoom.h"

#include "app/projects/size_fields.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/shown_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLineEdit* AmountEdit(const char* name, const QString& text, QWidget* parent) {
    auto* edit = Named(new QLineEdit(text, parent), name);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

// The position in this list is the unit number passed to the model's SelectUnitX and SelectUnitY,
// so the order must stay in step with the model.
QComboBox* MoveUnits(const char* name, QWidget* parent) {
    auto* box = Named(new QComboBox(parent), name);
    box->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    return box;
}

} // namespace

TFormMove::TFormMove(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormMove"), QStringLiteral("移動量"), parent),
      EditX(AmountEdit("EditX", QStringLiteral("0"), this)), ComboBoxX(MoveUnits("ComboBoxX", this)),
      EditY(AmountEdit("EditY", QStringLiteral("0"), this)), ComboBoxY(MoveUnits("ComboBoxY", this)) {
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("X"), this), 0, 0);
    fields->addWidget(EditX, 0, 1);
    fields->addWidget(ComboBoxX, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Y"), this), 1, 0);
    fields->addWidget(EditY, 1, 1);
    fields->addWidget(ComboBoxY, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    AddButtonRow(layout);
    FixSize();
    // Typing updates the model alone. Calling ShowModel here would rewrite the field under the
    // user's cursor.
    connect(EditX, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.XKeyUp(text.toStdWString()); });
    connect(EditY, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.YKeyUp(text.toStdWString()); });
    // A new unit can change the text that belongs in the field, so the model is shown again after
    // the choice.
    connect(ComboBoxX, &QComboBox::activated, this, [this](int unit) {
        m_model.SelectUnitX(unit);
        ShowModel();
    });
    connect(ComboBoxY, &QComboBox::activated, this, [this](int unit) {
        m_model.SelectUnitY(unit);
        ShowModel();
    });
}

// Load comes before ShowModel, so the widgets do not show the amounts left by an earlier use.
std::optional<TMoveAnswer> TFormMove::Ask(int pageDpi) {
    m_model.Load(pageDpi);
    ShowModel();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The answer comes from the model, not from the edits, whose text may be in centimetres or
    // inches.
    return TMoveAnswer{m_model.X(), m_model.Y()};
}

void TFormMove::ShowModel() {
    const QSignalBlocker blockX(ComboBoxX), blockY(ComboBoxY);
    ShowText(EditX, m_model.xEdit.shown);
    ShowText(EditY, m_model.yEdit.shown);
    ComboBoxX->setCurrentIndex(m_model.unitX.index);
    ComboBoxY->setCurrentIndex(m_model.unitY.index);
}

void TFormMove::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    EditX->setFocus();
    EditX->selectAll();
}

TFormZoom::TFormZoom(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormZoom"), QStringLiteral("拡大縮小"), parent),
      EditX(AmountEdit("EditX", QStringLiteral("100"), this)),
      EditY(AmountEdit("EditY", QStringLiteral("100"), this)), CheckBoxAspect(AspectCheckBox(this)) {
    CheckBoxAspect->setChecked(true);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("X"), this), 0, 0);
    fields->addWidget(EditX, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("%"), this), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Y"), this), 1, 0);
    fields->addWidget(EditY, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    fields->addWidget(CheckBoxAspect, 2, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    AddButtonRow(layout);
    FixSize();
    // With the proportions kept, either box copies its text into the other as it is typed.
    connect(EditX, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (CheckBoxAspect->isChecked()) EditY->setText(text);
    });
    connect(EditY, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (CheckBoxAspect->isChecked()) EditX->setText(text);
    });
    // Its users title it at every use: the captions go on now, not over the title at the first
    // showing.
    TranslateCaptions();
}

std::optional<TZoomAnswer> TFormZoom::Ask(const std::wstring& caption) {
    setWindowTitle(QString::fromStdWString(caption));
    EditX->setText(QStringLiteral("100"));
    EditY->setText(QStringLiteral("100"));
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The texts are returned unchecked, so either may be empty or not a number.
    return TZoomAnswer{EditX->text().toStdWString(), EditY->text().toStdWString()};
}

void TFormZoom::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    EditX->setFocus();
    EditX->selectAll();
}
