/*
 * Joins the tone-curve model to its Qt controls and to the filter run. The box turns mouse events
 * into callbacks, which pass them to the model and repaint; a release also asks for a canvas
 * preview. FilterTonecurveExecute fetches the kept form, resets it for the active layer and then
 * starts the run, in which Run reads the curves straight from the model.
 */
#include "app/filterdialogs/filter_tonecurve_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/widgets/image_paint_box.h"
#include "app/widgets/named.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/table_filters.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include <functional>

namespace {

// The editor's box: the picture the model draws, and the mouse with the button that acts, left
// as the left button and any other as the right one.
class CToneCurveBox : public CImagePaintBox {
public:
    CToneCurveBox(QWidget* parent, const kiln::CImage32& surface)
        : CImagePaintBox(parent, "PaintBoxView", surface) {
        setFixedSize(surface.width, surface.height);
        // Qt sends moves without a held button only when tracking is on; the cursor shape over the
        // curve depends on them.
        setMouseTracking(true);
    }

    // Set by the form after the box is made; the handlers skip a callback that is still empty.
    std::function<void(int x, int y, kiln::TButtonType button)> down, up;
    std::function<void(int x, int y, bool leftHeld)> move;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (down) down(at.x(), at.y(), Button(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        // A move event has no button of its own, so the held state comes from buttons(), while
        // press and release ask for the button that changed.
        if (move) move(at.x(), at.y(), event->buttons() & Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (up) up(at.x(), at.y(), Button(event));
    }

private:
    static kiln::TButtonType Button(const QMouseEvent* event) {
        return event->button() == Qt::LeftButton ? kiln::ButtonLeft : kiln::ButtonRight;
    }
};

} // namespace

TFormFilterTonecurve::TFormFilterTonecurve(kiln::CDocument& document, kiln::CStatusSink& status,
                                           QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterTonecurve"), QStringLiteral("トーンカーブ"), parent),
      CLastMadeForm(m_target),
      LabelEdit(Named(new QLabel(QStringLiteral("編集チャンネル"), this), "LabelEdit")),
      ComboBoxCh(Named(new QComboBox(this), "ComboBoxCh")),
      PaintBoxView(new CToneCurveBox(this, m_model.Surface())),
      StatusBar(Named(new QStatusBar(this), "StatusBar")), m_target(document, status) {
    // The order is the model's curve numbering: an item's index goes unchanged to SelectChannel,
    // so "B" selects curve 3.
    for (const char* item : {"RGB", "R", "G", "B"}) ComboBoxCh->addItem(QString::fromLatin1(item));
    ComboBoxCh->setCurrentIndex(0);
    StatusBar->setSizeGripEnabled(false);

    auto* channel = new QHBoxLayout;
    channel->addWidget(LabelEdit);
    channel->addWidget(ComboBoxCh, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(channel);
    layout->addWidget(PaintBoxView);
    AddButtonRow(layout);
    layout->addWidget(StatusBar);
    FixSize();

    // The member is declared as a plain QWidget, so the callbacks are reached through the type it
    // was made with.
    auto* box = static_cast<CToneCurveBox*>(PaintBoxView);
    box->down = [this](int x, int y, kiln::TButtonType button) {
        m_model.Down(x, y, button);
        PaintBoxView->update();
    };
    // Runs for hovering as well as dragging. The model moves first, so the cursor is chosen for
    // the curve as it now lies.
    box->move = [this](int x, int y, bool leftHeld) {
        m_model.Move(x, y, leftHeld);
        ShowCursorAt(x, y);
        if (!StatusBar->currentMessage().isEmpty()) StatusBar->clearMessage();
        PaintBoxView->update();
    };
    box->up = [this](int x, int y, kiln::TButtonType button) {
        m_model.Up(x, y, button);
        PaintBoxView->update();
        // After Up, when an edited master has already been copied into the channels; earlier, a
        // colour preview would miss the last change.
        UpdateChild();
    };
    // A channel choice only changes the curve edited; the preview waits for an edit.
    connect(ComboBoxCh, &QComboBox::activated, this, [this](int index) {
        // The activated signal comes from the user's choice alone, so setting the index in code
        // does not come through here.
        m_model.SelectChannel(index);
        PaintBoxView->update();
    });
}

// The combo box is set separately from the model, because setCurrentIndex does not emit activated;
// both must return to channel 0 together or the list would name a different curve from the one
// edited.
void TFormFilterTonecurve::Open(bool colourLayer) {
    m_model.Open(colourLayer);
    ComboBoxCh->setCurrentIndex(0);
    ComboBoxCh->setEnabled(colourLayer);
    LabelEdit->setEnabled(colourLayer);
    PaintBoxView->update();
}

void TFormFilterTonecurve::ShowCursorAt(int x, int y) {
    switch (m_model.CursorAt(x, y)) {
    case kiln::ToneCursorSizeAll:
        PaintBoxView->setCursor(Qt::SizeAllCursor);
        break;
    case kiln::ToneCursorCross:
        PaintBoxView->setCursor(Qt::CrossCursor);
        break;
    default:
        // Away from the curve the box goes back to the cursor it inherits.
        PaintBoxView->unsetCursor();
    }
}

// There is no preview check box here, so the preview is asked for as switched on.
void TFormFilterTonecurve::UpdateChild() {
    kiln::FilterPreview(m_target, *this, true);
}

bool TFormFilterTonecurve::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The scale is left unnamed: a curve maps pixel values and has no length to shrink for a reduced
// image.
void TFormFilterTonecurve::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    kiln::FilterCurve(&info, &image, m_model.ChannelCurve(1), m_model.ChannelCurve(2),
                      m_model.ChannelCurve(3));
}

void TFormFilterTonecurve::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double) {
    kiln::FilterCurve(&info, &image, m_model.MasterCurve());
}

namespace kiln {

void FilterTonecurveExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    TFormFilterTonecurve& form = TFormFilterTonecurve::Form(document, status, owner);
    const CMangaLayer* layer = document.Page().ActiveLayer();
    // Before the run, since the kept form still holds the curves of its previous use. No active
    // layer counts as not being a colour layer, which disables the channel choice.
    form.Open(layer && layer->type == Layer32bpp);
    FilterExecute({document, status}, form);
}

} // namespace kiln
