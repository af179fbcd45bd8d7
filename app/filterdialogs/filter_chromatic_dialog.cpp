/*
 * Shifts colour channels apart by the distances set on two sliders, and delays the preview until
 * the sliders rest. A slider move only tells m_debounce the time; TimerUpdate then polls,
 * refreshes the captions and calls UpdateChild once the debounce agrees. The debounce works on one
 * integer, so both shifts are packed into it by PositionOf and unpacked again in showEvent. The
 * timer runs only between showEvent and hideEvent. Run reads its pixels from an unfiltered source
 * where one of matching size exists.
 */
#include "app/filterdialogs/filter_chromatic_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/chromatic_aberration.h"
#include "core/image/memory_warning.h"
#include "core/image/mipmap_size.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The number of stops on one axis: -64 to 64 gives 129.
constexpr int kSpan = 2 * TFormFilterChromaticAbe::kShiftMax + 1;

// Moves both shifts to 0..128 and packs them as two digits in base kSpan, so that no two pairs
// share a number. The starting shifts 5 and 0 give 69 * 129 + 64 = 8965. showEvent relies on this
// exact layout to undo it.
int PositionOf(int x, int y) {
    return (x + TFormFilterChromaticAbe::kShiftMax) * kSpan + (y + TFormFilterChromaticAbe::kShiftMax);
}

QSlider* ShiftSlider(QWidget* parent, const char* name, int start) {
    auto* slider = Named(new QSlider(Qt::Horizontal, parent), name);
    slider->setRange(-TFormFilterChromaticAbe::kShiftMax, TFormFilterChromaticAbe::kShiftMax);
    slider->setTickInterval(20);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setMinimumWidth(260);
    slider->setValue(start);
    return slider;
}

} // namespace

TFormFilterChromaticAbe::TFormFilterChromaticAbe(kiln::CDocument& document, kiln::CStatusSink& status,
                                                 QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterChromaticAbe"), QStringLiteral("色収差"), parent),
      CLastMadeForm(m_target), LabelX(Named(new QLabel(QStringLiteral("X"), this), "LabelX")),
      TrackBarValueX(ShiftSlider(this, "TrackBarValueX", 5)),
      LabelPixelX(Named(new QLabel(this), "LabelPixelX")),
      LabelY(Named(new QLabel(QStringLiteral("Y"), this), "LabelY")),
      TrackBarValueY(ShiftSlider(this, "TrackBarValueY", 0)),
      LabelPixelY(Named(new QLabel(this), "LabelPixelY")),
      TimerUpdate(Named(new QTimer(this), "TimerUpdate")), m_target(document, status), m_clock(kiln::NTick) {
    // The polling step, much shorter than kQuietMs: captions lag a drag by about a tenth of a
    // second, and a preview may come that much after the quiet time has passed.
    TimerUpdate->setInterval(100);
    auto* grid = new QGridLayout;
    grid->addWidget(LabelX, 0, 0);
    grid->addWidget(TrackBarValueX, 0, 1);
    grid->addWidget(LabelPixelX, 0, 2);
    grid->addWidget(LabelY, 1, 0);
    grid->addWidget(TrackBarValueY, 1, 1);
    grid->addWidget(LabelPixelY, 1, 2);
    LabelPixelX->setMinimumWidth(60);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout);
    // Gives the debounce the starting shifts, since the first showEvent sets the sliders from
    // LastPreviewed.
    m_debounce.Reset(Position());
    UpdateCaption();
    FixSize();
    connect(TrackBarValueX, &QSlider::valueChanged, this, &TFormFilterChromaticAbe::TrackBarValueChange);
    connect(TrackBarValueY, &QSlider::valueChanged, this, &TFormFilterChromaticAbe::TrackBarValueChange);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormFilterChromaticAbe::TimerUpdateTimer);
}

int TFormFilterChromaticAbe::ValueX() const {
    return TrackBarValueX->value();
}

int TFormFilterChromaticAbe::ValueY() const {
    return TrackBarValueY->value();
}

int TFormFilterChromaticAbe::Position() const {
    return PositionOf(ValueX(), ValueY());
}

void TFormFilterChromaticAbe::UpdateChild() {
    kiln::FilterPreview(m_target, *this, true);
}

void TFormFilterChromaticAbe::UpdateCaption() {
    LabelPixelX->setText(QString::number(ValueX()) + QStringLiteral(" px"));
    LabelPixelY->setText(QString::number(ValueY()) + QStringLiteral(" px"));
}

bool TFormFilterChromaticAbe::ShowModal() {
    return exec() == QDialog::Accepted;
}

// Depends on the sliders at the moment of the call, not just on the layer type, so the answer for
// one layer can change while the form is open.
bool TFormFilterChromaticAbe::Supports(kiln::TLayerType type) const {
    return type == kiln::Layer32bpp && (ValueX() != 0 || ValueY() != 0);
}

void TFormFilterChromaticAbe::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) {
    kiln::CMangaEngine& page = m_target.Document().Page();
    kiln::CMangaLayer* layer = page.ActiveLayer();
    // Without an active layer there is no source to read, and the image stays as it is.
    if (!layer) return;
    // Turns the scale into a mipmap level: 1 gives 0, one half gives 1 and a quarter gives 2.
    // Rounding absorbs small errors of the logarithm, and the clamp keeps the level within the
    // mipmaps that exist.
    const int level = std::clamp(int(std::lround(-std::log2(scale))), 0, kiln::kMipmapLevels);
    const kiln::CImageTile32* source = level == 0 ? &page.copy32 : layer->Img32Level(level);
    // A copy out of step with the layer is never read: the filter then copies the image itself.
    if (!source || source->Width() != image.Width() || source->Height() != image.Height()) source = &image;
    // The shifts shrink with the image, so a preview shows the same relative offset. At one half,
    // 5 becomes 2 and -5 becomes -2, as the conversion cuts toward zero.
    if (!kiln::FilterChromaticAberration(info, image, *source, ScaledShift(ValueX(), scale),
                                         ScaledShift(ValueY(), scale)))
        kiln::ShowMemoryWarning(image.Width(), image.Height());
}

// Does no drawing, so a drag stays fluid; captions and preview wait for the timer.
void TFormFilterChromaticAbe::TrackBarValueChange() {
    m_debounce.Moved(m_clock());
}

void TFormFilterChromaticAbe::TimerUpdateTimer() {
    if (!isVisible()) return;
    UpdateCaption();
    // The captions follow at every tick, but the filter runs only when Tick reports that the
    // position is due.
    if (m_debounce.Tick(m_clock(), Position(), true)) UpdateChild();
}

void TFormFilterChromaticAbe::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // Back at the shifts last previewed, and previewed at once.
    const int previewed = m_debounce.LastPreviewed();
    // Undoes PositionOf: 8965 / 129 is 69, which gives X = 5, and the remainder 64 gives Y = 0.
    // Shifts that were set but never previewed before the form closed are dropped here.
    TrackBarValueX->setValue(previewed / kSpan - kShiftMax);
    TrackBarValueY->setValue(previewed % kSpan - kShiftMax);
    UpdateCaption();
    TimerUpdate->start();
    // Previews directly instead of waiting for the debounce, so the canvas matches the restored
    // sliders as soon as the form appears.
    UpdateChild();
}

// Ends the polling while the form is hidden; the next showEvent starts it again.
void TFormFilterChromaticAbe::hideEvent(QHideEvent* event) {
    TimerUpdate->stop();
    CFixedDialog::hideEvent(event);
}

namespace kiln {

// Nothing is reset between uses: showEvent restores the sliders from the debounce.
void FilterChromaticAbeExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    FilterExecute({document, status}, TFormFilterChromaticAbe::Form(document, status, owner));
}

} // namespace kiln
