/*
 * Asks for a new canvas size and anchor in a modal dialog, with m_model as the single holder of
 * the choices. Typing and unit changes pass through the model and come back by ShowModel, which
 * refreshes the fields and then the two pictures. A click on the anchor picture takes the shorter
 * way through UpdateView, which redraws the pictures alone. AskCanvasSize has to load both the
 * model and the thumbnail before the first ShowModel, since the preview is drawn from the two
 * together.
 */
#include "app/projects/form_canvas_size.h"

#include "app/projects/size_fields.h"
#include "app/widgets/bitmap_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "app/widgets/shown_text.h"
#include "app/widgets/wide_text.h"
#include "core/text/message_catalogue.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

// The picture boxes are handed the addresses of m_anchorBox and m_preview before those bitmaps are
// constructed, because members are initialised in the order the class declares them. Until this
// initialiser list is done, the addresses may be stored but the bitmaps not read.
TFormCanvasSize::TFormCanvasSize(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormCanvasSize"), QString(), parent),
      EditWidth(Named(new QLineEdit(QStringLiteral("512"), this), "EditWidth")),
      ComboBoxX(SizeUnitList(this, "ComboBoxX")),
      EditHeight(Named(new QLineEdit(QStringLiteral("512"), this), "EditHeight")),
      ComboBoxY(SizeUnitList(this, "ComboBoxY")), CheckBoxAspect(AspectCheckBox(this)),
      PaintBox(new CBitmapBox("PaintBox", &m_anchorBox, kiln::kAnchorBoxSide, kiln::kAnchorBoxSide, this)),
      PaintBox2(new CBitmapBox("PaintBox2", &m_preview, kiln::kCanvasPreviewWidth, kiln::kCanvasPreviewHeight,
                               this)),
      CheckBoxCrop(Named(new QCheckBox(QStringLiteral("切り取った部分を削除"), this), "CheckBoxCrop")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")),
      m_anchorBox(kiln::kAnchorBoxSide, kiln::kAnchorBoxSide),
      m_preview(kiln::kCanvasPreviewWidth, kiln::kCanvasPreviewHeight) {
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    for (QLineEdit* edit : {EditWidth, EditHeight}) edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    PaintBox->setCursor(Qt::PointingHandCursor);
    StatusBar->setSizeGripEnabled(false);
    auto* fields = new QGridLayout;
    fields->addWidget(Named(new QLabel(QStringLiteral("幅"), this), "LabelWidth"), 0, 0);
    fields->addWidget(EditWidth, 0, 1);
    fields->addWidget(ComboBoxX, 0, 2);
    fields->addWidget(Named(new QLabel(QStringLiteral("高さ"), this), "LabelHeight"), 1, 0);
    fields->addWidget(EditHeight, 1, 1);
    fields->addWidget(ComboBoxY, 1, 2);
    fields->addWidget(CheckBoxAspect, 2, 1, 1, 2);
    fields->addWidget(Named(new QLabel(QStringLiteral("基準位置"), this), "LabelDatums"), 3, 0, 1, 3);
    fields->addWidget(PaintBox, 4, 1);
    fields->addWidget(CheckBoxCrop, 5, 0, 1, 3);
    // Row 6 is empty and takes the spare height, so the fields stay packed at the top when the
    // preview beside them is taller.
    fields->setRowStretch(6, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(fields);
    columns->addWidget(PaintBox2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    // These signals come from user input and not from setText or setCurrentIndex, so the refresh
    // in ShowModel does not lead back into the slots.
    connect(EditWidth, &QLineEdit::textEdited, this, &TFormCanvasSize::EditWidthKeyUp);
    connect(EditHeight, &QLineEdit::textEdited, this, &TFormCanvasSize::EditHeightKeyUp);
    connect(ComboBoxX, &QComboBox::activated, this, &TFormCanvasSize::ComboBoxXSelect);
    connect(ComboBoxY, &QComboBox::activated, this, &TFormCanvasSize::ComboBoxYSelect);
    connect(PaintBox, &CBitmapBox::pressedAt, this, &TFormCanvasSize::PaintBoxMouseDown);
    // Both ticks write straight to the model with no redraw; the crop choice simply travels out in
    // the answer.
    connect(CheckBoxAspect, &QCheckBox::toggled, this, [this](bool on) { m_model.aspect = on; });
    connect(CheckBoxCrop, &QCheckBox::toggled, this, [this](bool on) { m_model.crop = on; });
    CheckBoxAspect->setChecked(m_model.aspect);
    CheckBoxCrop->setChecked(m_model.crop);
}

std::optional<TCanvasSizeAnswer> TFormCanvasSize::AskCanvasSize(int width, int height, int dpi,
                                                                const kiln::CImage32& thumbnail) {
    setWindowTitle(Wide(kiln::S(kiln::MsgCanvasSizeTitle)));
    m_model.Load(width, height, dpi);
    // The thumbnail is kept in a member because each later edit or anchor click draws the preview
    // from it again.
    m_thumbnail.Copy(&thumbnail);
    ShowModel();
    // On cancel the caller gets nullopt, while the anchor and ticks stay in the model as last set.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return TCanvasSizeAnswer{m_model.Width(), m_model.Height(), m_model.anchor, m_model.crop};
}

void TFormCanvasSize::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    EditWidth->setFocus();
    EditWidth->selectAll();
}

void TFormCanvasSize::EditWidthKeyUp(const QString& text) {
    m_model.WidthKeyUp(text.toStdWString());
    ShowModel();
}

void TFormCanvasSize::EditHeightKeyUp(const QString& text) {
    m_model.HeightKeyUp(text.toStdWString());
    ShowModel();
}

void TFormCanvasSize::ComboBoxXSelect(int unit) {
    m_model.SelectUnitX(unit);
    ShowModel();
}

void TFormCanvasSize::ComboBoxYSelect(int unit) {
    m_model.SelectUnitY(unit);
    ShowModel();
}

// x and y are the position reported by the picture box. Picking an anchor leaves the size fields
// alone, so redrawing the pictures is enough.
void TFormCanvasSize::PaintBoxMouseDown(int x, int y) {
    m_model.PickAnchor(x, y);
    UpdateView();
}

void TFormCanvasSize::ShowModel() {
    const QSignalBlocker blockX(ComboBoxX), blockY(ComboBoxY);
    ShowText(EditWidth, m_model.widthEdit.shown);
    ShowText(EditHeight, m_model.heightEdit.shown);
    ComboBoxX->setCurrentIndex(m_model.unitX.index);
    ComboBoxY->setCurrentIndex(m_model.unitY.index);
    UpdateView();
}

// The bitmaps are redrawn first and the boxes told to repaint afterwards; update() only schedules
// a paint, which then finds the new pixels.
void TFormCanvasSize::UpdateView() {
    m_model.DrawAnchor(&m_anchorBox);
    m_model.DrawPreview(m_thumbnail, &m_preview);
    PaintBox->update();
    PaintBox2->update();
}
