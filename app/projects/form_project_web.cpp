#include "app/projects/form_project_web.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/project/manga_project_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString Q(const std::wstring& text) {
    return QString::fromStdWString(text);
}

QComboBox* SizeBox(const char* name, QWidget* parent) {
    auto* box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({"512", "800", "1000", "1500"});
    return box;
}

QCheckBox* Check(const char* name, const kiln::MessageText& caption, bool on, QWidget* parent) {
    auto* box = Named(new QCheckBox(kiln::InterfaceCaption(caption), parent), name);
    box->setChecked(on);
    return box;
}

} // namespace

TFormProjectWeb::TFormProjectWeb(kiln::CConfigFile& config, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormProjectWeb"),
                   kiln::InterfaceCaption({L"Web用に書き出し", L"Web Export", L"Web 导出"}), parent),
      m_config(config) {
    BitBtnCancel->setText(kiln::InterfaceCaption({L"キャンセル", L"Cancel", L"取消"}));
    ComboBoxWidth = SizeBox("ComboBoxWidth", this);
    ComboBoxHeight = SizeBox("ComboBoxHeight", this);
    CheckBoxAspect =
        Check("CheckBoxAspect", {L"縦横比を固定", L"Constrain Proportions", L"约束比例"}, true, this);
    ComboBoxBpp = Named(new QComboBox(this), "ComboBoxBpp");
    ComboBoxBpp->addItems({Q(kiln::ProjectWebStr(0)), Q(kiln::ProjectWebStr(1))});
    ComboBoxFormat = Named(new QComboBox(this), "ComboBoxFormat");
    ComboBoxFormat->addItems({QStringLiteral("PNG"), QStringLiteral("JPEG")});
    CheckBoxCut =
        Check("CheckBoxCut", {L"仕上がり線の内側を書き出す", L"Export Within Finish Line", L"导出完成线以内"},
              true, this);
    CheckBoxNombre = Check("CheckBoxNombre", {L"ノンブルを描画", L"Draw Nombre", L"绘制页码"}, false, this);
    CheckBoxIgnoreHalftone =
        Check("CheckBoxIgnoreHalftone", {L"網点化を無視", L"Ignore Halftone", L"忽略网点"}, true, this);
    CheckBoxIgnoreLayercolor =
        Check("CheckBoxIgnoreLayercolor", {L"レイヤーカラーを無視", L"Ignore LayerColor", L"忽略图层颜色"},
              true, this);
    auto* range =
        Named(new QGroupBox(kiln::InterfaceCaption({L"書き出し範囲", L"Export Range", L"导出范围"}), this),
              "GroupBoxRange");
    UpDownBegin = Named(new QSpinBox(range), "UpDownBegin");
    UpDownTo = Named(new QSpinBox(range), "UpDownTo");
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->addWidget(UpDownBegin);
    rangeRow->addWidget(new QLabel(QStringLiteral("to"), range));
    rangeRow->addWidget(UpDownTo);

    const QString within = kiln::InterfaceCaption({L"px 以内", L"px (Within)", L"px 以内"});
    auto* grid = new QGridLayout;
    grid->addWidget(ComboBoxWidth, 0, 0);
    grid->addWidget(new QLabel(within, this), 0, 1);
    grid->addWidget(ComboBoxHeight, 1, 0);
    grid->addWidget(new QLabel(within, this), 1, 1);
    grid->addWidget(CheckBoxAspect, 2, 0, 1, 2);
    grid->addWidget(new QLabel(kiln::InterfaceCaption({L"色深度", L"Color Depth", L"颜色深度"}), this), 3, 0);
    grid->addWidget(ComboBoxBpp, 3, 1);
    grid->addWidget(new QLabel(kiln::InterfaceCaption({L"形式", L"File Format", L"文件格式"}), this), 4, 0);
    grid->addWidget(ComboBoxFormat, 4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (QWidget* box : std::initializer_list<QWidget*>{CheckBoxCut, CheckBoxNombre, CheckBoxIgnoreHalftone,
                                                        CheckBoxIgnoreLayercolor, range})
        layout->addWidget(box);
    AddButtonRow(layout);
    FixSize();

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
    connect(ComboBoxBpp, &QComboBox::activated, this, [this](int index) { m_model.bppIndex = index; });
    connect(ComboBoxFormat, &QComboBox::activated, this, [this](int index) {
        m_model.FormatSelected(index);
        ShowModel();
    });
    connect(UpDownBegin, &QSpinBox::valueChanged, this, [this](int value) { m_model.rangeBegin = value; });
    connect(UpDownTo, &QSpinBox::valueChanged, this, [this](int value) { m_model.rangeEnd = value; });

    m_model.ReadConfig(m_config);
    ShowModel();
}

void TFormProjectWeb::ShowModel() {
    const QSignalBlocker blockWidth(ComboBoxWidth), blockHeight(ComboBoxHeight), blockAspect(CheckBoxAspect);
    const QSignalBlocker blockBegin(UpDownBegin), blockTo(UpDownTo);
    // Rewritten only when it differs, so typing keeps its place.
    if (ComboBoxWidth->currentText() != Q(m_model.widthText))
        ComboBoxWidth->setEditText(Q(m_model.widthText));
    if (ComboBoxHeight->currentText() != Q(m_model.heightText))
        ComboBoxHeight->setEditText(Q(m_model.heightText));
    CheckBoxAspect->setChecked(m_model.aspect);
    ComboBoxBpp->setCurrentIndex(m_model.bppIndex);
    ComboBoxBpp->setEnabled(m_model.bppEnabled);
    ComboBoxFormat->setCurrentIndex(m_model.formatIndex);
    CheckBoxNombre->setEnabled(m_model.nombreEnabled);
    for (QSpinBox* box : {UpDownBegin, UpDownTo}) box->setRange(m_model.rangeMin, m_model.rangeMax);
    UpDownBegin->setValue(m_model.rangeBegin);
    UpDownTo->setValue(m_model.rangeEnd);
}

bool TFormProjectWeb::Ask(const kiln::CMangaProjectView& project) {
    m_model.Prepare(project);
    ShowModel();
    kiln::CentreOnScreen(this);
    return exec() == QDialog::Accepted;
}

void TFormProjectWeb::SaveConfig() {
    m_model.SaveConfig(m_config);
}

void TFormProjectWeb::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    ComboBoxWidth->setFocus();
    ComboBoxWidth->lineEdit()->selectAll();
}
