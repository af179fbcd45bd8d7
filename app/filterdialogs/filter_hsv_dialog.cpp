/*
 * Turns three sliders into a hue, saturation and value change of a 32-bit layer. Each slider
 * change refreshes the captions and previews at once, with no timer in between. FilterHSVExecute
 * puts the reused form back to neutral before handing it to the shared frame. The frame calls Run
 * for the preview and, through the default Prepare, for the write at OK.
 */
#include "app/filterdialogs/filter_hsv_dialog.h"

#include "app/document/status_sink.h"
#include "app/widgets/named.h"
#include "core/filters/filter_hsv.h"
#include "core/image/memory_warning.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QSlider* HsvSlider(QWidget* parent, const char* name, int lo, int hi) {
    auto* slider = Named(new QSlider(Qt::Horizontal, parent), name);
    // Setting the range moves a new slider up to lo if needed; InitSliders gives the real start.
    slider->setRange(lo, hi);
    slider->setTickInterval(10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setMinimumWidth(260);
    return slider;
}

} // namespace

TFormFilterHSV::TFormFilterHSV(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterHSV"), QStringLiteral("色相・彩度・明度"), parent),
      CLastMadeForm(m_target), LabelHue(Named(new QLabel(QStringLiteral("色相"), this), "LabelHue")),
      TrackBarH(HsvSlider(this, "TrackBarH", 0, 360)), Label1(Named(new QLabel(this), "Label1")),
      LabelSaturation(Named(new QLabel(QStringLiteral("彩度"), this), "LabelSaturation")),
      TrackBarS(HsvSlider(this, "TrackBarS", 1, 200)), Label2(Named(new QLabel(this), "Label2")),
      LabelValue(Named(new QLabel(QStringLiteral("明度"), this), "LabelValue")),
      TrackBarV(HsvSlider(this, "TrackBarV", 1, 200)), Label3(Named(new QLabel(this), "Label3")),
      m_target(document, status) {
    auto* grid = new QGridLayout;
    const struct {
        QLabel* caption;
        QSlider* slider;
        QLabel* value;
    } rows[] = {
        {LabelHue, TrackBarH, Label1}, {LabelSaturation, TrackBarS, Label2}, {LabelValue, TrackBarV, Label3}};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(rows[i].caption, i, 0);
        grid->addWidget(rows[i].slider, i, 1);
        rows[i].value->setMinimumWidth(48);
        grid->addWidget(rows[i].value, i, 2);
        // One slot serves all three sliders, since a preview reads every slider anyway.
        connect(rows[i].slider, &QSlider::valueChanged, this, &TFormFilterHSV::TrackBarChange);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout);
    InitSliders();
    UpdateCaption();
    FixSize();
}

double TFormFilterHSV::Saturation() const {
    // Percent to factor: the range 1 to 200 gives 0.01 to 2.0, so the factor never reaches zero,
    // and 100 gives 1.0 for no change.
    return TrackBarS->value() / 100.0;
}

double TFormFilterHSV::Value() const {
    return TrackBarV->value() / 100.0;
}

void TFormFilterHSV::InitSliders() {
    // The sliders are already connected at this point, so without the guard each setValue that
    // changes something would start a preview, up to three in a row. The guard holds back the
    // captions too, so callers refresh them separately.
    m_guard = true;
    TrackBarH->setValue(180);
    TrackBarS->setValue(100);
    TrackBarV->setValue(100);
    m_guard = false;
}

void TFormFilterHSV::UpdateChild() {
    // This dialog has no preview box, so the filter is always shown.
    kiln::FilterPreview(m_target, *this, true);
}

void TFormFilterHSV::UpdateCaption() {
    // The caption is signed while the filter gets a turn from 0 to 359: position 150 reads -30 and
    // GetHue gives 330; positions 0 and 360 read -180 and 180, and both give 180.
    Label1->setText(QString::number(TrackBarH->value() - 180));
    Label2->setText(QString::number(TrackBarS->value()) + QStringLiteral(" %"));
    Label3->setText(QString::number(TrackBarV->value()) + QStringLiteral(" %"));
}

bool TFormFilterHSV::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The scale is unused because the change works on colours and has no length to shrink. A false
// result is reported as a memory shortage.
void TFormFilterHSV::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    if (!kiln::FilterHSV(info, image, GetHue(TrackBarH->value()), Saturation(), Value()))
        kiln::ShowMemoryWarning(image.Width(), image.Height());
}

void TFormFilterHSV::TrackBarChange() {
    if (m_guard) return;
    UpdateCaption();
    UpdateChild();
}

void TFormFilterHSV::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // The hue takes the keys (Home and End turn it half way); Enter is still OK.
    TrackBarH->setFocus();
    // InitSliders changes the sliders silently, so the captions are brought up to date here on
    // each opening.
    UpdateCaption();
    UpdateChild();
}

namespace kiln {

void FilterHSVExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    TFormFilterHSV& form = TFormFilterHSV::Form(document, status, owner);
    // Reset before showing and not on closing: after OK the form is hidden, but the frame still
    // reads the sliders to filter the layer.
    form.InitSliders();
    FilterExecute({document, status}, form);
}

} // namespace kiln
