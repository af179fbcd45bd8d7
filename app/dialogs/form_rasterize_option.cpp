/*
 * Asks for the colour depth, the colour and tone ticks and a size to fit, and keeps the answers in
 * m_options from one question to the next. A preparation takes the widgets into m_options, applies
 * the rules for a page or for printing, and shows the result. When the dialog closes, done takes
 * the widgets again and saves the settings before exec returns, so Ask only has to copy the choice
 * out on OK.
 */
#include "app/dialogs/form_rasterize_option.h"

#include "app/dialogs/option_widgets.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QRegularExpressionValidator>

// GroupBox is the parent of the size labels and edits, so its declaration in the class has to stay
// ahead of theirs.
TFormRasterizeOption::TFormRasterizeOption(kiln::CConfigFile& config, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormRasterizeOption"), QStringLiteral("ラスタライズオプション"), parent),
      LabelDepth(Named(new QLabel(QStringLiteral("色深度"), this), "LabelDepth")),
      ComboBoxBpp(Named(new QComboBox(this), "ComboBoxBpp")),
      CheckBoxColor(Named(new QCheckBox(QStringLiteral("白黒 (レイヤーカラー)"), this), "CheckBoxColor")),
      CheckBoxHalftone(Named(new QCheckBox(QStringLiteral("トーン情報を無視"), this), "CheckBoxHalftone")),
      CheckBoxResize(
          Named(new QCheckBox(QStringLiteral("ラスタライズ後にリサイズ"), this), "CheckBoxResize")),
      GroupBox(Named(new QGroupBox(QStringLiteral("このサイズに収める"), this), "GroupBox")),
      LabelWidth(Named(new QLabel(QStringLiteral("幅"), GroupBox), "LabelWidth")),
      EditWidth(Named(new QLineEdit(GroupBox), "EditWidth")),
      LabelWidthPx(Named(new QLabel(QStringLiteral("pixel"), GroupBox), "LabelWidthPx")),
      LabelHeight(Named(new QLabel(QStringLiteral("高さ"), GroupBox), "LabelHeight")),
      EditHeight(Named(new QLineEdit(GroupBox), "EditHeight")),
      LabelHeightPx(Named(new QLabel(QStringLiteral("pixel"), GroupBox), "LabelHeightPx")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")), m_config(config) {
    // currentIndex goes straight into depthIndex, so the entries must keep this order.
    for (int id : {0, 1}) ComboBoxBpp->addItem(NStr(id));
    // The width takes digits only; the height any text, which is not stored unless a number.
    EditWidth->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    StatusBar->setSizeGripEnabled(false);

    auto* size = new QGridLayout(GroupBox);
    size->addWidget(LabelWidth, 0, 0);
    size->addWidget(EditWidth, 0, 1);
    size->addWidget(LabelWidthPx, 0, 2);
    size->addWidget(LabelHeight, 1, 0);
    size->addWidget(EditHeight, 1, 1);
    size->addWidget(LabelHeightPx, 1, 2);
    auto* depth = new QHBoxLayout;
    depth->addWidget(LabelDepth);
    depth->addWidget(ComboBoxBpp, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(depth);
    layout->addWidget(CheckBoxColor);
    layout->addWidget(CheckBoxHalftone);
    layout->addWidget(CheckBoxResize);
    layout->addWidget(GroupBox);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    setMinimumWidth(280);
    FixSize();

    connect(CheckBoxResize, &QCheckBox::clicked, this, &TFormRasterizeOption::CheckBoxResizeClick);
    // Shown at once, because the next TakeControls would replace the loaded sizes with the empty
    // edit fields.
    m_options.LoadConfig(m_config);
    ShowOptions();
}

bool TFormRasterizeOption::AskForPage(const kiln::TPageColorUse& page, kiln::TRasterizeChoice* choice) {
    PrepareForPage(page);
    return Ask(choice);
}

bool TFormRasterizeOption::AskForPrint(kiln::TRasterizeChoice* choice) {
    PrepareForPrint();
    return Ask(choice);
}

// The widgets are public, so a change made to them between two questions is picked up here before
// ShowOptions rewrites them.
void TFormRasterizeOption::PrepareForPage(const kiln::TPageColorUse& page) {
    TakeControls();
    m_options.PrepareForPage(page);
    ShowOptions();
}

void TFormRasterizeOption::PrepareForPrint() {
    TakeControls();
    m_options.PrepareForPrint();
    ShowOptions();
}

// The round trip is the whole work: it puts the new tick into m_options and asks SizeEnabled anew
// for the size fields, while texts typed so far survive because they are taken as well.
void TFormRasterizeOption::CheckBoxResizeClick() {
    TakeControls();
    ShowOptions();
}

// The widgets are taken before the base class ends the exec loop, since Ask reads m_options right
// after it. This runs for Cancel too, so edits from a cancelled dialog remain for the next
// question.
void TFormRasterizeOption::done(int result) {
    TakeControls();
    m_options.SaveConfig(m_config);
    CFixedDialog::done(result);
}

// No TakeControls is needed after exec, as done has already run. *choice is written only when the
// result is true.
bool TFormRasterizeOption::Ask(kiln::TRasterizeChoice* choice) {
    if (exec() != QDialog::Accepted) return false;
    *choice = m_options.Choice();
    return true;
}

void TFormRasterizeOption::ShowOptions() {
    LabelDepth->setEnabled(m_options.depthEnabled);
    ComboBoxBpp->setEnabled(m_options.depthEnabled);
    ComboBoxBpp->setCurrentIndex(m_options.depthIndex);
    kiln::ShowCheck(CheckBoxColor, m_options.color);
    kiln::ShowCheck(CheckBoxHalftone, m_options.halftone);
    kiln::ShowCheck(CheckBoxResize, m_options.resize);
    // The list type is spelled out because the pointers are of different classes and would not
    // deduce to a common one.
    for (QWidget* widget : std::initializer_list<QWidget*>{GroupBox, LabelWidth, EditWidth, LabelWidthPx,
                                                           LabelHeight, EditHeight, LabelHeightPx})
        widget->setEnabled(m_options.SizeEnabled());
    // Sizes travel as text in both directions, so an empty or unfinished entry comes back as it
    // was typed instead of being turned into a number.
    EditWidth->setText(QString::fromStdWString(m_options.widthText));
    EditHeight->setText(QString::fromStdWString(m_options.heightText));
}

// Has to cover each value ShowOptions writes that the user can edit; one left out would jump back
// at the next refresh.
void TFormRasterizeOption::TakeControls() {
    m_options.depthIndex = ComboBoxBpp->currentIndex();
    kiln::TakeCheck(CheckBoxColor, m_options.color);
    kiln::TakeCheck(CheckBoxHalftone, m_options.halftone);
    kiln::TakeCheck(CheckBoxResize, m_options.resize);
    m_options.widthText = EditWidth->text().toStdWString();
    m_options.heightText = EditHeight->text().toStdWString();
}
