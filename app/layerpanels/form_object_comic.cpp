#include "app/layerpanels/form_object_comic.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

using kiln::InterfaceCaption;

TFormObjectComic::TFormObjectComic(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectComic"),
                   InterfaceCaption({L"漫画補助線のプロパティ", L"Comic Guide Property", L"漫画辅助线属性"}),
                   parent),
      EditName(Named(new QLineEdit(this), "EditName")),
      ComboBoxTemplate(Named(new QComboBox(this), "ComboBoxTemplate")),
      EditInnerW(Named(new QLineEdit(this), "EditInnerW")),
      EditInnerH(Named(new QLineEdit(this), "EditInnerH")),
      EditFinishW(Named(new QLineEdit(this), "EditFinishW")),
      EditFinishH(Named(new QLineEdit(this), "EditFinishH")),
      UpDownCut(Named(new QSpinBox(this), "UpDownCut")),
      CheckBoxOpen(Named(new QCheckBox(InterfaceCaption({L"見開き", L"2-Page Spread", L"跨页"}), this),
                         "CheckBoxOpen")),
      UpDownOpen(Named(new QSpinBox(this), "UpDownOpen")) {
    BitBtnCancel->setText(InterfaceCaption({L"キャンセル", L"Cancel", L"取消"}));
    for (int id = 0; id < 4; ++id)
        ComboBoxTemplate->addItem(QString::fromStdWString(kiln::ObjectComicStr(id)));
    UpDownCut->setRange(1, 100);
    UpDownCut->setSuffix(QStringLiteral(" mm"));
    UpDownOpen->setRange(-100, 100);
    UpDownOpen->setSuffix(QStringLiteral(" mm"));
    auto* form = new QFormLayout;
    form->addRow(InterfaceCaption({L"名前", L"Name", L"名称"}), EditName);
    form->addRow(InterfaceCaption({L"自動設定", L"Template", L"模板"}), ComboBoxTemplate);
    form->addRow(InterfaceCaption({L"基本枠 幅 (cm)", L"Safe Line Width (cm)", L"基本框 宽 (cm)"}),
                 EditInnerW);
    form->addRow(InterfaceCaption({L"基本枠 高さ (cm)", L"Safe Line Height (cm)", L"基本框 高 (cm)"}),
                 EditInnerH);
    form->addRow(InterfaceCaption({L"仕上がり枠 幅 (cm)", L"Finish Line Width (cm)", L"成品框 宽 (cm)"}),
                 EditFinishW);
    form->addRow(InterfaceCaption({L"仕上がり枠 高さ (cm)", L"Finish Line Height (cm)", L"成品框 高 (cm)"}),
                 EditFinishH);
    form->addRow(InterfaceCaption({L"塗り足し幅", L"Bleed", L"出血"}), UpDownCut);
    form->addRow(QString(), CheckBoxOpen);
    form->addRow(InterfaceCaption({L"見開きオフセット", L"Spread Offset", L"跨页偏移"}), UpDownOpen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddButtonRow(layout);
    FixSize();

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

bool TFormObjectComic::Exec() {
    Show();
    const bool accepted = exec() == QDialog::Accepted;
    if (accepted) Read();
    return accepted;
}
