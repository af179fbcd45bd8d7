/*
 * Runs the motion blur dialog: a picture of the layer that can be dragged about, a direction pad
 * and a strength slider. Input goes to m_model, with the time where it changes the blur, and
 * redraws the two small pictures at once, while the canvas preview waits until the timer finds it
 * due. During a drag on the picture or the pad the picture is drawn without blur, and the release
 * draws it blurred. Strength is held by the slider alone; direction and pan come from the model.
 */
#include "app/filterdialogs/filter_motion_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_motion_paint_box.h"
#include "app/filterdialogs/filter_motion_pictures.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/filters/motion_blur.h"
#include "core/image/memory_warning.h"
#include "core/view/manga_view_filter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>

namespace {

using MotionModel = kiln::CMotionBlurModel;

} // namespace

TFormFilterMotion::TFormFilterMotion(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterMotion"), QStringLiteral("移動ぼかし"), parent),
      CLastMadeForm(m_target),
      PaintBox(new CPointerBitmapBox("PaintBox", &m_picture, MotionModel::kPictureSide,
                                     MotionModel::kPictureSide, this)),
      LabelDir(Named(new QLabel(QStringLiteral("方向"), this), "LabelDir")),
      PaintBoxDir(
          new CPointerBitmapBox("PaintBoxDir", &m_pad, MotionModel::kPadSide, MotionModel::kPadSide, this)),
      LabelStrength(Named(new QLabel(QStringLiteral("強さ"), this), "LabelStrength")),
      TrackBarStrength(Named(new QSlider(Qt::Horizontal, this), "TrackBarStrength")),
      LabelStrengthValue(Named(new QLabel(this), "LabelStrengthValue")),
      CheckBoxPreview(Named(new QCheckBox(QStringLiteral("プレビュー"), this), "CheckBoxPreview")),
      Timer(Named(new QTimer(this), "Timer")), m_target(document, status), m_clock(kiln::NTick) {
    PaintBox->setCursor(Qt::OpenHandCursor);
    // Moves have to arrive without a button held too, since PaintBoxMouseMove passes both kinds to
    // the model.
    PaintBox->setMouseTracking(true);
    TrackBarStrength->setRange(MotionModel::kStrengthMin, MotionModel::kStrengthMax);
    TrackBarStrength->setTickInterval(16);
    TrackBarStrength->setTickPosition(QSlider::TicksBelow);
    TrackBarStrength->setMinimumWidth(150);
    // Set before the signals are connected, as the handler would redraw the pictures while the
    // dialog is still being built.
    TrackBarStrength->setValue(MotionModel::kStrengthStart);
    LabelStrengthValue->setText(QString::number(MotionModel::kStrengthStart));
    LabelStrengthValue->setMinimumWidth(30);
    Timer->setInterval(100);

    auto* direction = new QVBoxLayout;
    direction->addWidget(LabelDir);
    direction->addWidget(PaintBoxDir);
    direction->addStretch(1);
    auto* strength = new QHBoxLayout;
    strength->addWidget(LabelStrength);
    strength->addWidget(TrackBarStrength, 1);
    strength->addWidget(LabelStrengthValue);
    auto* controls = new QVBoxLayout;
    controls->addLayout(direction);
    controls->addLayout(strength);
    controls->addWidget(CheckBoxPreview);
    auto* row = new QHBoxLayout;
    row->addWidget(PaintBox);
    row->addLayout(controls, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddButtonRow(layout);
    FixSize();

    connect(TrackBarStrength, &QSlider::valueChanged, this, &TFormFilterMotion::TrackBarStrengthChange);
    connect(CheckBoxPreview, &QCheckBox::clicked, this, &TFormFilterMotion::CheckBoxPreviewClick);
    connect(Timer, &QTimer::timeout, this, &TFormFilterMotion::TimerTimer);
    connect(PaintBox, &CPointerBitmapBox::mouseMove, this, &TFormFilterMotion::PaintBoxMouseMove);
    connect(PaintBox, &CPointerBitmapBox::mouseUp, this, &TFormFilterMotion::PaintBoxMouseUp);
    connect(PaintBoxDir, &CPointerBitmapBox::mouseDown, this, &TFormFilterMotion::PaintBoxDirMouseDown);
    connect(PaintBoxDir, &CPointerBitmapBox::mouseMove, this, &TFormFilterMotion::PaintBoxDirMouseMove);
    connect(PaintBoxDir, &CPointerBitmapBox::mouseUp, this, &TFormFilterMotion::PaintBoxDirMouseUp);
}

double TFormFilterMotion::Strength() const {
    // A double, so that a preview can scale it to a fraction.
    return TrackBarStrength->value();
}

void TFormFilterMotion::Initialize() {
    kiln::CMangaEngine& page = m_target.Document().Page();
    // The form is reused, so the picture is centred anew on the layer and selection of each
    // opening. This has to come before the form is shown, because showEvent draws with the pan set
    // here.
    m_model.Centre(page.ActiveLayer(), page.ActiveSelect());
}

void TFormFilterMotion::UpdateChild() {
    // The timer, the checkbox and showEvent all preview through this method, so the model is told
    // of the strength each time.
    m_model.Previewed(TrackBarStrength->value());
    // The blur writes whole tiles past the range the view hands out, and a repeated preview
    // copies back only that range: the work image is copied afresh instead.
    m_target.Document().ViewFilter().WorkClear();
    kiln::FilterPreview(m_target, *this, CheckBoxPreview->isChecked());
}

// Draws into the two surfaces whose addresses the boxes were given. update() only schedules a
// repaint, so several calls in a row can end in a single paint. With blurred false the layer is
// shown plain, which lets the picture keep up with a drag.
void TFormFilterMotion::UpdateView(bool blurred) {
    const kiln::CMangaLayer* layer = m_target.Document().Page().ActiveLayer();
    kiln::DrawMotionPicture(m_picture, layer, m_model.PanX(), m_model.PanY(), Strength(), Angle(), blurred);
    kiln::DrawMotionPad(m_pad, Angle());
    PaintBox->update();
    PaintBoxDir->update();
}

bool TFormFilterMotion::ShowModal() {
    return exec() == QDialog::Accepted;
}

// Blurs image in place. Only the strength follows the scale, 40 at 0.25 becoming 10, since a
// direction is the same at every size. A false result is reported as a lack of memory, with the
// size of the image.
template <class Tile>
void TFormFilterMotion::RunOn(const kiln::CFilterInfo& info, Tile& image, double scale) {
    // A preview scaled below half a pixel takes each pixel itself.
    if (!kiln::MotionBlur(&info, image, Strength() * scale, Angle()))
        kiln::ShowMemoryWarning(image.Width(), image.Height());
}

void TFormFilterMotion::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) {
    RunOn(info, image, scale);
}

void TFormFilterMotion::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) {
    RunOn(info, image, scale);
}

// Samples lie half a pixel apart, rounded down, up to length half-steps to either side.
int TFormFilterMotion::PreviewReach(double scale) const {
    // Half the length, rounded up: a length of 7 reaches 4 pixels and a length of 0 none. The
    // strength is scaled as in RunOn, so the reach fits the blur that is run.
    return (kiln::MotionBlurLength(Strength() * scale) + 1) / 2;
}

void TFormFilterMotion::TimerTimer() {
    // Returns before the model is asked, so no canvas preview starts from a hidden form.
    if (!isVisible()) return;
    LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
    if (m_model.CanvasPreviewDue(m_clock(), TrackBarStrength->value(), CheckBoxPreview->isChecked()))
        UpdateChild();
}

void TFormFilterMotion::TrackBarStrengthChange() {
    // Notes the time of the input for the canvas preview; the picture in the dialog does not wait
    // and is redrawn blurred at every step.
    m_model.StrengthInput(m_clock());
    LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
    UpdateView(true);
}

void TFormFilterMotion::CheckBoxPreviewClick() {
    UpdateChild();
}

void TFormFilterMotion::PaintBoxMouseMove(int x, int y, bool held) {
    // The model is told of moves without a button as well, but only a held one can pan the picture
    // and needs a redraw.
    m_model.PointerMove(x, y, held);
    if (held) UpdateView(false);
}

void TFormFilterMotion::PaintBoxMouseUp() {
    // Brings back the blur that was left out during the drag.
    UpdateView(true);
}

void TFormFilterMotion::PaintBoxDirMouseDown(int x, int y) {
    // The press alone already sets the direction, before any move.
    m_model.PadInput(x, y, m_clock());
    UpdateView(false);
}

void TFormFilterMotion::PaintBoxDirMouseMove(int x, int y, bool held) {
    // Without this test, merely passing over the pad would turn the direction.
    if (!held) return;
    m_model.PadInput(x, y, m_clock());
    UpdateView(false);
}

void TFormFilterMotion::PaintBoxDirMouseUp() {
    UpdateView(true);
}

void TFormFilterMotion::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // The form keeps its slider value between showings, so the label and both pictures are brought
    // up to date before the timer starts.
    LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
    UpdateView(true);
    Timer->start();
    // The first preview runs at once, but only with the box ticked.
    if (CheckBoxPreview->isChecked()) UpdateChild();
}

void TFormFilterMotion::hideEvent(QHideEvent* event) {
    Timer->stop();
    CFixedDialog::hideEvent(event);
}

namespace kiln {

void FilterMotionExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    TFormFilterMotion& form = TFormFilterMotion::Form(document, status, owner);
    // Must precede FilterExecute, which is handed the form and does the rest; nothing is left to
    // clean up here.
    form.Initialize();
    FilterExecute({document, status}, form);
}

} // namespace kiln
