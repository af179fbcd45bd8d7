/*
 * Lets the user pick a colour on a CColorPalette and passes it to a function the caller sets.
 * CPaletteBox forwards left-button events to the palette and reports them through onPick; the
 * dialog takes the colour on release, updates its swatch and labels and calls m_showColor.
 * InitColor has to run before each use, as it also sets the colour to revert to. Execute does not
 * revert by itself: after a Cancel the caller has to call RevertColor.
 */
#include "app/projects/form_bg_color.h"

#include "app/widgets/bitmap_box.h"
#include "app/widgets/named.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

CPaletteBox::CPaletteBox(kiln::CColorPalette* palette, int width, int height, QWidget* parent)
    : QWidget(parent), m_palette(palette) {
    setObjectName(QStringLiteral("PaintBoxGrad"));
    setFixedSize(width, height);
}

void CPaletteBox::paintEvent(QPaintEvent*) {
    // palette() is the widget's own set of Qt colours, not the picker in m_palette. TBpp32 takes
    // blue first, hence the order below.
    const QColor panel = palette().window().color();
    m_palette->UpdateView(
        kiln::TBpp32{uint8_t(panel.blue()), uint8_t(panel.green()), uint8_t(panel.red()), 255});
    QPainter painter(this);
    painter.drawImage(0, 0, kiln::OpaqueImage(m_palette->Surface()));
}

void CPaletteBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_palette->OnMouseDown(at.x(), at.y(), kiln::ButtonLeft);
    update();
    if (onPick) onPick(false);
}

void CPaletteBox::mouseMoveEvent(QMouseEvent* event) {
    // A move carries no button of its own, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    m_palette->OnMouseMove(at.x(), at.y(), kiln::ButtonLeft);
    update();
    if (onPick) onPick(false);
}

void CPaletteBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_palette->OnMouseUp(at.x(), at.y(), kiln::ButtonLeft);
    update();
    if (onPick) onPick(true);
}

TFormBgColor::TFormBgColor(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormBgColor"), QStringLiteral("背景色の指定"), parent),
      m_swatch(kSwatchSide, kSwatchSide) {
    m_palette.SetType(kiln::CColorPalette::kTypeBar);
    m_palette.OnResize(kPickerWidth, kPickerHeight);
    m_palette.Initialize();
    PaintBoxGrad = new CPaletteBox(&m_palette, kPickerWidth, kPickerHeight, this);
    PaintBox = new CBitmapBox("PaintBox", &m_swatch, kSwatchSide, kSwatchSide, this);
    PaintBox->setCursor(Qt::PointingHandCursor);
    LabelR = Named(new QLabel(this), "LabelR");
    LabelG = Named(new QLabel(this), "LabelG");
    LabelB = Named(new QLabel(this), "LabelB");
    auto* side = new QVBoxLayout;
    side->addWidget(Named(new QLabel(QStringLiteral("色"), this), "LabelColor"));
    side->addWidget(PaintBox);
    for (QLabel* label : {LabelR, LabelG, LabelB}) side->addWidget(label);
    side->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(PaintBoxGrad);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddButtonRow(layout);
    FixSize();
    // The page shows each colour once the button comes up: a drag would repaint it at every step.
    PaintBoxGrad->onPick = [this](bool released) {
        // Presses and drag steps stop here: the picker redraws itself, while m_colour, the swatch
        // and the labels keep the last released colour.
        if (!released) return;
        m_colour = m_palette.GetColor();
        // The chosen colour is made opaque whatever alpha the picker returns.
        m_colour.a = 255;
        UpdateColor();
        if (m_showColor) m_showColor(m_colour);
    };
    UpdateColor();
}

void TFormBgColor::InitColor(kiln::TBpp32 colour) {
    // Both are set together, so a Cancel without any pick reverts to the same colour. m_showColor
    // is not called, which leaves the page alone.
    m_revert = m_colour = colour;
    m_palette.OnSpoit(colour);
    m_palette.RefreshView(true);
    PaintBoxGrad->update();
    UpdateColor();
}

void TFormBgColor::RevertColor() {
    // The picker's cursors are not moved back here; the next InitColor does that.
    m_colour = m_revert;
    UpdateColor();
    if (m_showColor) m_showColor(m_revert);
}

void TFormBgColor::UpdateColor() {
    static constexpr kiln::TBpp32 kRed{0, 0, 255, 255};
    m_swatch.Fill(m_colour);
    // Two nested outlines make a frame two pixels thick: on the 32-pixel swatch the first runs
    // from 0 to 31, the second from 1 to 30. It is drawn after the fill, which would cover it.
    for (int inset = 0; inset < 2; ++inset) {
        const int last = kSwatchSide - 1 - inset;
        m_swatch.DrawXLine(inset, last, inset, kRed, 255);
        m_swatch.DrawXLine(inset, last, last, kRed, 255);
        m_swatch.DrawYLine(inset, inset, last, kRed, 255);
        m_swatch.DrawYLine(last, inset, last, kRed, 255);
    }
    LabelR->setText(QStringLiteral("R : %1").arg(m_colour.r));
    LabelG->setText(QStringLiteral("G : %1").arg(m_colour.g));
    LabelB->setText(QStringLiteral("B : %1").arg(m_colour.b));
    PaintBox->update();
}
