#include "app/layerpanels/form_object_add.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using kiln::InterfaceCaption;

namespace {

QComboBox* UnitBox(QWidget* parent, const char* name) {
    auto* box = Named(new QComboBox(parent), name);
    box->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    return box;
}

QLabel* Label(QWidget* parent, const char* name, const kiln::MessageText& text) {
    return Named(new QLabel(InterfaceCaption(text), parent), name);
}

} // namespace

TFormObjectAdd::TFormObjectAdd(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectAdd"),
                   InterfaceCaption({L"オブジェクトの追加", L"Add Object", L"添加对象"}), parent),
      PageControl(Named(new QTabWidget(this), "PageControl")), EditX(Named(new QLineEdit(this), "EditX")),
      EditY(Named(new QLineEdit(this), "EditY")), ComboBoxUnitX(UnitBox(this, "ComboBoxUnitX")),
      ComboBoxUnitY(UnitBox(this, "ComboBoxUnitY")), ComboBoxPos(Named(new QComboBox(this), "ComboBoxPos")),
      EditW(Named(new QLineEdit(this), "EditW")), EditH(Named(new QLineEdit(this), "EditH")),
      ComboBoxUnitW(UnitBox(this, "ComboBoxUnitW")), ComboBoxUnitH(UnitBox(this, "ComboBoxUnitH")),
      m_x(EditX), m_y(EditY), m_w(EditW), m_h(EditH), m_unitX(ComboBoxUnitX), m_unitY(ComboBoxUnitY),
      m_unitW(ComboBoxUnitW), m_unitH(ComboBoxUnitH) {
    BitBtnCancel->setText(InterfaceCaption({L"キャンセル", L"Cancel", L"取消"}));
    ComboBoxPos->addItems({InterfaceCaption({L"位置指定", L"Designation", L"指定位置"}),
                           InterfaceCaption({L"表示中心", L"View Center", L"视图中心"}),
                           InterfaceCaption({L"キャンバス中心", L"Canvas Center", L"画布中心"})});

    auto* tab = new QWidget;
    auto* position =
        Named(new QGroupBox(InterfaceCaption({L"位置(&P)", L"&Position", L"位置(&P)"}), tab), "GroupBoxPos");
    auto* positionGrid = new QGridLayout(position);
    positionGrid->addWidget(ComboBoxPos, 0, 0, 1, 3);
    positionGrid->addWidget(Label(position, "LabelX", {L"X", L"X", L"X"}), 1, 0);
    positionGrid->addWidget(EditX, 1, 1);
    positionGrid->addWidget(ComboBoxUnitX, 1, 2);
    positionGrid->addWidget(Label(position, "LabelY", {L"Y", L"Y", L"Y"}), 2, 0);
    positionGrid->addWidget(EditY, 2, 1);
    positionGrid->addWidget(ComboBoxUnitY, 2, 2);
    auto* size =
        Named(new QGroupBox(InterfaceCaption({L"サイズ(&S)", L"&Size", L"尺寸(&S)"}), tab), "GroupBoxSize");
    auto* sizeGrid = new QGridLayout(size);
    sizeGrid->addWidget(Label(size, "LabelW", {L"幅", L"Width", L"宽度"}), 0, 0);
    sizeGrid->addWidget(EditW, 0, 1);
    sizeGrid->addWidget(ComboBoxUnitW, 0, 2);
    sizeGrid->addWidget(Label(size, "LabelH", {L"高さ", L"Height", L"高度"}), 1, 0);
    sizeGrid->addWidget(EditH, 1, 1);
    sizeGrid->addWidget(ComboBoxUnitH, 1, 2);
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->addWidget(position);
    tabLayout->addWidget(size);
    PageControl->addTab(tab, InterfaceCaption({L"矩形", L"Rect", L"矩形"}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    AddButtonRow(layout);
    FixSize();

    m_position.Init(&m_x, &m_unitX, &m_y, &m_unitY);
    m_position.Set(kiln::CUnitSizeManager::UnitPixel, kiln::CUnitSizeManager::UnitPixel, 0, 0, m_dpi);
    m_size.Init(&m_w, &m_unitW, &m_h, &m_unitH);
    m_size.Set(kiln::CUnitSizeManager::UnitPixel, kiln::CUnitSizeManager::UnitPixel, 100, 100, m_dpi);
    ComboBoxPos->setCurrentIndex(1);
    ComboBoxPosChange();

    connect(ComboBoxPos, &QComboBox::currentIndexChanged, this, [this] { ComboBoxPosChange(); });
    connect(EditX, &QLineEdit::textEdited, this, [this] { m_position.OnWidthKeyUp(m_dpi); });
    connect(EditY, &QLineEdit::textEdited, this, [this] { m_position.OnHeightKeyUp(m_dpi); });
    connect(EditW, &QLineEdit::textEdited, this, [this] { m_size.OnWidthKeyUp(m_dpi); });
    connect(EditH, &QLineEdit::textEdited, this, [this] { m_size.OnHeightKeyUp(m_dpi); });
    connect(ComboBoxUnitX, &QComboBox::activated, this, [this] { m_position.OnSelectUnitX(m_dpi); });
    connect(ComboBoxUnitY, &QComboBox::activated, this, [this] { m_position.OnSelectUnitY(m_dpi); });
    connect(ComboBoxUnitW, &QComboBox::activated, this, [this] { m_size.OnSelectUnitX(m_dpi); });
    connect(ComboBoxUnitH, &QComboBox::activated, this, [this] { m_size.OnSelectUnitY(m_dpi); });
}

void TFormObjectAdd::SetShapeCaption(const std::wstring& caption) {
    PageControl->setTabText(0, QString::fromStdWString(caption));
}

void TFormObjectAdd::Initialize(int dpi) {
    m_dpi = dpi;
    m_position.SetDpi(dpi);
    m_size.SetDpi(dpi);
}

int TFormObjectAdd::Mode() const {
    return ComboBoxPos->currentIndex();
}

void TFormObjectAdd::ComboBoxPosChange() {
    const bool given = ComboBoxPos->currentIndex() == 0;
    for (QWidget* control : {static_cast<QWidget*>(EditX), static_cast<QWidget*>(EditY),
                             static_cast<QWidget*>(ComboBoxUnitX), static_cast<QWidget*>(ComboBoxUnitY)})
        control->setEnabled(given);
}

void TFormObjectAdd::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    if (EditX->isEnabled()) {
        EditX->setFocus();
        EditX->selectAll();
    }
}
