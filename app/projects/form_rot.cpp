/*
 * Asks for a rotation angle while a preview turns with it. Typing, dragging and the two ticks all
 * change m_model; UpdateView then has the model draw into m_surface and schedules a repaint, in
 * which the paint box shows that surface. The paint box knows nothing of angles and only passes
 * pointer positions on through onMouseMove. Ask restarts the model for each picture and takes the
 * angle from it on OK.
 */
#include "app/projects/form_rot.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>

CRotatePaintBox::CRotatePaintBox(kiln::CImageViewWin32* surface, QWidget* parent)
    : QWidget(parent), m_surface(surface) {
    setObjectName(QStringLiteral("PaintBox"));
    setFixedSize(kiln::kRotatePreviewSide, kiln::kRotatePreviewSide);
    setCursor(Qt::PointingHandCursor);
    // Moves without a button too: a drag turns from where the pointer last was.
    setMouseTracking(true);
}

void CRotatePaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_surface->DisplayDC(&painter, 0, 0);
}

void CRotatePaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The callback is empty until the form sets it, and calling an empty std::function would
    // throw.
    if (onMouseMove) onMouseMove(at.x(), at.y(), event->buttons() & Qt::LeftButton);
}

// PaintBox is given the address of m_surface before that member is built. This works because its
// constructor only stores the pointer, which is first used when painting.
TFormRot::TFormRot(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormRot"), QStringLiteral("指定角回転"), parent),
      LabelRot(Named(new QLabel(QStringLiteral("角度"), this), "LabelRot")),
      EditDeg(Named(new QLineEdit(QStringLiteral("0"), this), "EditDeg")),
      LabelDeg(Named(new QLabel(QStringLiteral("度"), this), "LabelDeg")),
      CheckBoxClock(Named(new QCheckBox(QStringLiteral("時計回り"), this), "CheckBoxClock")),
      CheckBoxAA(Named(new QCheckBox(QStringLiteral("フィルタリング"), this), "CheckBoxAA")),
      PaintBox(new CRotatePaintBox(&m_surface, this)),
      m_surface(kiln::kRotatePreviewSide, kiln::kRotatePreviewSide) {
    EditDeg->setAttribute(Qt::WA_InputMethodEnabled, false);
    CheckBoxClock->setChecked(m_model.Clockwise());
    CheckBoxAA->setChecked(m_model.filtering);
    auto* angle = new QHBoxLayout;
    angle->addWidget(LabelRot);
    angle->addWidget(EditDeg);
    angle->addWidget(LabelDeg);
    angle->addWidget(CheckBoxClock);
    angle->addWidget(CheckBoxAA);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(angle);
    layout->addWidget(PaintBox, 1, Qt::AlignCenter);
    AddButtonRow(layout);

    // textEdited fires for the user's typing but not for setText, so the angle written during a
    // drag or at the start of Ask doesn't come back through here.
    connect(EditDeg, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.EditDegKeyUp(text.toStdWString());
        UpdateView();
    });
    connect(CheckBoxClock, &QCheckBox::toggled, this, [this](bool on) {
        m_model.SetClockwise(on);
        UpdateView();
    });
    connect(CheckBoxAA, &QCheckBox::toggled, this, [this](bool on) {
        m_model.filtering = on;
        UpdateView();
    });
    PaintBox->onMouseMove = [this](int x, int y, bool held) {
        m_model.MouseMove(x, y, held);
        if (!held) return;
        EditDeg->setText(QString::fromStdWString(m_model.DegText()));
        UpdateView();
    };
}

std::optional<TRotateAnswer> TFormRot::Ask(const kiln::CImage32& picture) {
    m_model.Start(picture);
    EditDeg->setText(QStringLiteral("0"));
    UpdateView();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return TRotateAnswer{m_model.Angle(), CheckBoxAA->isChecked()};
}

void TFormRot::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    EditDeg->setFocus();
    EditDeg->selectAll();
}

// The drawing has to come first, as paintEvent shows whatever the surface holds.
void TFormRot::UpdateView() {
    m_model.DrawPreview(&m_surface);
    PaintBox->update();
}
