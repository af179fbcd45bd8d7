/*
 * Builds the property dialog and keeps its controls in step with a form object that holds the
 * values and the enabled states. A user's change goes from the control's signal into m_form or the
 * line width manager, then through Show where other controls depend on it, and last through Apply
 * to the caller's callback, which reads everything back with SetStyle. Filling the controls from
 * code raises some of the same signals, so m_loading blocks the callback meanwhile. GetStyle has
 * to run before the dialog is shown, since it supplies both the values and the resolution used for
 * unit conversion.
 */
#include "app/layerpanels/form_object_property.h"

#include "app/widgets/colour_chooser_word.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/number_field.h"
#include "core/base/system_dialogs.h"
#include "core/engine/manga_vector.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

// Members are initialised in the order of their declaration, so EditLineWidth and ComboBoxUnit
// exist by the time the two field adapters at the end wrap them. Moving the adapters above the
// controls in the class would hand them pointers not yet set.
TFormObjectProperty::TFormObjectProperty(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectProperty"), QStringLiteral("オブジェクト プロパティ"), parent),
      EditName(Named(new QLineEdit(this), "EditName")),
      TrackBarAlpha(Named(new QSlider(Qt::Horizontal, this), "TrackBarAlpha")),
      LabelAlpha(Named(new QLabel(this), "LabelAlpha")), PaintBox(Named(new QToolButton(this), "PaintBox")),
      CheckBoxAA(Named(new QCheckBox(QStringLiteral("アンチエイリアシング"), this), "CheckBoxAA")),
      LabelLineWidth(Named(new QLabel(QStringLiteral("線幅"), this), "LabelLineWidth")),
      EditLineWidth(Named(new QLineEdit(this), "EditLineWidth")),
      ComboBoxUnit(Named(new QComboBox(this), "ComboBoxUnit")),
      UpDownLineWidthUp(Named(new QToolButton(this), "UpDownLineWidthUp")),
      UpDownLineWidthDown(Named(new QToolButton(this), "UpDownLineWidthDown")),
      CheckBoxRound(Named(new QCheckBox(QStringLiteral("丸める"), this), "CheckBoxRound")),
      LabelFillRoundRate(Named(new QLabel(QStringLiteral("曲率"), this), "LabelFillRoundRate")),
      ComboBoxFillRound(Named(new QComboBox(this), "ComboBoxFillRound")), m_lineWidthEdit(EditLineWidth),
      m_lineWidthUnit(ComboBoxUnit) {
    TrackBarAlpha->setRange(0, 255);
    PaintBox->setFixedSize(40, 20);
    // The order of the units matters: Show compares the index of this box with UnitPixel, and
    // StepLineWidth passes the index on as the unit.
    ComboBoxUnit->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    UpDownLineWidthUp->setArrowType(Qt::UpArrow);
    UpDownLineWidthDown->setArrowType(Qt::DownArrow);
    ComboBoxFillRound->setEditable(true);
    ComboBoxFillRound->addItems({QStringLiteral("100"), QStringLiteral("80"), QStringLiteral("60"),
                                 QStringLiteral("40"), QStringLiteral("20")});

    auto* grid = new QGridLayout;
    grid->addWidget(Named(new QLabel(QStringLiteral("名前"), this), "LabelName"), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 4);
    grid->addWidget(Named(new QLabel(QStringLiteral("不透明度"), this), "LabelOpaque"), 1, 0);
    grid->addWidget(TrackBarAlpha, 1, 1, 1, 3);
    grid->addWidget(LabelAlpha, 1, 4);
    grid->addWidget(Named(new QLabel(QStringLiteral("塗りの色"), this), "LabelColor"), 2, 0);
    grid->addWidget(PaintBox, 2, 1);
    grid->addWidget(CheckBoxAA, 3, 0, 1, 5);
    auto* shape = Named(new QGroupBox(QStringLiteral("形状"), this), "GroupBox");
    auto* shapeGrid = new QGridLayout(shape);
    shapeGrid->addWidget(LabelLineWidth, 0, 0);
    shapeGrid->addWidget(EditLineWidth, 0, 1);
    shapeGrid->addWidget(UpDownLineWidthUp, 0, 2);
    shapeGrid->addWidget(UpDownLineWidthDown, 0, 3);
    shapeGrid->addWidget(ComboBoxUnit, 0, 4);
    shapeGrid->addWidget(CheckBoxRound, 1, 0, 1, 2);
    shapeGrid->addWidget(LabelFillRoundRate, 2, 0);
    shapeGrid->addWidget(ComboBoxFillRound, 2, 1);
    shapeGrid->addWidget(new QLabel(QStringLiteral("%"), shape), 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(shape);
    AddButtonRow(layout);
    FixSize();

    // The manager works on the adapters by address, so they must live as long as it does; all
    // three are members of this dialog.
    m_lineWidth.Init(&m_lineWidthEdit, &m_lineWidthUnit, nullptr, nullptr);
    // This signal also comes when Show moves the slider; the form then receives the value it
    // already has, and Apply is held back by m_loading. The label follows the drag at every step.
    // Keyboard and wheel changes come with the slider not held down, so they apply at once.
    connect(TrackBarAlpha, &QSlider::valueChanged, this, [this](int value) {
        m_form.controls.alpha = value;
        LabelAlpha->setText(QString::fromStdWString(m_form.AlphaLabel()));
        // A drag applies once, at the release.
        if (!TrackBarAlpha->isSliderDown()) Apply();
    });
    connect(TrackBarAlpha, &QSlider::sliderReleased, this, [this] { Apply(); });
    connect(PaintBox, &QToolButton::clicked, this, [this] { PaintBoxClick(); });
    // The clicked signal comes only from the user and not from setChecked, so Show can set the two
    // check boxes without starting these handlers.
    connect(CheckBoxAA, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.controls.aaChecked = checked;
        Apply();
    });
    connect(CheckBoxRound, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.RoundClicked(checked);
        Show();
        Apply();
    });
    // Unlike clicked, this signal is also raised when GetStyle sets the text, hence the test of
    // m_loading. Text that does not read as an integer, as may happen halfway through typing,
    // leaves the form and the object as they were.
    connect(ComboBoxFillRound, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        int rate = 0;
        if (m_loading || !kiln::ReadInteger(text.toStdWString(), &rate)) return;
        m_form.controls.roundRate = rate;
        // A rate typed or chosen asks for round corners.
        m_form.RoundClicked(true);
        Show();
        Apply();
    });
    connect(EditLineWidth, &QLineEdit::textEdited, this, [this] {
        m_lineWidth.OnWidthKeyUp(m_dpi);
        Apply();
    });
    // Choosing a unit calls no Apply. Show is still needed, because the arrows are enabled only
    // for pixels.
    connect(ComboBoxUnit, &QComboBox::activated, this, [this] {
        m_lineWidth.OnSelectUnitX(m_dpi);
        Show();
    });
    connect(UpDownLineWidthUp, &QToolButton::clicked, this, [this] { StepLineWidth(true); });
    connect(UpDownLineWidthDown, &QToolButton::clicked, this, [this] { StepLineWidth(false); });
}

// The line width of the object is in pixels and is handed over as such, with the resolution for
// converting it to other units. The rate's text is set here because Show does not write it. Show
// comes last, once the form and the width are filled.
void TFormObjectProperty::GetStyle(const kiln::CMangaVector& object, int dpi) {
    m_loading = true;
    m_dpi = dpi;
    m_form.GetStyle(object);
    m_lineWidth.SetX(kiln::CUnitSizeManager::UnitPixel, object.m_prop.m_lineWidth, dpi);
    EditName->setText(QString::fromStdWString(m_form.controls.name));
    ComboBoxFillRound->setCurrentText(QString::number(m_form.controls.roundRate));
    Show();
    m_loading = false;
}

// The width comes from the unit manager and not from m_form, which holds the other values.
void TFormObjectProperty::SetStyle(kiln::TMangaVectorProp& prop) const {
    m_form.SetStyle(prop, m_lineWidth.Width());
}

// Writes the form's state to the controls, except the name, the line width and the rate's text.
// Since it also runs from the rate box's own handler, writing that text back would disturb the
// user's typing. The earlier value of m_loading is restored rather than cleared, so a call from
// within GetStyle leaves the block in place.
void TFormObjectProperty::Show() {
    const bool loading = m_loading;
    m_loading = true;
    const kiln::TObjectPropertyControls& c = m_form.controls;
    TrackBarAlpha->setValue(c.alpha);
    LabelAlpha->setText(QString::fromStdWString(m_form.AlphaLabel()));
    // The word is cut to 24 bits and padded to six hex digits, so 0xFF00 becomes #00ff00; without
    // the padding it would be #ff00, which means another colour.
    PaintBox->setStyleSheet(QStringLiteral("background-color: #%1; border: 2px solid #ff0000;")
                                .arg(c.color.Word() & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    CheckBoxAA->setEnabled(c.aaEnabled);
    CheckBoxAA->setChecked(c.aaChecked);
    for (QWidget* control : {static_cast<QWidget*>(LabelLineWidth), static_cast<QWidget*>(EditLineWidth),
                             static_cast<QWidget*>(ComboBoxUnit)})
        control->setEnabled(c.lineWidthEnabled);
    const bool arrows =
        c.lineWidthEnabled && ComboBoxUnit->currentIndex() == kiln::CUnitSizeManager::UnitPixel;
    UpDownLineWidthUp->setEnabled(arrows);
    UpDownLineWidthDown->setEnabled(arrows);
    CheckBoxRound->setEnabled(c.roundEnabled);
    CheckBoxRound->setChecked(c.roundChecked);
    LabelFillRoundRate->setEnabled(c.roundRateEnabled);
    ComboBoxFillRound->setEnabled(c.roundRateEnabled);
    m_loading = loading;
}

void TFormObjectProperty::Apply() {
    if (!m_loading && m_apply) m_apply();
}

// An empty result from the form's step leaves the field and the object alone.
void TFormObjectProperty::StepLineWidth(bool up) {
    const std::optional<int> width = kiln::CObjectPropertyForm::StepLineWidth(
        EditLineWidth->text().toStdWString(), up, ComboBoxUnit->currentIndex());
    if (!width) return;
    // setText does not raise textEdited, so the steps of that handler are repeated here by hand.
    EditLineWidth->setText(QString::number(*width));
    m_lineWidth.OnWidthKeyUp(m_dpi);
    Apply();
}

// The colour makes a round trip through the chooser's own word format. If the dialog returns false
// the form keeps its colour, and the calls below show and apply the same values again.
void TFormObjectProperty::PaintBoxClick() {
    uint32_t colour = kiln::ChooserWord(m_form.controls.color);
    if (kiln::ColorDialog(kiln::kFullColourChooser, &colour))
        m_form.controls.color = kiln::FromChooserWord(colour);
    Show();
    Apply();
}

// The dialog is reused, so this runs at each showing: it is centred again and the name is
// selected, ready to be typed over.
void TFormObjectProperty::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    EditName->setFocus();
    EditName->selectAll();
}
