/*
 * Multiplies red, green and blue by percentages taken from three sliders. A slider change reaches
 * TrackBarChange, which updates the captions and asks for a preview, and Run passes the slider
 * values straight to FilterMul. FilterChannelExecute first puts the sliders at 100 under m_guard,
 * which silences that path, so showEvent then brings captions and canvas up to date. The sliders
 * are the only store of the values.
 */
#include "app/filterdialogs/filter_channel_dialog.h"

#include "app/document/status_sink.h"
#include "app/widgets/named.h"
#include "core/filters/table_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The slider's value is the percentage itself, from 0 to kPercentMax. It starts at 100 before any
// signal is connected, so creating it previews nothing.
QSlider* PercentSlider(QWidget* parent, const char* name) {
    auto* slider = Named(new QSlider(Qt::Horizontal, parent), name);
    slider->setRange(0, TFormFilterChannel::kPercentMax);
    slider->setTickInterval(10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setMinimumWidth(260);
    slider->setValue(100);
    return slider;
}

QPushButton* HundredButton(QWidget* parent, const char* name) {
    auto* button = Named(new QPushButton(QStringLiteral("100 %"), parent), name);
    // Without this, Enter in the dialog could press one of these buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFormFilterChannel::TFormFilterChannel(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterChannel"), QStringLiteral("チャンネル増幅"), parent),
      CLastMadeForm(m_target), LabelRed(Named(new QLabel(QStringLiteral("R"), this), "LabelRed")),
      TrackBarR(PercentSlider(this, "TrackBarR")), LabelR(Named(new QLabel(this), "LabelR")),
      ButtonR(HundredButton(this, "ButtonR")),
      LabelGreen(Named(new QLabel(QStringLiteral("G"), this), "LabelGreen")),
      TrackBarG(PercentSlider(this, "TrackBarG")), LabelG(Named(new QLabel(this), "LabelG")),
      ButtonG(HundredButton(this, "ButtonG")),
      LabelBlue(Named(new QLabel(QStringLiteral("B"), this), "LabelBlue")),
      TrackBarB(PercentSlider(this, "TrackBarB")), LabelB(Named(new QLabel(this), "LabelB")),
      ButtonB(HundredButton(this, "ButtonB")), m_target(document, status) {
    auto* grid = new QGridLayout;
    const struct {
        QLabel* caption;
        QSlider* slider;
        QLabel* value;
        QPushButton* button;
    } rows[] = {{LabelRed, TrackBarR, LabelR, ButtonR},
                {LabelGreen, TrackBarG, LabelG, ButtonG},
                {LabelBlue, TrackBarB, LabelB, ButtonB}};
    for (int i = 0; i < 3; ++i) {
        // r refers to the local rows array, which is gone after the constructor. The button's
        // lambda therefore copies the slider pointer instead of capturing r.
        const auto& r = rows[i];
        grid->addWidget(r.caption, i, 0);
        grid->addWidget(r.slider, i, 1);
        r.value->setMinimumWidth(48);
        grid->addWidget(r.value, i, 2);
        grid->addWidget(r.button, i, 3);
        connect(r.slider, &QSlider::valueChanged, this, &TFormFilterChannel::TrackBarChange);
        // Back to 100; the slider's change previews.
        connect(r.button, &QPushButton::clicked, r.slider, [slider = r.slider] { slider->setValue(100); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout);
    // The sliders got their values before they were connected, so the labels are still empty. They
    // are filled before FixSize so that the layout is measured with text in them.
    UpdateCaption();
    FixSize();
}

// While the guard is set TrackBarChange returns before the captions too. The labels may therefore
// show old percentages until showEvent or a later UpdateCaption rewrites them.
void TFormFilterChannel::InitSliders() {
    m_guard = true;
    for (QSlider* slider : {TrackBarR, TrackBarG, TrackBarB}) slider->setValue(100);
    m_guard = false;
}

void TFormFilterChannel::UpdateView() {
    kiln::FilterPreview(m_target, *this, true);
}

void TFormFilterChannel::UpdateCaption() {
    LabelR->setText(QString::number(TrackBarR->value()) + QStringLiteral(" %"));
    LabelG->setText(QString::number(TrackBarG->value()) + QStringLiteral(" %"));
    LabelB->setText(QString::number(TrackBarB->value()) + QStringLiteral(" %"));
}

bool TFormFilterChannel::ShowModal() {
    return exec() == QDialog::Accepted;
}

// Percentages are passed as whole numbers: 100 leaves a channel as it is, 150 makes it one and a
// half times as strong and 0 clears it. They hold at any preview scale, so the scale is unused.
void TFormFilterChannel::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    kiln::FilterMul(&info, &image, TrackBarR->value(), TrackBarG->value(), TrackBarB->value());
}

// Qt emits valueChanged only when the value differs, so pressing a button whose slider is already
// at 100 costs no preview.
void TFormFilterChannel::TrackBarChange() {
    if (m_guard) return;
    UpdateCaption();
    UpdateView();
}

// InitSliders ran silently, so both the labels and the canvas have to be refreshed here. The
// captions come first, ahead of the filter's work.
void TFormFilterChannel::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    UpdateCaption();
    UpdateView();
}

namespace kiln {

void FilterChannelExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    TFormFilterChannel& form = TFormFilterChannel::Form(document, status, owner);
    // Must come before FilterExecute: a reused form still holds the percentages of its last use.
    form.InitSliders();
    FilterExecute({document, status}, form);
}

} // namespace kiln
