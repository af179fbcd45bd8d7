/*
 * Shows a scrolled list of gradient presets and lets a press choose one. The view m_view holds the
 * pick and renders the rows into its own surface. UpdateView has it redraw them, and paintEvent
 * copies that surface to the window. A press goes through Pick, which updates the view first, then
 * runs OnPick, then sets the caption, so a listener that asks Maker() sees the new preset.
 */
#include "app/projects/form_grad_edit.h"

#include "app/projects/grad_map_presets.h"
#include "app/widgets/dialog_placement.h"
#include "platform/image_view.h"
#include "platform/scroll_bar_adapter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

TFormGradEdit::TFormGradEdit(const kiln::CMangaControl& control, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ScrollBar(new QScrollBar(Qt::Vertical, this)), m_control(control), m_presets(kiln::GradMapPresets()) {
    setObjectName(QStringLiteral("FormGradEdit"));
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    ScrollBar->setFixedWidth(kScrollBarWidth);
    ScrollBar->setEnabled(false);
    ScrollBar->setFocusPolicy(Qt::NoFocus);
    m_bar = std::make_unique<kiln::CScrollBarAdapter>(ScrollBar);
    // The view is given the addresses of m_presets and m_bar. Both are declared before m_view, so
    // they are destroyed after it.
    m_view.Init(&m_presets, m_bar.get());
    connect(ScrollBar, &QScrollBar::valueChanged, this, &TFormGradEdit::UpdateView);
    setFixedSize(kScrollBarWidth + kiln::CMangaGradView::kRowWidth, kClientHeight);
    // Qt holds back resize events while a window is hidden, so the view gets its size here.
    FitToClient();
    UpdateTitle();
}

TFormGradEdit::~TFormGradEdit() = default;

void TFormGradEdit::UpdateTitle() {
    setWindowTitle(QString::fromStdWString(Maker()->GetName()));
}

void TFormGradEdit::UpdateView() {
    m_view.UpdateView(this, m_control);
}

// Both arguments are ignored: the whole window is repainted from the view's surface.
void TFormGradEdit::Present(const kiln::TWindowPixels&, const kiln::NRECT&) {
    update();
}

void TFormGradEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, kiln::OpaqueImage(m_view.Surface()));
}

void TFormGradEdit::mousePressEvent(QMouseEvent* event) {
    Pick(event->position().toPoint());
}

void TFormGradEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // The double click's second press picks like any press, then the window closes on it.
    Pick(event->position().toPoint());
    // The pick has already reached OnPick, so closing the window any other way does not undo it.
    accept();
}

void TFormGradEdit::Pick(QPoint at) {
    m_view.OnMouseDown(at.x(), at.y());
    UpdateView();
    if (OnPick) OnPick();
    UpdateTitle();
}

void TFormGradEdit::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FitToClient();
}

void TFormGradEdit::FitToClient() {
    m_view.OnResize(width(), height());
    ScrollBar->setGeometry(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
}

void TFormGradEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    kiln::CentreOnScreen(this);
    // The colours may have changed since the last time the rows were drawn.
    UpdateView();
}
