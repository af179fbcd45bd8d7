/*
 * Runs one modal dialog for two questions, the page's size and a layer's size, with m_model
 * holding the values and the widgets showing them. AskImageSize and AskLayerSize load the model
 * and hand over to Ask, which fills the fields, runs the dialog and reads the answer back from the
 * model. While the dialog is open, typing or a unit choice goes to the model first, and ShowModel
 * then rewrites the fields, so a change in one can show up in another. Loading must come before
 * showing, because the widgets keep their contents from the previous use.
 */
#include "app/projects/form_canvas_reso.h"

#include "app/projects/size_fields.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/shown_text.h"
#include "app/widgets/wide_text.h"
#include "core/text/message_catalogue.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLocale>

// The model receives the first character of the default locale's decimal point here, when the
// dialog is made, so a later change of locale does not reach it.
TFormCanvasReso::TFormCanvasReso(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormCanvasReso"), QString(), parent),
      EditWidth(Named(new QLineEdit(QStringLiteral("512"), this), "EditWidth")),
      ComboBoxX(SizeUnitList(this, "ComboBoxX")),
      EditHeight(Named(new QLineEdit(QStringLiteral("512"), this), "EditHeight")),
      ComboBoxY(SizeUnitList(this, "ComboBoxY")), CheckBoxAspect(AspectCheckBox(this)),
      LabelReso(Named(new QLabel(QStringLiteral("解像度"), this), "LabelReso")),
      EditDpi(Named(new QLineEdit(this), "EditDpi")),
      Label3(Named(new QLabel(QStringLiteral("dpi"), this), "Label3")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")),
      m_model(QLocale().decimalPoint().front().unicode()) {
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    for (QLineEdit* edit : {EditWidth, EditHeight, EditDpi})
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    StatusBar->setSizeGripEnabled(false);
    auto* fields = new QGridLayout;
    fields->addWidget(Named(new QLabel(QStringLiteral("幅"), this), "LabelWidth"), 0, 0);
    fields->addWidget(EditWidth, 0, 1);
    fields->addWidget(ComboBoxX, 0, 2);
    fields->addWidget(Named(new QLabel(QStringLiteral("高さ"), this), "LabelHeight"), 1, 0);
    fields->addWidget(EditHeight, 1, 1);
    fields->addWidget(ComboBoxY, 1, 2);
    fields->addWidget(CheckBoxAspect, 2, 1, 1, 2);
    fields->addWidget(LabelReso, 3, 0);
    fields->addWidget(EditDpi, 3, 1);
    fields->addWidget(Label3, 3, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    // textEdited reports typing but not setText, and activated reports the user's choice but not
    // setCurrentIndex, so ShowModel can write to these widgets without setting off the slots
    // again.
    connect(EditWidth, &QLineEdit::textEdited, this, &TFormCanvasReso::EditWidthKeyUp);
    connect(EditHeight, &QLineEdit::textEdited, this, &TFormCanvasReso::EditHeightKeyUp);
    connect(ComboBoxX, &QComboBox::activated, this, &TFormCanvasReso::ComboBoxXSelect);
    connect(ComboBoxY, &QComboBox::activated, this, &TFormCanvasReso::ComboBoxYSelect);
    connect(EditDpi, &QLineEdit::textEdited, this, &TFormCanvasReso::EditDpiKeyUp);
    connect(CheckBoxAspect, &QCheckBox::toggled, this, [this](bool on) { m_model.aspect = on; });
    CheckBoxAspect->setChecked(m_model.aspect);
}

std::optional<TCanvasResoAnswer> TFormCanvasReso::AskImageSize(int width, int height, int dpi) {
    setWindowTitle(Wide(kiln::S(kiln::MsgImageSizeTitle)));
    m_model.Load(width, height, dpi, kiln::CCanvasResoModel::ModePage);
    // The same dialog serves both questions, so the box has to be enabled again after AskLayerSize
    // has greyed it.
    EditDpi->setEnabled(true);
    return Ask();
}

std::optional<TCanvasResoAnswer> TFormCanvasReso::AskLayerSize(int layerWidth, int layerHeight, int pageDpi) {
    setWindowTitle(Wide(kiln::S(kiln::MsgLayerScaleTitle)));
    m_model.Load(layerWidth, layerHeight, pageDpi, kiln::CCanvasResoModel::ModeLayer);
    EditDpi->setEnabled(false);
    return Ask();
}

// Cancelling gives nullopt but does not roll the model back. The size is taken from the model and
// not parsed from the fields, whose text is in the chosen units.
std::optional<TCanvasResoAnswer> TFormCanvasReso::Ask() {
    ShowModel();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return TCanvasResoAnswer{m_model.Width(), m_model.Height(), m_model.dpiText};
}

void TFormCanvasReso::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    // Width starts focused and selected, so the first key typed replaces the old number.
    EditWidth->setFocus();
    EditWidth->selectAll();
}

void TFormCanvasReso::EditWidthKeyUp(const QString& text) {
    m_model.WidthKeyUp(text.toStdWString());
    ShowModel();
}

void TFormCanvasReso::EditHeightKeyUp(const QString& text) {
    m_model.HeightKeyUp(text.toStdWString());
    ShowModel();
}

void TFormCanvasReso::ComboBoxXSelect(int unit) {
    m_model.SelectUnitX(unit);
    ShowModel();
}

void TFormCanvasReso::ComboBoxYSelect(int unit) {
    m_model.SelectUnitY(unit);
    ShowModel();
}

void TFormCanvasReso::EditDpiKeyUp(const QString& text) {
    m_model.DpiKeyUp(text.toStdWString());
    ShowModel();
}

// Copies the model into the widgets, including the field being typed in. The blockers keep the
// unit lists silent until the function returns.
void TFormCanvasReso::ShowModel() {
    const QSignalBlocker blockX(ComboBoxX), blockY(ComboBoxY);
    ShowText(EditWidth, m_model.widthEdit.shown);
    ShowText(EditHeight, m_model.heightEdit.shown);
    ComboBoxX->setCurrentIndex(m_model.unitX.index);
    ComboBoxY->setCurrentIndex(m_model.unitY.index);
    ShowText(EditDpi, m_model.dpiText);
}
