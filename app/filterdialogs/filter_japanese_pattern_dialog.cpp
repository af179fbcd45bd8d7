/*
 * Shows the pattern dialog and keeps its settings in m_model, which both the preview and the final
 * filter work from. Control flows one way: a handler copies its widget into the model, then the
 * model is drawn. Type, background and colour buttons preview at once, while the two sliders only
 * note the time and leave the preview to the 100 ms timer. Each showing gives the model the
 * current colours from m_control. FilterWagaraExecute sets up the view's work images around all
 * this and filters after OK.
 */
#include "app/filterdialogs/filter_japanese_pattern_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_japanese_pattern_dialog_apply.h"
#include "app/i18n/message_tables.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/base/ui_services.h"
#include "core/control/manga_control.h"
#include "core/view/manga_view_filter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

using WagaraModel = kiln::CWagaraDialogModel;

// The position is set before the caller connects any signal, so it reaches no handler.
QSlider* Slider(QWidget* parent, const char* name, int min, int max, int position) {
    auto* slider = Named(new QSlider(Qt::Horizontal, parent), name);
    slider->setRange(min, max);
    slider->setValue(position);
    slider->setTickInterval(20);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setMinimumWidth(200);
    return slider;
}

} // namespace

TFormFilterWagara::TFormFilterWagara(kiln::CDocument& document, kiln::CStatusSink& status,
                                     const kiln::CMangaControl& control, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormFilterWagara"), QStringLiteral("和柄"), parent),
      CLastMadeForm(m_target), LabelName(Named(new QLabel(QStringLiteral("名前"), this), "LabelName")),
      ComboBoxType(Named(new QComboBox(this), "ComboBoxType")),
      LabelSize(Named(new QLabel(QStringLiteral("サイズ"), this), "LabelSize")),
      TrackBarSize(Slider(this, "TrackBarSize", WagaraModel::kSizeMin, WagaraModel::kSizeMax,
                          WagaraModel::kSizeStart)),
      LabelSizeValue(Named(new QLabel(this), "LabelSizeValue")),
      LabelDens(Named(new QLabel(QStringLiteral("密度"), this), "LabelDens")),
      TrackBarDens(Slider(this, "TrackBarDens", 0, WagaraModel::kDensityMax, WagaraModel::kDensityStart)),
      LabelDensValue(Named(new QLabel(this), "LabelDensValue")),
      CheckBoxBG(Named(new QCheckBox(QStringLiteral("背景色を透明にする"), this), "CheckBoxBG")),
      ButtonSwap(Named(new QPushButton(QStringLiteral("色の入れ替え"), this), "ButtonSwap")),
      ButtonRandom(Named(new QPushButton(QStringLiteral("ランダム色指定"), this), "ButtonRandom")),
      TimerUpdate(Named(new QTimer(this), "TimerUpdate")), m_target(document, status), m_control(control),
      m_clock(kiln::NTick) {
    // Items are added in id order, so an item's index is its pattern id. ComboBoxTypeSelect stores
    // the index as the type; sorting the list or inserting an entry would select the wrong
    // patterns.
    for (int id = 0; id < WagaraModel::kTypeCount; ++id)
        ComboBoxType->addItem(QString::fromStdWString(kiln::WagaraStr(id)));
    ComboBoxType->setMaxVisibleItems(30);
    // Density stays off until a type is picked and the model says whether that type uses it.
    TrackBarDens->setEnabled(false);
    // The buttons never take Enter: it stays OK's.
    for (QPushButton* button : {ButtonSwap, ButtonRandom}) button->setAutoDefault(false);
    TimerUpdate->setInterval(100);

    auto* grid = new QGridLayout;
    grid->addWidget(LabelName, 0, 0);
    grid->addWidget(ComboBoxType, 0, 1, 1, 2);
    grid->addWidget(LabelSize, 1, 0);
    grid->addWidget(TrackBarSize, 1, 1);
    grid->addWidget(LabelSizeValue, 1, 2);
    grid->addWidget(LabelDens, 2, 0);
    grid->addWidget(TrackBarDens, 2, 1);
    grid->addWidget(LabelDensValue, 2, 2);
    // Room for the widest value, so the dialog does not change size while a slider moves.
    const int valueWidth = LabelSizeValue->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    LabelSizeValue->setMinimumWidth(valueWidth);
    LabelDensValue->setMinimumWidth(valueWidth);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonSwap);
    buttons->addWidget(ButtonRandom);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CheckBoxBG);
    layout->addLayout(buttons);
    AddButtonRow(layout);
    FixSize();
    // Fills the labels now, because the slider handlers do not write them and the timer starts
    // only when the form is shown.
    ShowValues();

    // The activated and clicked signals come from the user's actions, not from setting the widget
    // in code. Activated also comes when the same entry is picked again, which simply previews
    // once more.
    connect(ComboBoxType, &QComboBox::activated, this, &TFormFilterWagara::ComboBoxTypeSelect);
    connect(TrackBarSize, &QSlider::valueChanged, this, &TFormFilterWagara::TrackBarSizeChange);
    connect(TrackBarDens, &QSlider::valueChanged, this, &TFormFilterWagara::TrackBarDensChange);
    connect(CheckBoxBG, &QCheckBox::clicked, this, &TFormFilterWagara::CheckBoxBGClick);
    connect(ButtonSwap, &QPushButton::clicked, this, &TFormFilterWagara::ButtonSwapClick);
    connect(ButtonRandom, &QPushButton::clicked, this, &TFormFilterWagara::ButtonRandomClick);
    connect(TimerUpdate, &QTimer::timeout, this, &TFormFilterWagara::TimerUpdateTimer);
}

void TFormFilterWagara::Filter() {
    kiln::WagaraFilter(m_target, m_model);
}

void TFormFilterWagara::UpdateChild() {
    kiln::WagaraPreview(m_target, m_model);
}

void TFormFilterWagara::ShowValues() {
    // Reads the sliders directly, so the labels are right whatever the preview has caught up with.
    LabelSizeValue->setText(QString::number(TrackBarSize->value()));
    LabelDensValue->setText(QString::number(TrackBarDens->value()));
}

void TFormFilterWagara::ComboBoxTypeSelect() {
    m_model.type = ComboBoxType->currentIndex();
    // Must follow the line above, since the model answers for the type it holds now.
    TrackBarDens->setEnabled(m_model.DensityEnabled());
    UpdateChild();
}

void TFormFilterWagara::TrackBarSizeChange() {
    // The new size enters the model at once, though its preview waits. If another control triggers
    // a preview in the meantime, that preview already uses it.
    m_model.size = TrackBarSize->value();
    // Each move restarts nothing here but the model's note of the time; drawing on every step of a
    // drag would hold the slider up.
    m_model.SliderMoved(m_clock());
}

void TFormFilterWagara::TrackBarDensChange() {
    m_model.density = TrackBarDens->value();
    m_model.SliderMoved(m_clock());
}

void TFormFilterWagara::CheckBoxBGClick() {
    m_model.transparentBG = CheckBoxBG->isChecked();
    // No quiet time is needed for a single click; the same goes for the type list and the two
    // buttons.
    UpdateChild();
}

void TFormFilterWagara::ButtonSwapClick() {
    // Only the model is asked to swap; m_control is not touched, and showEvent reads its colours
    // again at the next opening.
    m_model.Swap();
    UpdateChild();
}

void TFormFilterWagara::ButtonRandomClick() {
    m_model.Randomize();
    UpdateChild();
}

void TFormFilterWagara::TimerUpdateTimer() {
    if (!isVisible()) return;
    // Runs on each tick, before the due check, so the numbers follow a drag even while the preview
    // is still waiting.
    ShowValues();
    if (!m_model.PreviewDue(m_clock())) return;
    // The wait cursor covers only previews started by the timer; the handlers that call
    // UpdateChild directly do not set it here.
    const kiln::TCursor cursor = kiln::BeginWaitCursor();
    UpdateChild();
    kiln::EndWaitCursor(cursor);
}

void TFormFilterWagara::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    // Comes before the preview below, so that one is drawn with the colours in use now and not
    // those of the last opening.
    m_model.Shown(m_control.Color(), m_control.ColorBG(), m_clock());
    ShowValues();
    TimerUpdate->start();
    UpdateChild();
}

void TFormFilterWagara::hideEvent(QHideEvent* event) {
    // Stopped first, so no tick asks for a preview once the form is going away.
    TimerUpdate->stop();
    CFixedDialog::hideEvent(event);
}

namespace kiln {

void FilterWagaraExecute(CDocument& document, CStatusSink& status, QWidget* owner,
                         const CMangaControl& control) {
    TFormFilterWagara& form = TFormFilterWagara::Form(document, status, owner, control);
    // Has to come before exec, since showEvent previews straight away on the work images.
    document.ViewFilter().WorkUpdate(32);
    if (form.exec() == QDialog::Accepted) {
        // The form is hidden by now, but m_model still holds the settings last chosen. A slider
        // move made just before OK counts too, even if its preview never ran, because the handlers
        // store the value at once.
        form.Filter();
        // The layer view and the navigator.
        status.FormUpdate(0x21);
    }
    // Runs after OK and Cancel alike, and before the repaint, so the window no longer draws from
    // the preview.
    document.ViewFilter().WorkClear();
    document.UpdateViewDirty();
}

} // namespace kiln
