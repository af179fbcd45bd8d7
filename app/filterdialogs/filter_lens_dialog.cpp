/*
 * Runs the lens blur in time slices, once for the canvas preview and once for OK. For the preview,
 * slider moves reach the debounce, the timer asks it whether they have rested, InitProgressPreview
 * then sets the blur up on the view's work image, and UpdateChild advances it by a slice per tick.
 * m_inProgress tells whether UpdateChild has anything left to do. OK goes through Run, which uses
 * a blur of its own and loops until it ends, so the two share only the slider values.
 */
#include "app/filterdialogs/filter_lens_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/radius_text.h"
#include "app/widgets/named.h"
#include "core/base/parallel.h"
#include "core/base/tick.h"
#include "core/base/ui_services.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/filter_info_preview.h"
#include "core/image/memory_warning.h"
#include "core/view/manga_view_filter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

// Pixels beyond the visible part's edges that a smoothed, zoomed display still reads.
constexpr int kShownEdge = 3;

// One slice of the blur: over the worker pool unless multithreading is off.
bool Slice(kiln::CLensBlur& lens) {
    return kiln::NMultiThread() ? lens.ProcessMT(TFormFilterLens::kSliceMs)
                                : lens.Process(TFormFilterLens::kSliceMs);
}

} // namespace

TFormFilterLens::TFormFilterLens(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterLens"), QStringLiteral("レンズぼかし"), parent),
      CLastMadeForm(m_target), LabelRadius(Named(new QLabel(QStringLiteral("半径"), this), "LabelRadius")),
      TrackBarRadius(Named(new QSlider(Qt::Horizontal, this), "TrackBarRadius")),
      LabelRadiusValue(Named(new QLabel(this), "LabelRadiusValue")),
      LabelBright(Named(new QLabel(QStringLiteral("明るさ"), this), "LabelBright")),
      TrackBarAdjust(Named(new QSlider(Qt::Horizontal, this), "TrackBarAdjust")),
      LabelBrightValue(Named(new QLabel(this), "LabelBrightValue")),
      CheckBoxPreview(Named(new QCheckBox(QStringLiteral("プレビュー"), this), "CheckBoxPreview")),
      TimerUpdate(Named(new QTimer(this), "TimerUpdate")), m_target(document, status), m_clock(kiln::NTick) {
    TrackBarRadius->setRange(0, kTrackMax);
    TrackBarRadius->setTickInterval(20);
    TrackBarAdjust->setRange(0, kAdjustMax);
    TrackBarAdjust->setTickInterval(20);
    for (QSlider* slider : {TrackBarRadius, TrackBarAdjust}) {
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setMinimumWidth(240);
    }
    CheckBoxPreview->setChecked(true);
    TimerUpdate->setInterval(100);

    auto* grid = new QGridLayout;
    grid->addWidget(LabelRadius, 0, 0);
    grid->addWidget(TrackBarRadius, 0, 1);
    grid->addWidget(LabelRadiusValue, 0, 2);
    grid->addWidget(LabelBright, 1, 0);
    grid->addWidget(TrackBarAdjust, 1, 1);
    grid->addWidget(LabelBrightValue, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CheckBoxPreview);
    AddButtonRow(layout);
    FixSize();

    // The bent scale, fine below 10 pixels; the blur starts at one pixel and p 2.
    m_mapper.Add(0, 1.0);
    // With 200 slider steps, step 80 stands at 10 pixels, 120 at 50 and 170 at 100, so the last 30
    // steps cover 100 to 300.
    m_mapper.Add(0.4, 10);
    m_mapper.Add(0.6, 50);
    m_mapper.Add(0.85, 100);
    m_mapper.Add(1.0, 300);
    // showEvent sets the sliders from the debounce's last settings, so these must hold the
    // starting number, 0, before the first showing.
    m_debounce.Reset(Settings());
    SetLabels();

    connect(TrackBarRadius, &QSlider::valueChanged, this, &TFormFilterLens::TrackBarChange);
    connect(TrackBarAdjust, &QSlider::valueChanged, this, &TFormFilterLens::TrackBarChange);
    connect(CheckBoxPreview, &QCheckBox::clicked, this, &TFormFilterLens::CheckBoxPreviewClick);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormFilterLens::TimerUpdateTimer);
}

double TFormFilterLens::Value() const {
    return m_mapper.GetValue(TrackBarRadius->value(), kTrackMax);
}

double TFormFilterLens::Bright() const {
    // Step 0 gives 2.0, step 50 gives 3.0 and step 100 gives 4.0.
    return double(TrackBarAdjust->value()) / kAdjustMax * 2.0 + 2.0;
}

int TFormFilterLens::DiscRadius(double scale) const {
    // The fraction is cut before scaling, so that a preview follows the radius OK will use: 10.9
    // becomes 10, which at scale 0.25 is 2.5 and rounds to 3. A radius of 3 at scale 0.125 gives
    // 0.
    return int(std::floor(int(Value()) * scale + 0.5));
}

int TFormFilterLens::Settings() const {
    // Radius step 80 and brightness step 50 pack into 80050, which showEvent splits again by 1000.
    // This holds only while kAdjustMax stays below 1000.
    return TrackBarRadius->value() * 1000 + TrackBarAdjust->value();
}

int TFormFilterLens::PreviewRows() const {
    return m_preview.Row() - m_preview.Range().y;
}

void TFormFilterLens::SetLabels() {
    LabelRadiusValue->setText(QString::fromStdWString(kiln::RadiusText(Value())));
    LabelBrightValue->setText(QString::number(Bright(), 'f', 1));
}

void TFormFilterLens::InitProgressPreview() {
    // Lowered first, so that each early return below leaves no preview running.
    m_inProgress = false;
    kiln::CDocument& document = m_target.Document();
    kiln::CMangaViewFilter& view = document.ViewFilter();
    kiln::NRECT visible = view.ShownClientFilter();
    // The work image is reduced by the preview scale, so the disc has to shrink with it to look
    // the same as the final blur.
    const int radius = DiscRadius(view.PreviewScale());
    // The discs of the visible pixels read the layer up to the radius beyond them; the range
    // itself need not grow, as the disc reads the work image outside it too.
    kiln::NRECT range = view.WorkRestore(radius);
    visible.Extend(kShownEdge, kShownEdge);
    // Only what is both restored and near the visible part is blurred, which keeps the work tied
    // to the window and not to the page.
    range.GetAnd(range, visible);
    kiln::CMangaEngine& page = document.Page();
    const kiln::CMangaLayer* layer = page.ActiveLayer();
    if (!layer || layer->type != kiln::Layer32bpp) return;
    kiln::CFilterInfo info;
    int ofsX = 0, ofsY = 0;
    view.MaskOfs(&ofsX, &ofsY);
    kiln::SetFilterInfoPreview(&info, range, page.ActiveSelect(), view.PreviewMask(), ofsX, ofsY);
    // Without its copies there is no preview: the canvas keeps showing the layer.
    m_inProgress = m_preview.Init(info, view.work32, radius, Bright());
}

void TFormFilterLens::UpdateChild() {
    if (!m_inProgress) return;
    kiln::CDocument& document = m_target.Document();
    kiln::CMangaViewFilter& view = document.ViewFilter();
    const kiln::CMangaLayer* layer = document.Page().ActiveLayer();
    if (layer && layer->type == kiln::Layer32bpp) {
        if (CheckBoxPreview->isChecked()) {
            const bool sliced = Slice(m_preview);
            // A failed slice ends the preview just as a finished one does; otherwise each later
            // tick would try it again.
            if (!sliced || m_preview.Done() || m_preview.Aborted()) m_inProgress = false;
            // The result is shown after every good slice, the last one included, so the blur
            // appears on the canvas as it is computed.
            if (sliced) {
                const kiln::NRECT range = m_preview.Range();
                view.work32.Sync(m_preview.Result(), &range);
            }
        } else {
            // The layer is copied back over the blurred work image once; with the flag down, later
            // ticks have nothing to repeat.
            view.WorkUpdate(32);
            m_inProgress = false;
        }
    }
    document.UpdateViewDirty();
}

bool TFormFilterLens::ShowModal() {
    // exec() runs its own event loop, so the timer and the preview go on while this call waits for
    // the dialog to close.
    return exec() == QDialog::Accepted;
}

void TFormFilterLens::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) {
    // A separate blur, so this run does not depend on m_preview, which hideEvent clears.
    kiln::CLensBlur lens;
    bool ok = lens.Init(info, image, DiscRadius(scale), Bright());
    while (ok && !lens.Done() && !lens.Aborted()) ok = Slice(lens);
    if (!ok) {
        // The layer stays as it was; the artist hears why once the dialog has closed.
        if (!isVisible()) kiln::ShowMemoryWarning(image.Width(), image.Height());
        return;
    }
    // The result replaces the layer's cells at once; cells left one colour become flat again.
    image.SwapCells(lens.Result());
    const kiln::NRECT range = lens.Range();
    image.Optimize(&range);
}

void TFormFilterLens::TrackBarChange() {
    m_debounce.Moved(m_clock());
}

void TFormFilterLens::CheckBoxPreviewClick() {
    // UpdateChild returns at once when nothing is in progress, so the flag is raised to let
    // unticking bring back the plain layer even after the blur has finished. The click itself does
    // not set the blur up again.
    m_inProgress = true;
    UpdateChild();
}

void TFormFilterLens::TimerUpdateTimer() {
    if (!isVisible()) return;
    // The labels are refreshed here and not in TrackBarChange, so they trail the sliders by up to
    // a tick, and they follow even with the preview off.
    SetLabels();
    // The debounce is not asked while the box is unticked, so sliders moved meanwhile are dealt
    // with once it is ticked again.
    if (!CheckBoxPreview->isChecked()) return;
    if (m_debounce.Tick(m_clock(), Settings(), true)) {
        const kiln::TCursor cursor = kiln::BeginWaitCursor();
        InitProgressPreview();
        kiln::EndWaitCursor(cursor);
    }
    // Called on every tick, not just after a restart: this is what carries the blur forward slice
    // by slice.
    UpdateChild();
}

void TFormFilterLens::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    TrackBarRadius->setFocus();
    // Back at the settings last previewed, and previewed afresh.
    TrackBarRadius->setValue(m_debounce.LastPreviewed() / 1000);
    // Slider positions that were never previewed before the dialog closed are dropped here.
    TrackBarAdjust->setValue(m_debounce.LastPreviewed() % 1000);
    SetLabels();
    TimerUpdate->start();
    // The first preview starts without waiting for the quiet time. It is set up even when the box
    // is unticked; UpdateChild then shows the plain layer.
    InitProgressPreview();
    UpdateChild();
}

void TFormFilterLens::hideEvent(QHideEvent* event) {
    TimerUpdate->stop();
    m_preview.Clear();
    // Lowered along with the clearing, so that UpdateChild cannot step a blur that has been
    // cleared.
    m_inProgress = false;
    CFixedDialog::hideEvent(event);
}

namespace kiln {

void FilterLensExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    FilterExecute({document, status}, TFormFilterLens::Form(document, status, owner));
}

} // namespace kiln
