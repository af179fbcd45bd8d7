/*
 * Adds an angle, an arrow to drag it with, a taper switch, a halftone switch and two presets to
 * the common effect-line form. The angle is kept only as the text of its box: dragging writes it,
 * and the arrow and the generator read it through Rad. A click on the taper switch or a typed
 * angle takes a snapshot and previews in full at once, while a drag previews fast and leaves the
 * full preview to the protocol's tick. Draw builds a new generator for each run, and Filter passes
 * the form itself on, so OK comes back to the same Draw.
 */
#include "app/filterdialogs/effect_line_parallel_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/effect_line_angle.h"
#include "app/filterdialogs/effect_line_paint.h"
#include "app/widgets/named.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/filter_line_parallel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QStatusBar>

#include <array>
#include <cmath>

namespace {

struct TPreset {
    // Same order as the array in ResetControls: length, width, density, then the randomness of
    // each. A value moved here would land on another slider.
    std::array<int, 6> sliders;
    const wchar_t* angle;
    bool nuki;
};

// "デフォルト設定": ordinary speed lines; "万線設定": even hatching, full-length bands at 0 degrees.
constexpr TPreset kPresets[] = {
    {{75, 33, 25, 20, 0, 20}, L"90", true},
    {{100, 25, 25, 0, 0, 0}, L"0", false},
};

} // namespace

// CEffectLineForm has to stay before CLastMadeForm among the bases, since the second is
// constructed from the first one's m_target.
TFormFilterRyusen::TFormFilterRyusen(kiln::CDocument& document, kiln::CStatusSink& status,
                                     const kiln::CMangaControl& control, QWidget* parent)
    : CEffectLineForm(document, status, control, "FormFilterRyusen", QStringLiteral("流線"), 75, parent),
      CLastMadeForm(m_target), ComboBoxRad(Named(new QComboBox(this), "ComboBoxRad")),
      CheckBoxNuki(Named(new QCheckBox(QStringLiteral("抜き"), this), "CheckBoxNuki")),
      CheckBoxHalftone(Named(new QCheckBox(QStringLiteral("ハーフトーン"), this), "CheckBoxHalftone")),
      ComboBoxType(Named(new QComboBox(this), "ComboBoxType")),
      PaintBox(new CEffectPaintBox(this, [this](QPainter& painter) { PaintBoxPaint(painter); })) {
    ComboBoxRad->setEditable(true);
    // The default completer would extend a typed "1" to a list entry such as "135", and the lines
    // would follow that instead of the typed text.
    ComboBoxRad->setCompleter(nullptr);
    ComboBoxRad->setMaxVisibleItems(20);
    for (const char* item : {"-180", "-135", "-90", "-45", "0", "45", "90", "135", "180"})
        ComboBoxRad->addItem(QLatin1String(item));
    // Set after the list is filled, because the first addItem makes "-180" the current entry and
    // puts it into the box.
    ComboBoxRad->setEditText(QStringLiteral("90"));
    CheckBoxNuki->setChecked(true);
    ComboBoxType->addItem(QStringLiteral("デフォルト設定"));
    ComboBoxType->addItem(QStringLiteral("万線設定"));
    ComboBoxType->setCurrentIndex(0);
    m_typeHook.Set(this, ComboBoxType,
                   kiln::CHookMessage::HM_Wheel | kiln::CHookMessage::HM_KeyDown |
                       kiln::CHookMessage::HM_KeyUp);

    auto* angle = new QHBoxLayout;
    angle->addWidget(Named(new QLabel(QStringLiteral("角度"), this), "LabelAngle"));
    angle->addWidget(ComboBoxRad);
    angle->addWidget(Named(new QLabel(QStringLiteral("度"), this), "LabelDeg"));
    angle->addStretch(1);
    m_grid->addLayout(angle, m_grid->rowCount(), 0, 1, 3);
    m_options->insertWidget(0, CheckBoxNuki);
    m_options->insertWidget(2, CheckBoxHalftone);
    m_options->addWidget(ComboBoxType);
    m_body->insertWidget(0, PaintBox, 0, Qt::AlignTop);
    PaintBox->dragged = [this](int x, int y) { PaintBoxMouseMove(x, y); };
    PaintBox->released = [this] { PaintBoxMouseUp(); };
    // Whatever the artist types or pastes into the angle box previews at once.
    connect(ComboBoxRad->lineEdit(), &QLineEdit::textEdited, this, &TFormFilterRyusen::ComboBoxRadSelect);
    Protocol().OnSnapshot([this] { StatusBar->clearMessage(); });

    // clicked, activated and textEdited are emitted for the user's input only, so setting these
    // boxes from code, as ResetControls does, starts no preview through them.
    connect(CheckBoxNuki, &QCheckBox::clicked, this, &TFormFilterRyusen::CheckBoxNukiClick);
    connect(CheckBoxHalftone, &QCheckBox::clicked, this, &TFormFilterRyusen::CheckBoxHalftoneMouseUp);
    connect(ComboBoxType, &QComboBox::activated, this, &TFormFilterRyusen::ComboBoxTypeSelect);
    connect(ComboBoxRad, &QComboBox::activated, this, &TFormFilterRyusen::ComboBoxRadSelect);
    UpdateLabel();
}

// Reads the text and not the list index, so angles that are not in the list count too; "90" gives
// about 1.571.
double TFormFilterRyusen::Rad() const {
    return kiln::AngleRadians(ComboBoxRad->currentText().toStdWString());
}

void TFormFilterRyusen::GetLineInfo(kiln::CFilterLineParallel& line) const {
    CEffectLineForm::GetLineInfo(line);
    line.nuki = CheckBoxNuki->isChecked();
    line.rad = Rad();
}

void TFormFilterRyusen::Draw(const kiln::TEffectLineJob& job) {
    kiln::CFilterLineParallel line;
    GetLineInfo(line);
    // After GetLineInfo, because a job with forceAA must have the last word on line.aa.
    job.Setup(line);
    job.Into([&](auto* dst, kiln::NRECT* ref, auto color) { line.Rasterlize(dst, ref, job.scale, color); });
}

// The halftone box may still be checked while Prepare has it disabled; EffectLineApply ignores the
// flag unless the layer is 1-bit.
void TFormFilterRyusen::Filter() {
    kiln::EffectLineApply(m_target, m_control, *this, "Filter (Line)", CheckBoxHalftone->isChecked());
}

void TFormFilterRyusen::Prepare(kiln::CDocument& document) {
    CEffectLineForm::Prepare(document);
    const kiln::CMangaLayer* layer = document.Page().ActiveLayer();
    CheckBoxHalftone->setEnabled(layer && layer->type == kiln::Layer1bpp);
}

void TFormFilterRyusen::ResetControls() {
    // Any index but 1, also -1 for no selection, falls back to the first preset.
    const TPreset& preset = kPresets[ComboBoxType->currentIndex() == 1 ? 1 : 0];
    QSlider* const sliders[] = {TrackBarLen,       TrackBarWidth,       TrackBarDensity,
                                TrackBarLenRandom, TrackBarWidthRandom, TrackBarDensityRandom};
    // setValue signals each change, so these moves belong inside the protocol's Reset, which mutes
    // the slider handlers and previews once at the end.
    for (size_t i = 0; i < preset.sliders.size(); ++i) sliders[i]->setValue(preset.sliders[i]);
    ComboBoxRad->setEditText(QString::fromWCharArray(preset.angle));
    CheckBoxNuki->setChecked(preset.nuki);
    PaintBox->update();
}

// The text is written first: Dragged previews before it returns, and that preview takes the angle
// from the box.
void TFormFilterRyusen::PaintBoxMouseMove(int x, int y) {
    ComboBoxRad->setEditText(QString::number(kiln::DragAngle(x, y, PaintBox->width(), PaintBox->height())));
    PaintBox->update();
    Protocol().Dragged();
}

void TFormFilterRyusen::PaintBoxMouseUp() {
    Protocol().DragEnded();
}

// The snapshot is taken before the preview so that the next tick finds no pending change and does
// not draw the same full preview again.
void TFormFilterRyusen::CheckBoxNukiClick() {
    Protocol().InitState();
    Protocol().FullPreview();
}

// Starts no preview, because the box is read for OK in Filter and is not part of GetLineInfo. The
// message stays until the next snapshot clears it.
void TFormFilterRyusen::CheckBoxHalftoneMouseUp() {
    // Not translated.
    StatusBar->showMessage(
        CheckBoxHalftone->isChecked()
            ? QStringLiteral("ハーフトーン処理で線の抜きを滑らかに出します (600dpi 以上推奨)")
            : QStringLiteral("ハーフトーン処理OFF"));
}

// activated also comes when the shown entry is picked again, so that puts the preset's values back
// after the controls were moved.
void TFormFilterRyusen::ComboBoxTypeSelect() {
    ButtonResetClick();
}

void TFormFilterRyusen::ComboBoxRadSelect() {
    Protocol().InitState();
    Protocol().FullPreview();
    PaintBox->update();
}

void TFormFilterRyusen::keyPressEvent(QKeyEvent* event) {
    // The preset list's keys come here and change nothing: Enter over it does not press OK.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Other keys over the list, and Enter anywhere else, still go to the base form.
    if (enter && focusWidget() == ComboBoxType) return event->accept();
    CEffectLineForm::keyPressEvent(event);
}

void TFormFilterRyusen::PaintBoxPaint(QPainter& painter) {
    kiln::PaintCheckerboard(painter, PaintBox->size());
    // A narrow triangle 100 pixels long and 10 wide at its back, pointing along the lines: in
    // white, then in red one pixel right and down.
    const double t = Rad();
    const double c = std::cos(t), s = std::sin(t);
    // Tip first, then the two back corners, around the origin, which the loop below puts at the
    // middle of the paint box.
    const QPointF corners[] = {{50, 0}, {-50, 5}, {-50, -5}};
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& [shift, colour] : {std::pair{0, QColor(Qt::white)}, std::pair{1, QColor(255, 0, 0)}}) {
        const int ox = PaintBox->width() / 2 + shift, oy = PaintBox->height() / 2 + shift;
        QPoint points[3];
        for (int i = 0; i < 3; ++i) {
            const QPointF p = corners[i];
            // Rotation about the origin with y growing downwards, so positive angles turn
            // clockwise on screen. At 90 degrees the tip (50, 0) becomes (0, 50), straight below
            // the middle, and (-50, 5) becomes (-5, -50).
            points[i] = QPoint(ox + int(p.x() * c - p.y() * s), oy + int(p.x() * s + p.y() * c));
        }
        painter.setPen(colour);
        painter.drawPolygon(points, 3);
    }
}

namespace kiln {

void FilterRyusenExecute(CDocument& document, CStatusSink& status, QWidget* owner,
                         const CMangaControl& control) {
    EffectLineExecute({document, status}, TFormFilterRyusen::Form(document, status, owner, control));
}

} // namespace kiln
