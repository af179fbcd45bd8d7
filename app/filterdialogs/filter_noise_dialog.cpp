/*
 * Joins the noise controls to a preview picture and to the filter run. Initialize seeds the noise
 * and places the preview, and showing the form draws it for the first time. After that each change
 * of strength or mode, and each pointer release, renders with noise, while a drag renders without.
 * Run reads the same controls, so the strength and mode last previewed are the ones applied.
 */
#include "app/filterdialogs/filter_noise_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/noise.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

namespace {} // namespace

// Tracking brings moves with no button held, which keep the preview's last pointer position
// current. Without it the first move of a drag would be measured from where the previous drag
// ended, and the picture would jump.
TNoisePaintBox::TNoisePaintBox(const kiln::CNoisePreview& preview, QWidget* parent)
    : QWidget(parent), m_preview(preview) {
    setFixedSize(kiln::CNoisePreview::kSide, kiln::CNoisePreview::kSide);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void TNoisePaintBox::paintEvent(QPaintEvent*) {
    const kiln::CImage32& image = m_preview.Image();
    // This QImage wraps the preview's own pixels without copying them, so it must not outlive this
    // call. The row stride is passed because rows may be longer than width times four bytes.
    const QImage picture(reinterpret_cast<const uchar*>(image.PixelAddressNC(0, 0)), image.width,
                         image.height, qsizetype(image.bytesPerLine), QImage::Format_ARGB32);
    QPainter(this).drawImage(0, 0, picture);
}

void TNoisePaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(at.x(), at.y(), event->buttons() & Qt::LeftButton);
}

void TNoisePaintBox::mouseReleaseEvent(QMouseEvent*) {
    emit MouseUp();
}

// PaintBox is created before m_preview, which is declared last. That works because the box's
// constructor only binds the reference; it must not read the preview there.
TFormFilterNoise::TFormFilterNoise(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterNoise"), QStringLiteral("ノイズ"), parent),
      CLastMadeForm(m_target), PaintBox(Named(new TNoisePaintBox(m_preview, this), "PaintBox")),
      LabelStrength(Named(new QLabel(QStringLiteral("強さ"), this), "LabelStrength")),
      TrackBar(Named(new QSlider(Qt::Horizontal, this), "TrackBar")),
      LabelValue(Named(new QLabel(QStringLiteral("32"), this), "LabelValue")),
      ComboBox(Named(new QComboBox(this), "ComboBox")), m_target(document, status) {
    TrackBar->setRange(1, 512);
    // The start values are set before the signals are connected, so no rendering runs while the
    // form is still being built. The text of LabelValue therefore has to match by hand.
    TrackBar->setValue(32);
    TrackBar->setTickInterval(16);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setMinimumWidth(200);
    ComboBox->addItem(QStringLiteral("RGB"));
    ComboBox->addItem(QStringLiteral("Grayscale"));
    ComboBox->setCurrentIndex(0);

    auto* strength = new QHBoxLayout;
    strength->addWidget(LabelStrength);
    strength->addWidget(LabelValue);
    auto* controls = new QVBoxLayout;
    controls->addLayout(strength);
    controls->addWidget(TrackBar);
    controls->addWidget(ComboBox);
    controls->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(PaintBox);
    row->addLayout(controls, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddButtonRow(layout);
    FixSize();

    connect(TrackBar, &QSlider::valueChanged, this, &TFormFilterNoise::TrackBarChange);
    connect(ComboBox, &QComboBox::currentIndexChanged, this, [this] { UpdateView(true); });
    connect(PaintBox, &TNoisePaintBox::MouseMove, this, &TFormFilterNoise::PaintBoxMouseMove);
    // A drag leaves the picture without noise, so the release draws it again with noise.
    connect(PaintBox, &TNoisePaintBox::MouseUp, this, [this] { UpdateView(true); });
}

double TFormFilterNoise::Amount() const {
    return TrackBar->value();
}

void TFormFilterNoise::Initialize() {
    const kiln::CMangaEngine& page = m_target.Document().Page();
    const kiln::CMangaLayer* layer = page.ActiveLayer();
    kiln::NoiseSeed(kiln::NTick());
    // Only the 32-bit Run passes the mode on, so the list is of no use to other layers or when
    // there is none.
    ComboBox->setEnabled(layer && layer->type == kiln::Layer32bpp);
    m_preview.Centre(layer, page.ActiveSelect());
}

// The combo box index is the mode itself: 0 for the first entry, 1 for the second. Reordering the
// entries would change the noise that is applied.
void TFormFilterNoise::UpdateView(bool withNoise) {
    m_preview.Render(m_target.Document().Page().ActiveLayer(), withNoise, Amount(), ComboBox->currentIndex());
    PaintBox->update();
}

bool TFormFilterNoise::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The scale is ignored in all three overloads, so the strength is used exactly as the slider gives
// it.
void TFormFilterNoise::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    kiln::Noise(&info, &image, Amount(), ComboBox->currentIndex());
}

void TFormFilterNoise::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double) {
    kiln::Noise(&info, &image, Amount());
}

void TFormFilterNoise::Run(const kiln::CFilterInfo& info, kiln::CImageTile1& image, double) {
    kiln::Noise(&info, &image, Amount());
}

void TFormFilterNoise::TrackBarChange() {
    LabelValue->setText(QString::number(TrackBar->value()));
    UpdateView(true);
}

void TFormFilterNoise::PaintBoxMouseMove(int x, int y, bool leftHeld) {
    // Dragging shows the layer without noise, which keeps it quick.
    if (m_preview.MouseMove(x, y, leftHeld)) UpdateView(false);
}

// Rendering here means a form that is shown again never displays the picture of its previous
// showing.
void TFormFilterNoise::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
    UpdateView(true);
}

namespace kiln {

void FilterNoiseExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    // Form may hand back a form made earlier, so Initialize has to run at every opening, and
    // before the dialog shows, because the first rendering uses its seed and offsets.
    TFormFilterNoise& form = TFormFilterNoise::Form(document, status, owner);
    form.Initialize();
    // The canvas shows the layer unfiltered meanwhile: the dialog previews on its own.
    FilterExecute({document, status}, form);
}

} // namespace kiln
