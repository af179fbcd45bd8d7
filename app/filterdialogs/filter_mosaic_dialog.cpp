/*
 * Links the spin boxes, the settings, a polling timer and the canvas preview of the mosaic dialog.
 * A size entered goes to m_settings with the current time, is clamped and linked there, and comes
 * back into both boxes; the timer then asks the settings whether a preview is due. The preview
 * uses Run, with cell sizes reduced to its scale, while OK goes through Filter and MosaicApply at
 * full size. FilterMosaicExecute sets up the view's work image before the dialog and clears it
 * afterwards, whether the dialog was accepted or not.
 */
#include "app/filterdialogs/filter_mosaic_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_mosaic_apply.h"
#include "app/filterdialogs/filter_update_bits.h"
#include "app/i18n/message_tables.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/filters/mosaic.h"
#include "core/view/manga_view_filter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

QSpinBox* SizeBox(QWidget* parent, const char* name) {
    auto* box = Named(new TClampingSpinBox(parent), name);
    // The same limits as the clamp in the settings, so a value the box accepts is not changed
    // there.
    box->setRange(kiln::CMosaicSettings::kMinSize, kiln::CMosaicSettings::kMaxSize);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

} // namespace

TFormFilterMosaic::TFormFilterMosaic(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterMosaic"), QStringLiteral("モザイク"), parent),
      CLastMadeForm(m_target), LabelWidth(Named(new QLabel(QStringLiteral("幅"), this), "LabelWidth")),
      UpDownX(SizeBox(this, "UpDownX")),
      LabelHeight(Named(new QLabel(QStringLiteral("高さ"), this), "LabelHeight")),
      UpDownY(SizeBox(this, "UpDownY")),
      CheckBoxSync(Named(new QCheckBox(QStringLiteral("幅と高さを一致"), this), "CheckBoxSync")),
      LabelShape(Named(new QLabel(QStringLiteral("形状"), this), "LabelShape")),
      ComboBoxType(Named(new QComboBox(this), "ComboBoxType")),
      CheckBoxPreview(Named(new QCheckBox(QStringLiteral("プレビュー"), this), "CheckBoxPreview")),
      TimerUpdate(Named(new QTimer(this), "TimerUpdate")), m_target(document, status), m_clock(kiln::NTick) {
    auto* grid = new QGridLayout;
    grid->addWidget(LabelWidth, 0, 0);
    grid->addWidget(UpDownX, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixel"), this), 0, 2);
    grid->addWidget(LabelHeight, 1, 0);
    grid->addWidget(UpDownY, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixel"), this), 1, 2);
    grid->addWidget(CheckBoxSync, 2, 0, 1, 3);
    grid->addWidget(LabelShape, 3, 0);
    grid->addWidget(ComboBoxType, 3, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CheckBoxPreview);
    AddButtonRow(layout);
    FixSize();

    // FormCreate: the two rules from the message table, whole cells selected.
    ComboBoxType->clear();
    ComboBoxType->addItem(QString::fromStdWString(kiln::FilterMosaicStr(0)));
    ComboBoxType->addItem(QString::fromStdWString(kiln::FilterMosaicStr(1)));
    // The items were added in the order of the mode values, so the index serves as the mode in
    // both directions.
    ComboBoxType->setCurrentIndex(m_settings.mode);
    CheckBoxPreview->setChecked(true);
    TimerUpdate->setInterval(100);
    ShowSizes();

    // Connected last, so that filling the controls above runs none of these handlers.
    connect(UpDownX, &QSpinBox::valueChanged, this, &TFormFilterMosaic::UpDownXClick);
    connect(UpDownY, &QSpinBox::valueChanged, this, &TFormFilterMosaic::UpDownYClick);
    // Ticking the box changes no size yet: 10 and 20 stay as they are until the next size input,
    // which sets both.
    connect(CheckBoxSync, &QCheckBox::toggled, this, [this](bool on) { m_settings.linked = on; });
    // Storing the rule asks for no preview; it takes effect with the next one or with OK.
    connect(ComboBoxType, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_settings.mode = index; });
    // clicked comes from the user only, not from setChecked.
    connect(CheckBoxPreview, &QCheckBox::clicked, this, &TFormFilterMosaic::CheckBoxPreviewClick);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormFilterMosaic::TimerUpdateTimer);
}

void TFormFilterMosaic::EnableShape(bool enabled) {
    // Greys the controls only; the mode is kept and still passed on by Filter.
    LabelShape->setEnabled(enabled);
    ComboBoxType->setEnabled(enabled);
}

void TFormFilterMosaic::Filter() {
    kiln::MosaicApply(m_target, m_settings.Width(), m_settings.Height(), m_settings.mode);
}

void TFormFilterMosaic::UpdateChild() {
    // Cells along the range's edges are taken whole, past the range the view hands out, and a
    // repeated preview copies back only that range: the work image is copied afresh instead.
    m_target.Document().ViewFilter().WorkClear();
    // Called with the box unticked too, so that FilterPreview learns of that state as well.
    kiln::FilterPreview(m_target, *this, CheckBoxPreview->isChecked());
}

bool TFormFilterMosaic::ShowModal() {
    return exec() == QDialog::Accepted;
}

// The mosaic reads from a copy while it writes to image, because the mean of a cell has to come
// from pixels not yet replaced. If the copy fails, image is left untouched. The cell sizes shrink
// with the preview: 20 at scale 0.25 becomes 5.
template <class Tile>
void TFormFilterMosaic::RunOn(const kiln::CFilterInfo& info, Tile& image, double scale) {
    Tile source;
    if (!source.Copy(image)) return;
    kiln::Mosaic(&info, source, &image, kiln::CMosaicSettings::PreviewSize(m_settings.Width(), scale),
                 kiln::CMosaicSettings::PreviewSize(m_settings.Height(), scale), m_settings.mode);
}

void TFormFilterMosaic::Run(const kiln::CFilterInfo& info, kiln::CImageTile32& image, double scale) {
    RunOn(info, image, scale);
}

void TFormFilterMosaic::Run(const kiln::CFilterInfo& info, kiln::CImageTile8& image, double scale) {
    RunOn(info, image, scale);
}

// The grid is anchored at the layer's origin whatever the range, so the cell of a pixel lies
// within a cell's size less one of it on either side.
int TFormFilterMosaic::PreviewReach(double scale) const {
    // One reach serves both directions, so the larger size decides: 20 by 8 at scale 0.5 gives
    // cells of 10 by 4 and a reach of 9. A cell of one pixel needs none.
    return std::max(kiln::CMosaicSettings::PreviewSize(m_settings.Width(), scale),
                    kiln::CMosaicSettings::PreviewSize(m_settings.Height(), scale)) -
           1;
}

void TFormFilterMosaic::ShowSizes() {
    // Without the blockers setValue would emit valueChanged and come back through the handlers as
    // fresh input, starting the quiet time again. They hold until the end of the method.
    const QSignalBlocker x(UpDownX), y(UpDownY);
    UpDownX->setValue(m_settings.Width());
    UpDownY->setValue(m_settings.Height());
}

void TFormFilterMosaic::UpDownXClick() {
    // The settings may change the other size too: while linked, a width of 12 also sets the height
    // to 12, which ShowSizes then puts in its box.
    m_settings.SetWidth(UpDownX->value(), m_clock());
    ShowSizes();
}

void TFormFilterMosaic::UpDownYClick() {
    m_settings.SetHeight(UpDownY->value(), m_clock());
    ShowSizes();
}

void TFormFilterMosaic::CheckBoxPreviewClick() {
    // A click previews at once, without the wait that size changes have.
    UpdateChild();
}

void TFormFilterMosaic::TimerUpdateTimer() {
    // The preview brings its own wait cursor.
    if (isVisible() && m_settings.Tick(m_clock(), CheckBoxPreview->isChecked())) UpdateChild();
}

void TFormFilterMosaic::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
    // The sizes are marked as previewed because UpdateChild below shows them at once; otherwise a
    // later tick could run the same preview again.
    m_settings.Previewed();
    TimerUpdate->start();
    UpdateChild();
}

void TFormFilterMosaic::hideEvent(QHideEvent* event) {
    // The form outlives its showing, so the timer has to be stopped here.
    TimerUpdate->stop();
    CFixedDialog::hideEvent(event);
}

namespace kiln {

void FilterMosaicExecute(CDocument& document, CStatusSink& status, QWidget* owner) {
    TFormFilterMosaic& form = TFormFilterMosaic::Form(document, status, owner);
    const CMangaSelect* select = document.Page().ActiveSelect();
    // The rule can be chosen only when a selection exists and has some allocated area.
    form.EnableShape(select && !select->m_image.AllocatedRect().IsNull());
    document.ViewFilter().WorkUpdate(32);
    if (form.ShowModal()) {
        form.Filter();
        status.FormUpdate(kFilterUpdate);
    }
    // Reached after OK and Cancel alike: the preview is dropped and the view drawn from the
    // document again.
    document.ViewFilter().WorkClear();
    document.UpdateViewDirty();
}

} // namespace kiln
