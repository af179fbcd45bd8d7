/*
 * Runs the unsharp mask from two sliders, with a canvas preview that waits for them to rest. A
 * slider change only notes the time; a timer then refreshes the labels and asks the debounce
 * whether a preview is due. The debounce also holds the settings last previewed, packed into one
 * number, from which showEvent restores the sliders. Run and PreviewReach read the radius from the
 * slider and scale it to the image they are given.
 */
#include "app/filterdialogs/filter_unsharp_dialog.h"

#include "app/document/status_sink.h"
#include "app/filterdialogs/radius_text.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/filters/gauss_blur.h"
#include "core/filters/unsharp_mask.h"
#include "core/image/memory_warning.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>

TFormFilterUnsharp::TFormFilterUnsharp(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterUnsharp"), QStringLiteral("アンシャープマスク"), parent),
      CLastMadeForm(m_target), LabelRadius(Named(new QLabel(QStringLiteral("半径"), this), "LabelRadius")),
      TrackBarRadius(Named(new QSlider(Qt::Horizontal, this), "TrackBarRadius")),
      LabelRadiusValue(Named(new QLabel(this), "LabelRadiusValue")),
      LabelApply(Named(new QLabel(QStringLiteral("適用量"), this), "LabelApply")),
      TrackBarApply(Named(new QSlider(Qt::Horizontal, this), "TrackBarApply")),
      LabelApplyValue(Named(new QLabel(this), "LabelApplyValue")),
      CheckBoxPreview(Named(new QCheckBox(QStringLiteral("プレビュー"), this), "CheckBoxPreview")),
      TimerUpdate(Named(new QTimer(this), "TimerUpdate")), m_target(document, status), m_clock(kiln::NTick) {
    TrackBarRadius->setRange(0, kTrackMax);
    TrackBarRadius->setTickInterval(20);
    TrackBarApply->setRange(1, 300);
    TrackBarApply->setTickInterval(100);
    for (QSlider* slider : {TrackBarRadius, TrackBarApply}) {
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setMinimumWidth(240);
    }
    CheckBoxPreview->setChecked(true);
    TimerUpdate->setInterval(100);

    auto* grid = new QGridLayout;
    grid->addWidget(LabelRadius, 0, 0);
    grid->addWidget(TrackBarRadius, 0, 1);
    grid->addWidget(LabelRadiusValue, 0, 2);
    grid->addWidget(LabelApply, 1, 0);
    grid->addWidget(TrackBarApply, 1, 1);
    grid->addWidget(LabelApplyValue, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CheckBoxPreview);
    AddButtonRow(layout);
    FixSize();

    // The bent scale, fine below 10 pixels; it starts at about one pixel and 100 %.
    m_mapper.Add(0, 0.5);
    // The first number is a fraction of the track, the second a radius. Position 80 of 200 is 0.4
    // and gives 10 pixels; position 100 lies midway between 0.4 and 0.6 and gives 30.
    m_mapper.Add(0.4, 10);
    m_mapper.Add(0.6, 50);
    m_mapper.Add(1.0, 100);
    TrackBarRadius->setValue(int(m_mapper.GetPos(1.0, kTrackMax)));
    TrackBarApply->setValue(100);
    // Taken once both sliders stand at their starting values, because the first showEvent reads
    // the sliders back from the debounce. The signals are connected after this, so the setup does
    // not count as a change.
    m_debounce.Reset(Settings());
    SetLabels();

    connect(TrackBarRadius, &QSlider::valueChanged, this, &TFormFilterUnsharp::TrackBarChange);
    connect(TrackBarApply, &QSlider::valueChanged, this, &TFormFilterUnsharp::TrackBarChange);
    connect(CheckBoxPreview, &QCheckBox::clicked, this, &TFormFilterUnsharp::CheckBoxPreviewClick);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormFilterUnsharp::TimerUpdateTimer);
}

double TFormFilterUnsharp::Radius() const {
    return m_mapper.GetValue(TrackBarRadius->value(), kTrackMax);
}

int TFormFilterUnsharp::Apply() const {
    return TrackBarApply->value();
}

int TFormFilterUnsharp::Settings() const {
    // The amount ends at 300, below 1000, so the two parts never mix: position 40 and 150 % make
    // 40150, which showEvent splits again by division and remainder.
    return TrackBarRadius->value() * 1000 + TrackBarApply->value();
}

void TFormFilterUnsharp::SetLabels() {
    LabelRadiusValue->setText(QString::fromStdWString(kiln::RadiusText(Radius())));
    LabelApplyValue->setText(QString::number(Apply()) + QStringLiteral(" %"));
}

void TFormFilterUnsharp::UpdateChild() {
    // The check box state goes along even when it is off, so the call also covers the preview
    // being switched off.
    kiln::FilterPreview(m_target, *this, CheckBoxPreview->isChecked());
}

bool TFormFilterUnsharp::ShowModal() {
    return exec() == QDialog::Accepted;
}

void TFormFilterUnsharp::Failed(int width, int height) const {
    // While the dialog is visible a failed preview stays silent; otherwise a warning could come up
    // again with each new setting tried.
    if (!isVisible()) kiln::ShowMemoryWarning(width, height);
}

void TFormFilterUnsharp::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) {
    // The radius is in layer pixels, so it shrinks with the image: 10 pixels at scale 0.5 blur by
    // 5. The amount is a percentage and stays as it is.
    if (!kiln::FilterUnsharpMask(info, image, Radius() * scale, Apply()))
        Failed(image.Width(), image.Height());
}

void TFormFilterUnsharp::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) {
    if (!kiln::FilterUnsharpMask(info, image, Radius() * scale, Apply()))
        Failed(image.Width(), image.Height());
}

int TFormFilterUnsharp::PreviewReach(double scale) const {
    // Must use the same scaled radius as Run, or the reach would not fit the blur that is made.
    return kiln::GaussBlurReach(Radius() * scale);
}

void TFormFilterUnsharp::TrackBarChange() {
    // No preview here: a drag sends many changes, and each one restarts the wait. The time comes
    // from the same clock that the timer handler passes to Tick, so the two can be compared.
    m_debounce.Moved(m_clock());
}

void TFormFilterUnsharp::CheckBoxPreviewClick() {
    // A click on the box is a finished choice and skips the wait.
    UpdateChild();
}

void TFormFilterUnsharp::TimerUpdateTimer() {
    if (!isVisible()) return;
    // The labels follow at the timer's pace of 100 ms, well ahead of the preview.
    SetLabels();
    if (m_debounce.Tick(m_clock(), Settings(), CheckBoxPreview->isChecked())) UpdateChild();
}

void TFormFilterUnsharp::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    TrackBarRadius->setFocus();
    // Back at the settings last previewed, and previewed at once.
    TrackBarRadius->setValue(m_debounce.LastPreviewed() / 1000);
    // Setting a slider may call TrackBarChange, but that only notes a time, so the packed settings
    // are still intact for this second read.
    TrackBarApply->setValue(m_debounce.LastPreviewed() % 1000);
    SetLabels();
    TimerUpdate->start();
    // Last, so the preview is made with the restored sliders and not with values left over from a
    // cancelled change.
    UpdateChild();
}

void TFormFilterUnsharp::hideEvent(QHideEvent* event) {
    // The timer runs only between show and hide; the form itself outlives its closing and would
    // otherwise keep ticking.
    TimerUpdate->stop();
    CFixedDialog::hideEvent(event);
}

namespace kiln {

void FilterUnsharpMaskExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    // Nothing is reset here, unlike a form that starts afresh: the settings come back in
    // showEvent.
    FilterExecute({document, status}, TFormFilterUnsharp::Form(document, status, owner));
}

} // namespace kiln
