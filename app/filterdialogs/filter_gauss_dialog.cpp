/*
 * Connects the radius slider to the shared filter frame. A slider move only notes the time in
 * m_debounce; the 100 ms timer refreshes the label and starts the preview once the slider has
 * rested. The preview comes back through Run with the reusable work images, while OK goes through
 * Prepare, which builds its own blur and returns the step that places it. All of them take the
 * radius from Value(), so the slider is the one place where it is kept.
 */
#include "app/filterdialogs/filter_gauss_dialog.h"

#include "app/document/status_sink.h"
#include "app/filterdialogs/radius_text.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/filters/gauss_blur.h"
#include "core/image/memory_warning.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include <memory>

TFormFilterGauss::TFormFilterGauss(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterGauss"), QStringLiteral("ガウスぼかし"), parent),
      CLastMadeForm(m_target), LabelRadius(Named(new QLabel(QStringLiteral("半径"), this), "LabelRadius")),
      TrackBarRadius(Named(new QSlider(Qt::Horizontal, this), "TrackBarRadius")),
      LabelPixel(Named(new QLabel(this), "LabelPixel")),
      CheckBoxPreview(Named(new QCheckBox(QStringLiteral("プレビュー"), this), "CheckBoxPreview")),
      TimerUpdate(Named(new QTimer(this), "TimerUpdate")), m_target(document, status), m_clock(kiln::NTick) {
    TrackBarRadius->setRange(0, kTrackMax);
    TrackBarRadius->setTickInterval(20);
    TrackBarRadius->setTickPosition(QSlider::TicksBelow);
    TrackBarRadius->setMinimumWidth(240);
    CheckBoxPreview->setChecked(true);
    TimerUpdate->setInterval(100);

    auto* radius = new QHBoxLayout;
    radius->addWidget(LabelRadius);
    radius->addWidget(TrackBarRadius, 1);
    radius->addWidget(LabelPixel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radius);
    layout->addWidget(CheckBoxPreview);
    AddButtonRow(layout);
    FixSize();

    // FormCreate: the bent scale, fine below 10 pixels, and the start at about one pixel.
    m_mapper.Add(0, 0.5);
    // The first number is a share of the track, the second the radius there. Of the 200 steps,
    // position 80 stands for 10 pixels, 120 for 50 and 170 for 100, so the first 80 steps cover
    // 9.5 pixels and the last 30 cover 200.
    m_mapper.Add(0.4, 10);
    m_mapper.Add(0.6, 50);
    m_mapper.Add(0.85, 100);
    m_mapper.Add(1.0, 300);
    const int start = int(m_mapper.GetPos(1.0, kTrackMax));
    // Gives the debounce the same start as the slider, since showEvent puts the slider where the
    // debounce says.
    m_debounce.Reset(start);
    TrackBarRadius->setValue(start);
    LabelPixel->setText(QString::fromStdWString(kiln::RadiusText(Value())));

    // Connected only after the slider has its start value, so placing it does not count as a move.
    connect(TrackBarRadius, &QSlider::valueChanged, this, &TFormFilterGauss::TrackBarRadiusChange);
    connect(CheckBoxPreview, &QCheckBox::clicked, this, &TFormFilterGauss::CheckBoxPreviewClick);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormFilterGauss::TimerUpdateTimer);
}

double TFormFilterGauss::Value() const {
    return m_mapper.GetValue(TrackBarRadius->value(), kTrackMax);
}

void TFormFilterGauss::UpdateChild() {
    // Also called with the box unchecked: the frame then restores the unfiltered picture.
    kiln::FilterPreview(m_target, *this, CheckBoxPreview->isChecked());
}

bool TFormFilterGauss::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The preview: lines over the worker pool, the same bytes as one thread, sooner.
void TFormFilterGauss::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) {
    // The radius shrinks with the preview image: 50 pixels at scale 0.5 blur with 25.
    kiln::GaussBlurBoxMT(&info, &image, Value() * scale, m_work32);
}

void TFormFilterGauss::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) {
    kiln::GaussBlurBoxMT(&info, &image, Value() * scale, m_work8);
}

namespace {

// The blur of the layer aside; its write places it. Short of memory the artist is told, since
// nothing changes; a blur stopped from the progress window just leaves the layer as it was.
template <class Tile>
kiln::TFilterWrite PrepareBlur(const kiln::CFilterInfo& info, Tile& image, double radius) {
    // Shared ownership keeps the finished blur alive inside the returned function, and
    // std::function needs a callable that can be copied. info and image are held only by
    // reference, so the caller must run the write while both still exist.
    auto blur = std::make_shared<kiln::CGaussBlurAside<Tile>>();
    if (blur->Build(info, image, radius)) return [blur, &info, &image] { blur->Place(info, image); };
    // Build fails either because it was stopped or for want of memory; only the second is
    // reported. The empty result then keeps the frame from taking an undo record.
    if (!blur->Stopped()) kiln::ShowMemoryWarning(image.Width(), image.Height());
    return {};
}

} // namespace

kiln::TFilterWrite TFormFilterGauss::Prepare(const kiln::CFilterInfo& info, kiln::CImageTile32& image) {
    // No scale here: OK works on the layer itself, at full size.
    return PrepareBlur(info, image, Value());
}

kiln::TFilterWrite TFormFilterGauss::Prepare(const kiln::CFilterInfo& info, kiln::CImageTile8& image) {
    return PrepareBlur(info, image, Value());
}

int TFormFilterGauss::PreviewReach(double scale) const {
    // Has to use the same scaled radius as Run, otherwise the restored area would not fit the blur
    // that follows.
    return kiln::GaussBlurReach(Value() * scale);
}

void TFormFilterGauss::TrackBarRadiusChange() {
    m_debounce.Moved(m_clock());
}

void TFormFilterGauss::CheckBoxPreviewClick() {
    // A click is a single step, so it previews at once without the quiet time.
    UpdateChild();
}

void TFormFilterGauss::TimerUpdateTimer() {
    if (!isVisible()) return;
    // The label is refreshed on the tick and not on each move, so it can trail the slider by about
    // 100 ms.
    LabelPixel->setText(QString::fromStdWString(kiln::RadiusText(Value())));
    if (m_debounce.Tick(m_clock(), TrackBarRadius->value(), CheckBoxPreview->isChecked())) UpdateChild();
}

void TFormFilterGauss::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // The radius takes the keys (arrows and Page Up/Down step it); Enter is still OK.
    TrackBarRadius->setFocus();
    // Back at the radius last previewed, and previewed at once.
    TrackBarRadius->setValue(m_debounce.LastPreviewed());
    LabelPixel->setText(QString::fromStdWString(kiln::RadiusText(Value())));
    TimerUpdate->start();
    // Does not wait for the debounce, so the canvas matches the slider from the moment the dialog
    // opens.
    UpdateChild();
}

void TFormFilterGauss::hideEvent(QHideEvent* event) {
    TimerUpdate->stop();
    // The work images are needed only for previews. OK blurs after exec has returned and the form
    // is hidden, and Prepare builds its own images, so freeing them here costs it nothing.
    m_work32.Free();
    m_work8.Free();
    CFixedDialog::hideEvent(event);
}

namespace kiln {

void FilterGaussExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    FilterExecute({document, status}, TFormFilterGauss::Form(document, status, owner));
}

} // namespace kiln
