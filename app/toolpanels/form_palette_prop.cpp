/*
 * Builds the swatch dialog in code and moves a name and three colour channels between the caller's
 * values and the text fields. The caller fills it before each run and reads it after OK; closing
 * the dialog does not alter the fields, so it can be kept and used again.
 */
#include "app/toolpanels/form_palette_prop.h"

#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(QStringLiteral("255"), parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* FieldLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TFormPaletteProp::TFormPaletteProp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormPaletteProp"));
    setWindowTitle(QStringLiteral("パレット情報"));
    EditName = new QLineEdit(QStringLiteral("NONAME"), this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditR = Edit(this, "EditR");
    EditG = Edit(this, "EditG");
    EditB = Edit(this, "EditB");
    BitBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));

    auto* grid = new QGridLayout;
    // Six columns hold three label and field pairs; the name field spans the five beside its
    // label, and the button row spans all six.
    grid->addWidget(FieldLabel(this, "LabelName", QStringLiteral("名前")), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 5);
    grid->addWidget(FieldLabel(this, "Label1", QStringLiteral("R")), 1, 0);
    grid->addWidget(EditR, 1, 1);
    grid->addWidget(FieldLabel(this, "Label2", QStringLiteral("G")), 1, 2);
    grid->addWidget(EditG, 1, 3);
    grid->addWidget(FieldLabel(this, "Label3", QStringLiteral("B")), 1, 4);
    grid->addWidget(EditB, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    grid->addLayout(buttons, 2, 0, 1, 6);
    setLayout(grid);
    // Ties the dialog to its layout's size hint: it grows with longer captions, and the user
    // cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, when all the labels and buttons exist.
    kiln::Translate(*this, kiln::PalettePropDialogCaptions());
}

// Channels are written as decimal numbers, so r 255, g 128, b 0 gives "255", "128" and "0". Alpha
// has no field and is not kept.
void TFormPaletteProp::Fill(const std::wstring& name, kiln::TBpp32 colour) {
    EditName->setText(QString::fromStdWString(name));
    EditR->setText(QString::number(colour.r));
    EditG->setText(QString::number(colour.g));
    EditB->setText(QString::number(colour.b));
}

std::wstring TFormPaletteProp::Name() const {
    return EditName->text().toStdWString();
}

// Nothing is checked here: blank or non-numeric text reaches the caller as it stands.
std::array<std::wstring, 3> TFormPaletteProp::ChannelTexts() const {
    return {EditR->text().toStdWString(), EditG->text().toStdWString(), EditB->text().toStdWString()};
}

// Each time the dialog opens the name is selected whole, so typing replaces it at once.
void TFormPaletteProp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    EditName->setFocus();
    EditName->selectAll();
}
