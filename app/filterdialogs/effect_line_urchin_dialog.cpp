/*
 * Turns the urchin lines controls into a CFilterLineUrchin and draws it, on top of the shared
 * CEffectLineForm. Prepare must run before Draw, since it stores the centre that Draw hands to the
 * filter, while GetLineInfo reads the sliders and taper boxes afresh at each drawing. A change of
 * a taper box goes through the form's Protocol for a new preview, except while a reset is running.
 */
#include "app/filterdialogs/effect_line_urchin_dialog.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/widgets/named.h"
#include "core/engine/manga_engine.h"
#include "core/filters/filter_line_urchin.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QSlider>

TFormFilterUni::TFormFilterUni(kiln::CDocument& document, kiln::CStatusSink& status,
                               const kiln::CMangaControl& control, QWidget* parent)
    : CEffectLineForm(document, status, control, "FormFilterUni", QStringLiteral("ウニフラッシュ"), 50,
                      parent),
      CLastMadeForm(m_target), TrackBarOffsetRandom(AddSlider(kiln::kOffsetRandomSlider)),
      CheckBoxOutside(Named(new QCheckBox(QStringLiteral("外抜き"), this), "CheckBoxOutside")),
      CheckBoxInside(Named(new QCheckBox(QStringLiteral("内抜き"), this), "CheckBoxInside")),
      TrackBarCenter(AddSlider(kiln::kCenterSlider)) {
    // No caption table names this hint: it reads as laid out in every language.
    TrackBarCenter->setToolTip(QStringLiteral("入り抜きの中心位置"));
    // Both boxes are turned on before their signals are connected, so building the form starts no
    // preview.
    CheckBoxOutside->setChecked(true);
    CheckBoxInside->setChecked(true);
    auto* taper = new QHBoxLayout;
    taper->addWidget(CheckBoxOutside);
    taper->addWidget(CheckBoxInside);
    taper->addStretch(1);
    // Taken before AddWave, while the centre slider's row is still the last one.
    const int row = m_grid->rowCount();
    // The centre slider's row begins with the taper boxes, whose both ends it places.
    m_grid->addLayout(taper, row - 1, 0);
    AddWave();
    // toggled, not clicked: Reset turns the boxes on from code, and the centre slider follows.
    connect(CheckBoxOutside, &QCheckBox::toggled, this, &TFormFilterUni::CheckBoxOutsideClick);
    connect(CheckBoxInside, &QCheckBox::toggled, this, &TFormFilterUni::CheckBoxOutsideClick);
    UpdateLabel();
}

// The base fills the settings shared by the line dialogs, then the urchin's own are added. The
// sliders hold whole percents and the filter takes fractions: a centre of 25 becomes 0.25.
void TFormFilterUni::GetLineInfo(kiln::CFilterLineUrchin& line) const {
    CEffectLineForm::GetLineInfo(line);
    line.offsetRandom = TrackBarOffsetRandom->value() / 100.0;
    line.outside = CheckBoxOutside->isChecked();
    line.inside = CheckBoxInside->isChecked();
    line.center = TrackBarCenter->value() / 100.0;
}

void TFormFilterUni::Draw(const kiln::TEffectLineJob& job) {
    kiln::CFilterLineUrchin line;
    GetLineInfo(line);
    job.Setup(line);
    // The lambda is generic because the type of the destination and of the colour is left to Into.
    // The settings must be complete in line before this call.
    job.Into([&](auto* dst, kiln::NRECT* ref, auto color) {
        line.Rasterlize(dst, ref, job.scale, m_cx, m_cy, color);
    });
}

void TFormFilterUni::Filter() {
    kiln::EffectLineApply(m_target, m_control, *this, "Filter (Uni)", false);
}

// A form that is used again may meet another page or selection, so the centre is taken anew from
// the document given.
void TFormFilterUni::Prepare(kiln::CDocument& document) {
    CEffectLineForm::Prepare(document);
    kiln::EffectLineCentre(document.Page(), &m_cx, &m_cy);
}

// setChecked emits toggled only for a box that was off, so CheckBoxOutsideClick may run twice,
// once or not at all here.
void TFormFilterUni::ResetControls() {
    CEffectLineForm::ResetControls();
    CheckBoxOutside->setChecked(true);
    CheckBoxInside->setChecked(true);
}

void TFormFilterUni::CheckBoxOutsideClick() {
    // Reset previews once when it is done.
    if (!Protocol().Resetting()) {
        Protocol().InitState();
        Protocol().FullPreview();
    }
    // Stands outside the test above so that a reset updates it too. Disabling the slider keeps its
    // value, which GetLineInfo still passes on.
    TrackBarCenter->setEnabled(CheckBoxOutside->isChecked() && CheckBoxInside->isChecked());
}

namespace kiln {

void FilterUniExecute(CDocument& document, CStatusSink& status, QWidget* owner,
                      const CMangaControl& control) {
    EffectLineExecute({document, status}, TFormFilterUni::Form(document, status, owner, control));
}

} // namespace kiln
