/*
 * Builds the controls the effect-line dialogs have in common and connects them to the protocol
 * object. A slider change reaches the protocol through TrackBarLenChange and the timer gives it
 * ticks; the protocol in turn reads the positions through State and asks for pictures through
 * UpdateChild. GetLineInfo scales the same controls into the generator's fields. Slider rows have
 * to come from AddSlider, because the labels, the snapshot and the reset all walk m_rows.
 * EffectLineExecute wraps one modal showing, from the switch to the work image to its clearing.
 */
#include "app/filterdialogs/effect_line_form.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/effect_line_labels.h"
#include "app/filterdialogs/filter_update_bits.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/named.h"
#include "core/base/tick.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/filter_line_base.h"
#include "core/view/manga_view_filter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

CEffectPaintBox::CEffectPaintBox(QWidget* parent, std::function<void(QPainter&)> paint)
    : QWidget(parent), m_paint(std::move(paint)) {
    setObjectName(QStringLiteral("PaintBox"));
    setFixedSize(200, 293);
    setCursor(Qt::PointingHandCursor);
}

void CEffectPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_paint(painter);
}

// A move changes no button, so the held ones are read from buttons(); at a release the left button
// has already left that set, and button() names it instead. Either callback may be left empty.
void CEffectPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && dragged)
        dragged(int(event->position().x()), int(event->position().y()));
}

void CEffectPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && released) released();
}

// The protocol reaches the clock through a lambda that reads m_clock at the time of the call, so a
// clock given later to SetClock takes effect without rebuilding the protocol.
CEffectLineForm::CEffectLineForm(kiln::CDocument& document, kiln::CStatusSink& status,
                                 const kiln::CMangaControl& control, const char* objectName,
                                 const QString& caption, int lenDefault, QWidget* parent)
    : CFixedDialog(QLatin1String(objectName), caption, parent),
      CheckBoxAADraw(Named(new QCheckBox(QStringLiteral("アンチエイリアス"), this), "CheckBoxAADraw")),
      ButtonReset(Named(new QPushButton(QStringLiteral("リセット"), this), "ButtonReset")),
      ButtonRnd(Named(new QPushButton(QStringLiteral("乱数初期化"), this), "ButtonRnd")),
      StatusBar(Named(new QStatusBar(this), "StatusBar")), Timer(Named(new QTimer(this), "Timer")),
      m_target(document, status), m_control(control), m_body(new QHBoxLayout), m_grid(new QGridLayout),
      m_options(new QHBoxLayout), m_clock(kiln::NTick),
      m_protocol([this] { return m_clock(); }, [this] { return State(); },
                 [this](bool fast, bool lineMode) { UpdateChild(fast, lineMode); }) {
    // Qt makes push buttons in a dialog auto-default, so without this Enter could press Reset or
    // Init Random.
    ButtonReset->setAutoDefault(false);
    ButtonRnd->setAutoDefault(false);
    CheckBoxAADraw->setChecked(true);
    StatusBar->setSizeGripEnabled(false);
    Timer->setInterval(100);

    const auto common = kiln::CommonEffectSliders(lenDefault);
    for (const kiln::TEffectSlider& slider : common) AddSlider(slider);
    // The pointers are taken by row index, so CommonEffectSliders must keep the order length,
    // width, density, then their random parts. Another order would send positions to the wrong
    // fields in GetLineInfo.
    TrackBarLen = m_rows[0].slider;
    TrackBarWidth = m_rows[1].slider;
    TrackBarDensity = m_rows[2].slider;
    TrackBarLenRandom = m_rows[3].slider;
    TrackBarWidthRandom = m_rows[4].slider;
    TrackBarDensityRandom = m_rows[5].slider;

    auto* right = new QVBoxLayout;
    right->addLayout(m_grid);
    m_options->addWidget(CheckBoxAADraw);
    m_options->addStretch(1);
    right->addLayout(m_options);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonReset);
    buttons->addWidget(ButtonRnd);
    buttons->addStretch(1);
    right->addLayout(buttons);
    right->addStretch(1);
    AddButtonRow(right);
    m_body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_body);
    layout->addWidget(StatusBar);
    FixSize();

    connect(Timer, &QTimer::timeout, this, &CEffectLineForm::TimerTimer);
    connect(ButtonReset, &QPushButton::clicked, this, &CEffectLineForm::ButtonResetClick);
    connect(ButtonRnd, &QPushButton::clicked, this, &CEffectLineForm::ButtonRndClick);
    // Unlike toggled, clicked is not emitted by setChecked, so ticking the box from code starts no
    // preview.
    connect(CheckBoxAADraw, &QCheckBox::clicked, this, &CEffectLineForm::CheckBoxAADrawClick);
}

CEffectLineForm::~CEffectLineForm() = default;

QSlider* CEffectLineForm::AddSlider(const kiln::TEffectSlider& table) {
    // Read once, before anything is added: the label would raise the count and push its slider one
    // row lower.
    const int row = m_grid->rowCount();
    if (table.label) {
        auto* label = new QLabel(QString::fromWCharArray(table.caption), this);
        label->setObjectName(QLatin1String(table.label));
        m_grid->addWidget(label, row, 0);
    }
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QLatin1String(table.name));
    slider->setRange(table.min, table.max);
    slider->setValue(table.def);
    slider->setMinimumWidth(200);
    QLabel* value = nullptr;
    if (table.valueLabel) {
        value = new QLabel(this);
        value->setObjectName(QLatin1String(table.valueLabel));
        value->setMinimumWidth(130);
    }
    m_grid->addWidget(slider, row, 1);
    if (value) m_grid->addWidget(value, row, 2);
    // The row keeps its own copy of the table entry, from which ResetControls later takes the
    // default and AddWave the label's name.
    m_rows.push_back({table, slider, value});
    // Connected after setRange and setValue, so setting up the row does not count as a change by
    // the user.
    connect(slider, &QSlider::valueChanged, this, &CEffectLineForm::TrackBarLenChange);
    return slider;
}

void CEffectLineForm::AddWave() {
    const int row = m_grid->rowCount();
    auto* label = new QLabel(QString::fromWCharArray(kiln::kWaveNumBox.caption), this);
    label->setObjectName(QLatin1String(kiln::kWaveNumBox.label));
    UpDownWaveNum = Named(new TClampingSpinBox(this), kiln::kWaveNumBox.name);
    UpDownWaveNum->setRange(kiln::kWaveNumBox.min, kiln::kWaveNumBox.max);
    m_grid->addWidget(label, row, 0);
    m_grid->addWidget(UpDownWaveNum, row, 1, Qt::AlignLeft);
    // The timer previews a new wave number once it rests.
    connect(UpDownWaveNum, &QSpinBox::valueChanged, this, [this] { m_protocol.Touched(); });
    TrackBarWavePower = AddSlider(kiln::kWavePowerSlider);
    TrackBarWavePhase = AddSlider(kiln::kWavePhaseSlider);
    // Gathers slider, value label and caption label of both wave rows. The caption is found by the
    // object name AddSlider gave it. ApplyWaveEnabled uses the entries without a null check, so
    // both wave tables need a label and a value label.
    for (const TRow& r : m_rows)
        if (r.slider == TrackBarWavePower || r.slider == TrackBarWavePhase)
            m_waveControls.insert(m_waveControls.end(),
                                  {r.slider, r.value, findChild<QLabel*>(r.table.label)});
    ApplyWaveEnabled();
}

// Power and phase mean nothing at wave number 0, so they are disabled then. This runs on timer
// ticks, hence setEnabled is called just for a control whose state differs.
void CEffectLineForm::ApplyWaveEnabled() {
    const bool on = UpDownWaveNum && UpDownWaveNum->value() != 0;
    for (QWidget* control : m_waveControls)
        if (control->isEnabled() != on) control->setEnabled(on);
}

// Values come in the order the rows were added, with the wave number last where there is one. The
// anti-alias box is not part of it, so CheckBoxAADrawClick has to ask for its own preview.
kiln::CEffectLineProtocol::TState CEffectLineForm::State() const {
    kiln::CEffectLineProtocol::TState state;
    for (const TRow& r : m_rows) state.push_back(r.slider->value());
    if (UpDownWaveNum) state.push_back(UpDownWaveNum->value());
    return state;
}

// Percent positions become fractions, 50 giving 0.5. Width counts in quarter pixels and is half
// the width shown in the label: position 33 gives 8.25 here and 16.50 px there. Without a wave the
// generator's wave fields are left as they were.
void CEffectLineForm::GetLineInfo(kiln::CFilterLineBase& line) const {
    line.len = TrackBarLen->value() / 100.0;
    line.width = TrackBarWidth->value() * 0.25;
    line.density = TrackBarDensity->value() / 100.0;
    line.lenRandom = TrackBarLenRandom->value() / 100.0;
    line.widthRandom = TrackBarWidthRandom->value() / 100.0;
    line.densityRandom = TrackBarDensityRandom->value() / 100.0;
    if (UpDownWaveNum) {
        line.waveNum = UpDownWaveNum->value();
        line.wavePower = TrackBarWavePower->value() / 100.0;
        line.wavePhase = TrackBarWavePhase->value() / 100.0;
    }
    line.aa = CheckBoxAADraw->isChecked();
}

void CEffectLineForm::UpdateLabel() {
    const int dpi = m_target.Document().Page().Dpi();
    for (const TRow& r : m_rows) {
        // A row whose table names no value label has nothing to update.
        if (!r.value) continue;
        const int position = r.slider->value();
        r.value->setText(r.slider == TrackBarWidth
                             ? QString::fromStdWString(kiln::LineWidthText(position, dpi))
                             : QString::number(position));
    }
}

void CEffectLineForm::UpdateChild(bool fast, bool lineMode) {
    UpdateLabel();
    kiln::EffectLinePreview(m_target, m_control, *this, fast, lineMode);
}

void CEffectLineForm::Prepare(kiln::CDocument& document) {
    const kiln::CMangaLayer* layer = document.Page().ActiveLayer();
    // Without an active layer the box stays enabled.
    CheckBoxAADraw->setEnabled(!layer || layer->type != kiln::Layer1bpp);
}

// AddSlider connects all slider rows here, not just the length.
void CEffectLineForm::TrackBarLenChange() {
    m_protocol.SliderChanged();
}

void CEffectLineForm::TimerTimer() {
    // EffectLineExecute starts the timer before the dialog shows, so ticks that come while it is
    // hidden are dropped.
    if (!isVisible()) return;
    ApplyWaveEnabled();
    m_protocol.Tick();
}

// The values are set through the normal setters, which emit valueChanged; call this through the
// protocol's Reset, as ButtonResetClick does, or the rows report their changes one by one.
void CEffectLineForm::ResetControls() {
    for (const TRow& r : m_rows) r.slider->setValue(r.table.def);
    if (UpDownWaveNum) UpDownWaveNum->setValue(kiln::kWaveNumBox.def);
}

void CEffectLineForm::ButtonResetClick() {
    m_protocol.Reset([this] { ResetControls(); });
}

void CEffectLineForm::ButtonRndClick() {
    // The seed changes before the preview is asked for, so the picture shows the new random lines
    // while the sliders stay where they are.
    m_protocol.NewSeed();
    m_protocol.FullPreview();
}

void CEffectLineForm::CheckBoxAADrawClick() {
    m_protocol.InitState();
    m_protocol.FullPreview();
}

// Runs again when a kept form is shown once more, so the picture starts from the positions the
// controls still hold.
void CEffectLineForm::showEvent(QShowEvent* event) {
    CFixedDialog::showEvent(event);
    UpdateLabel();
    m_protocol.FullPreview();
}

namespace kiln {

void EffectLineExecute(const CFilterTarget& target, CEffectLineForm& form) {
    CDocument& document = target.Document();
    document.ViewFilter().WorkUpdate(32);
    form.Prepare(document);
    // exec() inside ShowModal runs the event loop that delivers the ticks, so the timer has to be
    // running before it.
    form.Timer->start();
    form.Protocol().InitState();
    if (form.ShowModal()) {
        // The main window is told after Filter has painted, so it refreshes from the finished
        // layer.
        form.Filter();
        target.Status().FormUpdate(kFilterUpdate);
    }
    // Stopped before the work image is cleared, so that no later tick can start another preview on
    // it.
    form.Timer->stop();
    document.ViewFilter().WorkClear();
    document.UpdateViewDirty();
}

} // namespace kiln
