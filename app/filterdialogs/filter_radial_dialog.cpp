/*
 * Lets the pointer place the centre of a radial blur on a small picture and a slider set its
 * strength. The model holds the centre, while the slider itself holds the strength. Every input
 * changes one of these and then calls UpdateView, which redraws the picture and repaints its box.
 * When the filter runs, RunOn reads both again, so the picture and the result share the same
 * values.
 */
#include "app/filterdialogs/filter_radial_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_motion_paint_box.h"
#include "app/widgets/named.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/radial_blur.h"
#include "core/image/memory_warning.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSlider>

namespace {

using RadialModel = kiln::CRadialBlurModel;

} // namespace

TFormFilterRadial::TFormFilterRadial(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterRadial"), QStringLiteral("放射状ぼかし"), parent),
      CLastMadeForm(m_target),
      PaintBox(new CPointerBitmapBox("PaintBox", &m_picture, RadialModel::kPictureSide,
                                     RadialModel::kPictureSide, this)),
      LabelStrength(Named(new QLabel(QStringLiteral("強さ"), this), "LabelStrength")),
      TrackBarStrength(Named(new QSlider(Qt::Horizontal, this), "TrackBarStrength")),
      LabelStrengthValue(Named(new QLabel(this), "LabelStrengthValue")), m_target(document, status) {
    TrackBarStrength->setRange(RadialModel::kStrengthMin, RadialModel::kStrengthMax);
    TrackBarStrength->setTickInterval(32);
    TrackBarStrength->setTickPosition(QSlider::TicksBelow);
    TrackBarStrength->setMinimumWidth(150);
    // This comes before the connection to TrackBarStrengthChange, so the label is not updated by
    // the signal and the next line sets it. It also keeps UpdateView from running during
    // construction.
    TrackBarStrength->setValue(RadialModel::kStrengthStart);
    LabelStrengthValue->setText(QString::number(RadialModel::kStrengthStart));
    LabelStrengthValue->setMinimumWidth(30);

    auto* strength = new QHBoxLayout;
    strength->addWidget(LabelStrength);
    strength->addWidget(TrackBarStrength, 1);
    strength->addWidget(LabelStrengthValue);
    auto* controls = new QVBoxLayout;
    controls->addLayout(strength);
    controls->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(PaintBox);
    row->addLayout(controls, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddButtonRow(layout);
    FixSize();

    connect(TrackBarStrength, &QSlider::valueChanged, this, &TFormFilterRadial::TrackBarStrengthChange);
    connect(PaintBox, &CPointerBitmapBox::mouseDown, this, &TFormFilterRadial::PaintBoxMouseDown);
    connect(PaintBox, &CPointerBitmapBox::mouseMove, this, &TFormFilterRadial::PaintBoxMouseMove);
}

// The model takes the page's size as well as the layer and the selection, so this must run again
// whenever the dialog opens on a page whose size or content may have changed.
void TFormFilterRadial::Initialize() {
    kiln::CMangaEngine& page = m_target.Document().Page();
    m_model.Initialize(page.width, page.height, page.ActiveLayer(), page.ActiveSelect());
    UpdateView();
}

void TFormFilterRadial::UpdateView() {
    const kiln::CMangaLayer* layer = m_target.Document().Page().ActiveLayer();
    // Type -1 stands for having no active layer. The model is given the layer's type but not its
    // pixels.
    m_model.Draw(m_picture, layer ? layer->type : -1, TrackBarStrength->value());
    // The box was given the address of m_picture, so drawing into that image and asking for a
    // repaint is enough.
    PaintBox->update();
}

bool TFormFilterRadial::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The work images are never filtered here: the canvas keeps showing the layer as it is.
template <class Tile> void TFormFilterRadial::RunOn(const kiln::CFilterInfo& info, Tile& image) {
    // The image is changed in place. A false result is treated as lack of memory and reported with
    // the image's size.
    if (!kiln::RadialBlur(&info, image, TrackBarStrength->value(), m_model.CentreX(), m_model.CentreY()))
        kiln::ShowMemoryWarning(image.Width(), image.Height());
}

// Both overloads drop the scale, so strength and centre go to the blur unscaled.
void TFormFilterRadial::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double) {
    RunOn(info, image);
}

void TFormFilterRadial::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double) {
    RunOn(info, image);
}

void TFormFilterRadial::TrackBarStrengthChange() {
    LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
    UpdateView();
}

// A press alone places the centre, with no drag needed.
void TFormFilterRadial::PaintBoxMouseDown(int x, int y) {
    m_model.PlaceCentre(x, y);
    UpdateView();
}

void TFormFilterRadial::PaintBoxMouseMove(int x, int y, bool held) {
    // Without this test the centre would follow a pointer that merely passes over the picture.
    if (!held) return;
    m_model.PlaceCentre(x, y);
    UpdateView();
}

namespace kiln {

void FilterRadialExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    TFormFilterRadial& form = TFormFilterRadial::Form(document, status, owner);
    // The form may be one made earlier, so its centre is set anew here, before it shows. The
    // slider is left alone, so a reused form keeps its last strength.
    form.Initialize();
    FilterExecute({document, status}, form);
}

} // namespace kiln
