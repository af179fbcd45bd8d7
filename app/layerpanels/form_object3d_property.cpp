/*
 * Shows a modal dialog for one 3D object and carries its name, position and colour between the
 * widgets and m_form. Exchange fills the widgets, runs the dialog and then has m_form accept or
 * cancel; m_object points to the object only during that time. Mouse events go to m_picker, from
 * which TakeColour passes the colour through m_form to the object, and ShowChannels then renews
 * the labels. The swatch and the picker are not widgets but images drawn in paintEvent.
 */
#include "app/layerpanels/form_object3d_property.h"

#include "app/widgets/named.h"
#include "core/control/manga_system.h"
#include "platform/image_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Places of the swatch and the picker in the dialog.
const QRect kSwatch(12, 96, 32, 32);
// The constructor sizes the picker from this rectangle, and the mouse handlers subtract its
// corner, so drawing and hit testing stay in step.
const QRect kPicker(64, 76, 152, 128);

// Gives squares of three pixels in alternating shades. At (4, 2) the sum is 1 + 0, which is odd
// and grey; at (4, 4) it is 1 + 1, which is even and white.
kiln::TBpp32 Checker(int x, int y) {
    return ((x / 3) + (y / 3)) % 2 ? kiln::Bpp32(0xFFE0E0E0) : kiln::Bpp32(0xFFFFFFFF);
}

} // namespace

TFormObject3DProperty::TFormObject3DProperty(const kiln::CMangaSystem& system, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObject3DProperty"), QStringLiteral("オブジェクトのプロパティ"),
                   parent),
      m_system(system) {
    setFixedSize(245, 242);
    BitBtnOk->setGeometry(28, 211, 93, 25);
    BitBtnCancel->setGeometry(123, 211, 93, 25);
    Placed(new QLabel(QStringLiteral("名前"), this), "LabelName", QRect(12, 12, 50, 16));
    EditName = Placed(new QLineEdit(this), "EditName", QRect(64, 8, 153, 21));
    Placed(new QLabel(QStringLiteral("位置/XYZ"), this), "LabelPos", QRect(12, 44, 50, 16));
    EditBoxX = Placed(new QLineEdit(this), "EditBoxX", QRect(64, 40, 49, 21));
    EditBoxY = Placed(new QLineEdit(this), "EditBoxY", QRect(116, 40, 49, 21));
    EditBoxZ = Placed(new QLineEdit(this), "EditBoxZ", QRect(168, 40, 49, 21));
    Placed(new QLabel(QStringLiteral("cm"), this), "LabelCmBox", QRect(224, 44, 20, 16));
    LabelColor = Placed(new QLabel(QStringLiteral("カラー"), this), "LabelColor", QRect(12, 76, 50, 16));
    LabelR = Placed(new QLabel(this), "LabelR", QRect(14, 136, 48, 16));
    LabelG = Placed(new QLabel(this), "LabelG", QRect(14, 152, 48, 16));
    LabelB = Placed(new QLabel(this), "LabelB", QRect(14, 168, 48, 16));
    // The textEdited signal comes from typing only, so the setText in Exchange does not trigger
    // the name check.
    connect(EditName, &QLineEdit::textEdited, this, [this](const QString&) {
        m_form.NameKeyUp(EditName->text().toStdWString());
        BitBtnOk->setEnabled(m_form.okEnabled);
    });
    m_picker.Initialize();
    m_picker.OnResize(kPicker.width(), kPicker.height());
}

void TFormObject3DProperty::Exchange(kiln::CObject3D& object, kiln::TBpp32& newColor,
                                     std::function<void()> redraw) {
    // The object is borrowed, not owned, and must live until exec returns.
    m_object = &object;
    m_redraw = std::move(redraw);
    // Open must come first, since the widgets below are filled from m_form.
    m_form.Open(object);
    EditName->setText(QString::fromStdWString(m_form.name));
    QLineEdit* pos[3] = {EditBoxX, EditBoxY, EditBoxZ};
    for (int i = 0; i < 3; ++i) {
        pos[i]->setText(QString::fromStdWString(m_form.pos[i]));
        pos[i]->setEnabled(m_form.posEnabled);
    }
    LabelColor->setEnabled(m_form.colorEnabled);
    m_picker.OnSpoit(object.color);
    // The name check may have switched this button off during an earlier use of the same dialog.
    BitBtnOk->setEnabled(true);
    BitBtnCancel->setEnabled(true);
    ShowChannels();
    // While this call blocks, picked colours already go to the object through TakeColour. That is
    // why the refusal branch hands the object to Cancel as well.
    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        m_form.name = EditName->text().toStdWString();
        for (int i = 0; i < 3; ++i) m_form.pos[i] = pos[i]->text().toStdWString();
        m_form.Accept(object, newColor);
    } else {
        m_form.Cancel(object);
    }
    // From here on TakeColour does nothing.
    m_object = nullptr;
}

void TFormObject3DProperty::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    EditName->setFocus();
    EditName->selectAll();
}

void TFormObject3DProperty::ShowChannels() {
    QLabel* labels[3] = {LabelR, LabelG, LabelB};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setText(QString::fromStdWString(m_form.ChannelText(i)));
        labels[i]->setEnabled(m_form.colorEnabled);
    }
    update();
}

void TFormObject3DProperty::TakeColour() {
    // There is nothing to change outside Exchange or when the object has no colour to choose.
    if (!m_object || !m_form.colorEnabled) return;
    m_form.Pick(m_picker.GetColor(), *m_object);
    ShowChannels();
}

void TFormObject3DProperty::mousePressEvent(QMouseEvent* event) {
    // The picker works in its own coordinates: a press at (74, 86) in the dialog reaches it as
    // (10, 10). Presses outside the rectangle are passed on too, with values below zero or beyond
    // its size.
    const QPoint p = event->position().toPoint() - kPicker.topLeft();
    m_picker.OnMouseDown(p.x(), p.y(), kiln::ButtonLeft);
    TakeColour();
    update();
}

void TFormObject3DProperty::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint() - kPicker.topLeft();
    m_picker.OnMouseMove(p.x(), p.y(), kiln::ButtonLeft);
    // Movement changes the colour only during a drag that began in the field or on the hue.
    if (m_picker.DraggingField() || m_picker.DraggingHue()) TakeColour();
    update();
}

void TFormObject3DProperty::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint() - kPicker.topLeft();
    m_picker.OnMouseUp(p.x(), p.y(), kiln::ButtonLeft);
    TakeColour();
    update();
    // The editor shows the new colour once the button is let go.
    if (m_redraw) m_redraw();
}

void TFormObject3DProperty::paintEvent(QPaintEvent* event) {
    CFixedDialog::paintEvent(event);
    QPainter painter(this);
    kiln::CImage32 swatch(kSwatch.width(), kSwatch.height());
    if (m_form.colorEnabled) {
        swatch.Fill(m_form.chosen);
        // Draws two nested red rings, which make a frame two pixels wide. On the 32 pixel swatch
        // the first runs from 0 to 31 and the second from 1 to 30.
        for (int inset = 0; inset < 2; ++inset) {
            const int r = swatch.width - 1 - inset, b = swatch.height - 1 - inset;
            swatch.DrawXLine(inset, r, inset, kiln::Bpp32(0xFFFF0000), 255);
            swatch.DrawXLine(inset, r, b, kiln::Bpp32(0xFFFF0000), 255);
            swatch.DrawYLine(inset, inset, b, kiln::Bpp32(0xFFFF0000), 255);
            swatch.DrawYLine(r, inset, b, kiln::Bpp32(0xFFFF0000), 255);
        }
    } else {
        for (int y = 0; y < swatch.height; ++y)
            for (int x = 0; x < swatch.width; ++x) *swatch.PixelAddressNC(x, y) = Checker(x, y);
    }
    painter.drawImage(kSwatch.topLeft(), kiln::OpaqueImage(swatch));
    // The view is brought up to date before its surface is fetched, so the last mouse action is
    // included.
    m_picker.UpdateView(m_system.FormColor());
    kiln::CImage32 picker = m_picker.Surface();
    if (!m_form.colorEnabled) {
        // No colour can be chosen for this object: the picker shows the checker instead.
        for (int y = 0; y < picker.height; ++y)
            for (int x = 0; x < picker.width; ++x) *picker.PixelAddressNC(x, y) = Checker(x, y);
    }
    painter.drawImage(kPicker.topLeft(), kiln::OpaqueImage(picker));
}
