/*
 * Asks for the position and size of a new object, each value with its own unit. The edits and unit
 * boxes are wrapped in adapters, and two managers, m_position and m_size, each work on one pair of
 * values through them. Typing or choosing a unit calls the matching manager with the current
 * m_dpi. The first combo box decides whether the position is typed in or taken from a centre, and
 * Mode reports that choice. Initialize should be called with the target's dpi before the values
 * are used.
 */
#include "app/layerpanels/form_object_add.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

QComboBox* UnitBox(QWidget* parent, const char* name) {
    auto* box = Named(new QComboBox(parent), name);
    box->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    return box;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
    return Named(new QLabel(text, parent), name);
}

} // namespace

// C++ initialises members in the order of their declaration in the class, not of this list, so the
// widgets must be declared ahead of the adapters that take them.
TFormObjectAdd::TFormObjectAdd(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectAdd"), QStringLiteral("オブジェクトの追加"), parent),
      PageControl(Named(new QTabWidget(this), "PageControl")), EditX(Named(new QLineEdit(this), "EditX")),
      EditY(Named(new QLineEdit(this), "EditY")), ComboBoxUnitX(UnitBox(this, "ComboBoxUnitX")),
      ComboBoxUnitY(UnitBox(this, "ComboBoxUnitY")), ComboBoxPos(Named(new QComboBox(this), "ComboBoxPos")),
      EditW(Named(new QLineEdit(this), "EditW")), EditH(Named(new QLineEdit(this), "EditH")),
      ComboBoxUnitW(UnitBox(this, "ComboBoxUnitW")), ComboBoxUnitH(UnitBox(this, "ComboBoxUnitH")),
      m_x(EditX), m_y(EditY), m_w(EditW), m_h(EditH), m_unitX(ComboBoxUnitX), m_unitY(ComboBoxUnitY),
      m_unitW(ComboBoxUnitW), m_unitH(ComboBoxUnitH) {
    ComboBoxPos->addItems(
        {QStringLiteral("位置指定"), QStringLiteral("表示中心"), QStringLiteral("キャンバス中心")});

    // The fields were created as children of the dialog. Adding them to the grid makes them
    // children of this tab, so they show and hide with it.
    auto* tab = Named(new QWidget, "TabSheet");
    auto* grid = new QGridLayout(tab);
    grid->addWidget(NamedLabel(tab, "LabelPos", QStringLiteral("位置")), 0, 0);
    grid->addWidget(ComboBoxPos, 0, 1, 1, 2);
    grid->addWidget(NamedLabel(tab, "LabelX", QStringLiteral("X")), 1, 0);
    grid->addWidget(EditX, 1, 1);
    grid->addWidget(ComboBoxUnitX, 1, 2);
    grid->addWidget(NamedLabel(tab, "LabelY", QStringLiteral("Y")), 2, 0);
    grid->addWidget(EditY, 2, 1);
    grid->addWidget(ComboBoxUnitY, 2, 2);
    grid->addWidget(NamedLabel(tab, "LabelSize", QStringLiteral("サイズ")), 3, 0, 1, 3);
    grid->addWidget(NamedLabel(tab, "LabelW", QStringLiteral("幅")), 4, 0);
    grid->addWidget(EditW, 4, 1);
    grid->addWidget(ComboBoxUnitW, 4, 2);
    grid->addWidget(NamedLabel(tab, "LabelH", QStringLiteral("高さ")), 5, 0);
    grid->addWidget(EditH, 5, 1);
    grid->addWidget(ComboBoxUnitH, 5, 2);
    PageControl->addTab(tab, QStringLiteral("矩形"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    AddButtonRow(layout);
    FixSize();

    // The managers speak of width and height; for the position, X takes the part of the width and
    // Y that of the height.
    m_position.Init(&m_x, &m_unitX, &m_y, &m_unitY);
    m_position.Set(kiln::CUnitSizeManager::UnitPixel, kiln::CUnitSizeManager::UnitPixel, 0, 0, m_dpi);
    m_size.Init(&m_w, &m_unitW, &m_h, &m_unitH);
    m_size.Set(kiln::CUnitSizeManager::UnitPixel, kiln::CUnitSizeManager::UnitPixel, 100, 100, m_dpi);
    // The shape's name goes on the tab at every use, after the captions, which the first showing
    // would otherwise put back. The translated list starts on its first item; the dialog opens on
    // the view's centre in every language.
    TranslateCaptions();
    ComboBoxPos->setCurrentIndex(1);
    // Called by hand because the signal is not connected yet. With item 1 chosen, the X and Y
    // fields start disabled.
    ComboBoxPosChange();

    connect(ComboBoxPos, &QComboBox::currentIndexChanged, this, [this] { ComboBoxPosChange(); });
    // The signals used for the fields and unit boxes come from user input only, so text or units
    // set by code do not call the managers again.
    connect(EditX, &QLineEdit::textEdited, this, [this] { m_position.OnWidthKeyUp(m_dpi); });
    connect(EditY, &QLineEdit::textEdited, this, [this] { m_position.OnHeightKeyUp(m_dpi); });
    connect(EditW, &QLineEdit::textEdited, this, [this] { m_size.OnWidthKeyUp(m_dpi); });
    connect(EditH, &QLineEdit::textEdited, this, [this] { m_size.OnHeightKeyUp(m_dpi); });
    connect(ComboBoxUnitX, &QComboBox::activated, this, [this] { m_position.OnSelectUnitX(m_dpi); });
    connect(ComboBoxUnitY, &QComboBox::activated, this, [this] { m_position.OnSelectUnitY(m_dpi); });
    connect(ComboBoxUnitW, &QComboBox::activated, this, [this] { m_size.OnSelectUnitX(m_dpi); });
    connect(ComboBoxUnitH, &QComboBox::activated, this, [this] { m_size.OnSelectUnitY(m_dpi); });
}

// Tab 0 is the only tab. The constructor translates the captions beforehand, so the name set here
// stays.
void TFormObjectAdd::SetShapeCaption(const std::wstring& caption) {
    PageControl->setTabText(0, QString::fromStdWString(caption));
}

// Both managers and m_dpi must change together, because the handlers pass m_dpi while the managers
// also hold the value given to SetDpi.
void TFormObjectAdd::Initialize(int dpi) {
    m_dpi = dpi;
    m_position.SetDpi(dpi);
    m_size.SetDpi(dpi);
}

// 0 is a typed position, 1 the centre of the view and 2 the centre of the canvas, in the order the
// items were added.
int TFormObjectAdd::Mode() const {
    return ComboBoxPos->currentIndex();
}

// The position fields count only for item 0 and are greyed out otherwise. The size fields stay
// enabled in every mode.
void TFormObjectAdd::ComboBoxPosChange() {
    const bool given = ComboBoxPos->currentIndex() == 0;
    for (QWidget* control : {static_cast<QWidget*>(EditX), static_cast<QWidget*>(EditY),
                             static_cast<QWidget*>(ComboBoxUnitX), static_cast<QWidget*>(ComboBoxUnitY)})
        control->setEnabled(given);
}

void TFormObjectAdd::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    // A disabled field cannot take the focus, so in the two centre modes the focus stays where Qt
    // puts it. Otherwise X is selected and can be overtyped at once.
    if (EditX->isEnabled()) {
        EditX->setFocus();
        EditX->selectAll();
    }
}
