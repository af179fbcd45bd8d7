/*
 * Builds the web export dialog and keeps its widgets and m_model in step. A change to the size,
 * proportions or format goes through a signal handler into the model, and ShowModel then writes
 * the model back to the widgets; colour depth and page range are stored without that redraw. Ask
 * prepares the model from the project before each showing, while the constructor fills it from the
 * settings file. The ticks for cutting, page numbers, halftone and layer colour stay outside the
 * model, so they are read from the check boxes themselves.
 */
#include "app/projects/form_project_web.h"

#include "app/projects/editable_combo.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/wide_text.h"
#include "core/project/manga_project_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The listed sizes are only suggestions. Other text can be typed, so width and height travel to
// the model as text.
QComboBox* SizeBox(const char* name, QWidget* parent) {
    return EditableCombo(name, {"512", "800", "1000", "1500"}, parent);
}

QCheckBox* PresetCheckBox(const char* name, const QString& caption, bool on, QWidget* parent) {
    auto* box = Named(new QCheckBox(caption, parent), name);
    box->setChecked(on);
    return box;
}

} // namespace

TFormProjectWeb::TFormProjectWeb(kiln::CConfigFile& config, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormProjectWeb"), QStringLiteral("Web用に書き出し"), parent),
      m_config(config) {
    ComboBoxWidth = SizeBox("ComboBoxWidth", this);
    ComboBoxHeight = SizeBox("ComboBoxHeight", this);
    CheckBoxAspect = PresetCheckBox("CheckBoxAspect", QStringLiteral("縦横比を固定"), true, this);
    ComboBoxBpp = Named(new QComboBox(this), "ComboBoxBpp");
    // The handlers store the chosen index and ShowModel selects by it, so the items of this box
    // and the format box must keep the order of the model's numbering.
    ComboBoxBpp->addItems({NStr(0), NStr(1)});
    ComboBoxFormat = Named(new QComboBox(this), "ComboBoxFormat");
    ComboBoxFormat->addItems({QStringLiteral("PNG"), QStringLiteral("JPEG")});
    CheckBoxCut = PresetCheckBox("CheckBoxCut", QStringLiteral("仕上がり線の内側を書き出す"), true, this);
    CheckBoxNombre = PresetCheckBox("CheckBoxNombre", QStringLiteral("ノンブルを描画"), false, this);
    CheckBoxIgnoreHalftone =
        PresetCheckBox("CheckBoxIgnoreHalftone", QStringLiteral("網点化を無視"), true, this);
    CheckBoxIgnoreLayercolor =
        PresetCheckBox("CheckBoxIgnoreLayercolor", QStringLiteral("レイヤーカラーを無視"), true, this);
    auto* range = Named(new QGroupBox(QStringLiteral("書き出し範囲"), this), "GroupBoxRange");
    UpDownBegin = Named(new TClampingSpinBox(range), "UpDownBegin");
    UpDownTo = Named(new TClampingSpinBox(range), "UpDownTo");
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->addWidget(UpDownBegin);
    rangeRow->addWidget(Named(new QLabel(QStringLiteral("～"), range), "LabelKara"));
    rangeRow->addWidget(UpDownTo);

    const auto label = [this](const char* name, const QString& text) {
        return Named(new QLabel(text, this), name);
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label("LabelWidth", QStringLiteral("幅")), 0, 0);
    grid->addWidget(ComboBoxWidth, 0, 1);
    grid->addWidget(label("LabelWidth2", QStringLiteral("px 以内")), 0, 2);
    grid->addWidget(label("LabelHeight", QStringLiteral("高さ")), 1, 0);
    grid->addWidget(ComboBoxHeight, 1, 1);
    grid->addWidget(label("LabelHeight2", QStringLiteral("px 以内")), 1, 2);
    grid->addWidget(CheckBoxAspect, 2, 0, 1, 3);
    grid->addWidget(label("LabelDepth", QStringLiteral("色深度")), 3, 0);
    grid->addWidget(ComboBoxBpp, 3, 1, 1, 2);
    grid->addWidget(label("LabelFormat", QStringLiteral("形式")), 4, 0);
    grid->addWidget(ComboBoxFormat, 4, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (QWidget* box : std::initializer_list<QWidget*>{CheckBoxCut, CheckBoxNombre, CheckBoxIgnoreHalftone,
                                                        CheckBoxIgnoreLayercolor, range})
        layout->addWidget(box);
    AddButtonRow(layout);
    FixSize();

    // editTextChanged fires for typing and for picking a list entry, so both take this path. The
    // whole model is shown again because a new width may alter the height.
    connect(ComboBoxWidth, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_model.WidthChanged(text.toStdWString());
        ShowModel();
    });
    connect(ComboBoxHeight, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_model.HeightChanged(text.toStdWString());
        ShowModel();
    });
    connect(CheckBoxAspect, &QCheckBox::toggled, this, [this](bool on) {
        m_model.AspectChanged(on);
        ShowModel();
    });
    // activated comes only from the user and not from setCurrentIndex, so ShowModel needs no
    // blocker for the two list boxes.
    connect(ComboBoxBpp, &QComboBox::activated, this, [this](int index) { m_model.bppIndex = index; });
    connect(ComboBoxFormat, &QComboBox::activated, this, [this](int index) {
        m_model.FormatSelected(index);
        ShowModel();
    });
    connect(UpDownBegin, &QSpinBox::valueChanged, this, [this](int value) { m_model.rangeBegin = value; });
    connect(UpDownTo, &QSpinBox::valueChanged, this, [this](int value) { m_model.rangeEnd = value; });

    // Comes last because ShowModel writes to the widgets made above.
    m_model.ReadConfig(m_config);
    ShowModel();
}

void TFormProjectWeb::ShowModel() {
    // Without the blockers, writing the width here would run the width handler, which calls
    // ShowModel again in the middle of this one. A spin box clamped by setRange would likewise
    // overwrite the model's range before it is shown.
    const QSignalBlocker blockWidth(ComboBoxWidth), blockHeight(ComboBoxHeight), blockAspect(CheckBoxAspect);
    const QSignalBlocker blockBegin(UpDownBegin), blockTo(UpDownTo);
    // Rewritten only when it differs, so typing keeps its place.
    if (ComboBoxWidth->currentText() != Wide(m_model.widthText))
        ComboBoxWidth->setEditText(Wide(m_model.widthText));
    if (ComboBoxHeight->currentText() != Wide(m_model.heightText))
        ComboBoxHeight->setEditText(Wide(m_model.heightText));
    CheckBoxAspect->setChecked(m_model.aspect);
    ComboBoxBpp->setCurrentIndex(m_model.bppIndex);
    ComboBoxBpp->setEnabled(m_model.bppEnabled);
    ComboBoxFormat->setCurrentIndex(m_model.formatIndex);
    // Only greys the box; its tick stays as it was.
    CheckBoxNombre->setEnabled(m_model.nombreEnabled);
    // The limits go in before the values: a first page of 40 set under leftover limits of 1 to 20
    // would be clamped to 20.
    for (QSpinBox* box : {UpDownBegin, UpDownTo}) box->setRange(m_model.rangeMin, m_model.rangeMax);
    UpDownBegin->setValue(m_model.rangeBegin);
    UpDownTo->setValue(m_model.rangeEnd);
}

// Edits reach the model as they are made, so it still holds them after Cancel and the caller must
// go by the return value.
bool TFormProjectWeb::Ask(const kiln::CMangaProjectView& project) {
    m_model.Prepare(project);
    ShowModel();
    kiln::CentreOnScreen(this);
    return exec() == QDialog::Accepted;
}

void TFormProjectWeb::SaveConfig() {
    m_model.SaveConfig(m_config);
}

// Runs at each showing, so typing replaces the old width at once.
void TFormProjectWeb::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    ComboBoxWidth->setFocus();
    ComboBoxWidth->lineEdit()->selectAll();
}
