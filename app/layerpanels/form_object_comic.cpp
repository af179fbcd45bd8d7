/*
 * Edits the values of a comic page guide, kept in m_form, through two transfers: Show copies the
 * form to the controls and Read copies the controls back. The handlers for the template, the typed
 * sizes and the spread box read first, let the form work on the values where needed, then show the
 * result. Exec puts the same pair around the modal run, so a caller sets up Form() before it and
 * uses Form() after OK.
 */
#include "app/layerpanels/form_object_comic.h"

#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TFormObjectComic::TFormObjectComic(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectComic"), QStringLiteral("漫画補助線のプロパティ"), parent),
      EditName(Named(new QLineEdit(this), "EditName")),
      ComboBoxTemplate(Named(new QComboBox(this), "ComboBoxTemplate")),
      EditInnerW(Named(new QLineEdit(this), "EditInnerW")),
      EditInnerH(Named(new QLineEdit(this), "EditInnerH")),
      EditFinishW(Named(new QLineEdit(this), "EditFinishW")),
      EditFinishH(Named(new QLineEdit(this), "EditFinishH")),
      UpDownCut(Named(new TClampingSpinBox(this), "UpDownCut")),
      CheckBoxOpen(Named(new QCheckBox(QStringLiteral("見開き"), this), "CheckBoxOpen")),
      UpDownOpen(Named(new TClampingSpinBox(this), "UpDownOpen")) {
    // The position in the list is the index ChooseTemplate receives, so the order of these four
    // messages must match the form's templates.
    for (int id = 0; id < 4; ++id) ComboBoxTemplate->addItem(NStr(id));
    UpDownCut->setRange(1, 100);
    UpDownCut->setSuffix(QStringLiteral(" mm"));
    UpDownOpen->setRange(-100, 100);
    UpDownOpen->setSuffix(QStringLiteral(" mm"));
    auto* grid = new QGridLayout;
    int row = 0;
    const auto label = [this](const char* name, const QString& text) {
        return Named(new QLabel(text, this), name);
    };
    // This helper and the heading one share row by reference and move it on, so the order of the
    // calls below is the order on screen.
    const auto line = [&](const char* name, const QString& caption, QWidget* value, const QString& unit) {
        grid->addWidget(label(name, caption), row, 0);
        grid->addWidget(value, row, 1);
        if (!unit.isEmpty()) grid->addWidget(new QLabel(unit, this), row, 2);
        ++row;
    };
    const auto heading = [&](const char* name, const QString& caption) {
        grid->addWidget(label(name, caption), row++, 0, 1, 3);
    };
    const QString cm = QStringLiteral("cm");
    line("LabelName", QStringLiteral("名前"), EditName, {});
    line("LabelTemplate", QStringLiteral("自動設定"), ComboBoxTemplate, {});
    heading("LabelInner", QStringLiteral("基本枠"));
    line("LabelInnerWidth", QStringLiteral("幅"), EditInnerW, cm);
    line("LabelInnerHeight", QStringLiteral("高さ"), EditInnerH, cm);
    heading("LabelOuter", QStringLiteral("仕上がり枠"));
    line("LabelOuterWidth", QStringLiteral("幅"), EditFinishW, cm);
    line("LabelOuterHeight", QStringLiteral("高さ"), EditFinishH, cm);
    line("LabelBleed", QStringLiteral("塗り足し幅"), UpDownCut, {});
    grid->addWidget(CheckBoxOpen, row++, 0, 1, 3);
    line("LabelOpenOffset", QStringLiteral("見開きオフセット"), UpDownOpen, {});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout);
    FixSize();

    // Read has to come first: Show would otherwise overwrite a name or bleed typed since the last
    // transfer with the form's older value.
    connect(ComboBoxTemplate, &QComboBox::activated, this, [this](int index) {
        Read();
        m_form.ChooseTemplate(index);
        Show();
    });
    for (QLineEdit* size : {EditInnerW, EditInnerH, EditFinishW, EditFinishH})
        connect(size, &QLineEdit::textEdited, this, [this] {
            Read();
            m_form.SizeKeyUp();
            Show();
        });
    connect(CheckBoxOpen, &QCheckBox::clicked, this, [this] {
        Read();
        Show();
    });
    Show();
}

void TFormObjectComic::Show() {
    const kiln::TObjectComicControls& c = m_form.controls;
    const auto text = [](QLineEdit* edit, const std::wstring& value) {
        // setText moves the cursor to the end, so a field whose text already matches is left
        // alone; otherwise typing in the middle of a size would lose its place at each key.
        if (edit->text().toStdWString() != value) edit->setText(QString::fromStdWString(value));
    };
    text(EditName, c.name);
    ComboBoxTemplate->setCurrentIndex(c.templateIndex);
    text(EditInnerW, c.innerWidth);
    text(EditInnerH, c.innerHeight);
    text(EditFinishW, c.finishWidth);
    text(EditFinishH, c.finishHeight);
    UpDownCut->setValue(c.bleed);
    CheckBoxOpen->setChecked(c.spread);
    UpDownOpen->setValue(c.offset);
    UpDownOpen->setEnabled(m_form.OffsetEnabled());
}

// The template index is not read here; it reaches the form as the argument of ChooseTemplate.
void TFormObjectComic::Read() {
    kiln::TObjectComicControls& c = m_form.controls;
    c.name = EditName->text().toStdWString();
    c.innerWidth = EditInnerW->text().toStdWString();
    c.innerHeight = EditInnerH->text().toStdWString();
    c.finishWidth = EditFinishW->text().toStdWString();
    c.finishHeight = EditFinishH->text().toStdWString();
    c.bleed = UpDownCut->value();
    c.spread = CheckBoxOpen->isChecked();
    c.offset = UpDownOpen->value();
}

// Show only fills the controls; exec opens the window. The closing Read picks up the name, bleed
// and offset, which have no handler of their own.
bool TFormObjectComic::Exec() {
    Show();
    const bool accepted = exec() == QDialog::Accepted;
    if (accepted) Read();
    return accepted;
}
