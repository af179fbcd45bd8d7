/*
 * Carries the PSD saving options between the widgets and m_options, which holds the values and
 * decides what is enabled. A change goes round in one direction: TakeControls copies the widgets
 * into m_options, a method there applies its rule, and ShowOptions writes the outcome back. A
 * question prepares the options for one page or for a range of pages, runs the dialog and hands
 * out the choice on OK. The same dialog serves one question after another, so its values carry
 * over unless a preparation changes them.
 */
#include "app/dialogs/form_psd_option.h"

#include "app/dialogs/option_widgets.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QSignalBlocker>

// GroupBoxRange must be declared ahead of both spin boxes and LabelKara in the class: members are
// initialised in the order of declaration, and these three take it as their parent.
TFormPSDOption::TFormPSDOption(kiln::CConfigFile& config, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormPSDOption"), QStringLiteral("PSD保存オプション"), parent),
      CheckBoxCompress(Named(new QCheckBox(QStringLiteral("圧縮 (PackBits)"), this), "CheckBoxCompress")),
      CheckBoxCombine(Named(new QCheckBox(QStringLiteral("全レイヤーを統合"), this), "CheckBoxCombine")),
      LabelDepth(new QLabel(QStringLiteral("色深度"), this)), ComboBoxBpp(new QComboBox(this)),
      CheckBoxColor(
          Named(new QCheckBox(QStringLiteral("白黒に強制 (レイヤーカラー)"), this), "CheckBoxColor")),
      CheckBoxHalftone(Named(new QCheckBox(QStringLiteral("トーンを無視"), this), "CheckBoxHalftone")),
      CheckBoxIgnoreText(
          Named(new QCheckBox(QStringLiteral("テキストオブジェクトを無視"), this), "CheckBoxIgnoreText")),
      GroupBoxRange(new QGroupBox(QStringLiteral("出力範囲"), this)),
      UpDownBegin(new TClampingSpinBox(GroupBoxRange)),
      LabelKara(new QLabel(QStringLiteral("～"), GroupBoxRange)),
      UpDownTo(new TClampingSpinBox(GroupBoxRange)), m_config(config) {
    LabelDepth->setObjectName(QStringLiteral("LabelDepth"));
    ComboBoxBpp->setObjectName(QStringLiteral("ComboBoxBpp"));
    // The position of an entry is the depth index that goes to and from m_options, so the order of
    // the entries is part of its meaning.
    for (int id : {0, 1}) ComboBoxBpp->addItem(NStr(id));
    GroupBoxRange->setObjectName(QStringLiteral("GroupBoxRange"));
    UpDownBegin->setObjectName(QStringLiteral("UpDownBegin"));
    LabelKara->setObjectName(QStringLiteral("LabelKara"));
    UpDownTo->setObjectName(QStringLiteral("UpDownTo"));

    auto* range = new QHBoxLayout(GroupBoxRange);
    range->addWidget(UpDownBegin, 1);
    range->addWidget(LabelKara);
    range->addWidget(UpDownTo, 1);
    auto* depth = new QHBoxLayout;
    depth->addWidget(LabelDepth);
    depth->addWidget(ComboBoxBpp, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBoxCompress);
    layout->addWidget(CheckBoxCombine);
    layout->addLayout(depth);
    layout->addWidget(CheckBoxColor);
    layout->addWidget(CheckBoxHalftone);
    layout->addWidget(CheckBoxIgnoreText);
    layout->addWidget(GroupBoxRange);
    AddButtonRow(layout);
    setMinimumWidth(280);
    FixSize();

    // clicked, unlike toggled, is not emitted when code sets the tick, so the ShowOptions at the
    // end of the slot cannot start it again.
    connect(CheckBoxCombine, &QCheckBox::clicked, this, &TFormPSDOption::CheckBoxCombineClick);
    // The loaded values must be in the widgets before the first TakeControls, which would
    // otherwise copy the blank controls over them.
    m_options.LoadConfig(m_config);
    ShowOptions();
}

// Reads the widgets first, so ticks changed since the last question are in m_options when it
// writes.
void TFormPSDOption::SaveConfig() {
    TakeControls();
    m_options.SaveConfig(m_config);
}

bool TFormPSDOption::AskForPage(const kiln::TPageColorUse& page, kiln::TPSDOptionChoice* choice) {
    PrepareForPage(page);
    return Ask(choice);
}

bool TFormPSDOption::AskForProject(int firstPage, int lastPage, kiln::TPSDOptionChoice* choice) {
    PrepareForProject(firstPage, lastPage);
    return Ask(choice);
}

// The widgets are taken first because Cancel leaves them as the user set them; without this,
// ShowOptions would put back the values held before.
void TFormPSDOption::PrepareForPage(const kiln::TPageColorUse& page) {
    TakeControls();
    m_options.PrepareForPage(page);
    ShowOptions();
}

void TFormPSDOption::PrepareForProject(int firstPage, int lastPage) {
    TakeControls();
    m_options.PrepareForProject(firstPage, lastPage);
    ShowOptions();
}

void TFormPSDOption::EnableRange(bool on) {
    m_options.EnableRange(on);
    ShowOptions();
}

void TFormPSDOption::UpdateControl() {
    TakeControls();
    m_options.UpdateControl();
    ShowOptions();
}

// All the widgets are taken, not just this tick, since ShowOptions rewrites them all and would
// undo edits made in the open dialog.
void TFormPSDOption::CheckBoxCombineClick() {
    TakeControls();
    m_options.SetCombine(CheckBoxCombine->isChecked());
    ShowOptions();
}

// On Cancel *choice stays untouched. On OK the widgets are read once more, because an edit to
// anything but the combine tick has not reached m_options yet.
bool TFormPSDOption::Ask(kiln::TPSDOptionChoice* choice) {
    if (exec() != QDialog::Accepted) return false;
    TakeControls();
    *choice = m_options.Choice();
    return true;
}

void TFormPSDOption::ShowOptions() {
    kiln::ShowCheck(CheckBoxCompress, m_options.compress);
    kiln::ShowCheck(CheckBoxCombine, m_options.combine);
    kiln::ShowCheck(CheckBoxColor, m_options.color);
    kiln::ShowCheck(CheckBoxHalftone, m_options.halftone);
    kiln::ShowCheck(CheckBoxIgnoreText, m_options.ignoreText);
    LabelDepth->setEnabled(m_options.depthEnabled);
    ComboBoxBpp->setEnabled(m_options.depthEnabled);
    ComboBoxBpp->setCurrentIndex(m_options.depthIndex);
    for (QWidget* widget : {static_cast<QWidget*>(GroupBoxRange), static_cast<QWidget*>(UpDownBegin),
                            static_cast<QWidget*>(LabelKara), static_cast<QWidget*>(UpDownTo)})
        widget->setEnabled(m_options.rangeEnabled);
    // The limits go in before the values, as setValue clamps to the limits in force: with 1 to 99
    // still set, a begin of 120 would end as 99. setRange may itself move the old value, and the
    // blocker keeps that passing change from being signalled.
    for (QSpinBox* spin : {UpDownBegin, UpDownTo}) {
        const QSignalBlocker block(spin);
        spin->setRange(m_options.rangeMin, m_options.rangeMax);
    }
    UpDownBegin->setValue(m_options.begin);
    UpDownTo->setValue(m_options.end);
}

// The counterpart of ShowOptions: a value the user can edit must be read here, or the next
// ShowOptions resets it. The enabled flags and the range limits are only ever shown, so they are
// not read back.
void TFormPSDOption::TakeControls() {
    kiln::TakeCheck(CheckBoxCompress, m_options.compress);
    kiln::TakeCheck(CheckBoxCombine, m_options.combine);
    kiln::TakeCheck(CheckBoxColor, m_options.color);
    kiln::TakeCheck(CheckBoxHalftone, m_options.halftone);
    kiln::TakeCheck(CheckBoxIgnoreText, m_options.ignoreText);
    m_options.depthIndex = ComboBoxBpp->currentIndex();
    m_options.begin = UpDownBegin->value();
    m_options.end = UpDownTo->value();
}
