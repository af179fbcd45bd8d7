#pragma once
// The sea-urchin lines dialog: a flash of spikes in a ring inside the ellipse inscribed in the
// page (or the selection's bounds), pointed outward, inward or both ways, moved inward at random,
// with a wave. It has no paint box: the centre is the middle of the page or of the selection.
#include "app/filterdialogs/effect_line_form.h"

namespace kiln {
class CFilterLineUrchin;
// Filter > Draw > Sea Urchin Lines on the active document window.
void FilterUniExecute(CDocument& document, CStatusSink& status, QWidget* owner, const CMangaControl& control);
} // namespace kiln

class TFormFilterUni : public CEffectLineForm, public CLastMadeForm<TFormFilterUni> {
    Q_OBJECT
public:
    TFormFilterUni(kiln::CDocument& document, kiln::CStatusSink& status, const kiln::CMangaControl& control,
                   QWidget* parent = nullptr);

    QSlider* TrackBarOffsetRandom;
    QCheckBox* CheckBoxOutside;
    QCheckBox* CheckBoxInside;
    // Where a spike pointed at both ends is widest; enabled only while both taper boxes are on.
    QSlider* TrackBarCenter;

    double CenterX() const { return m_cx; }
    double CenterY() const { return m_cy; }
    void GetLineInfo(kiln::CFilterLineUrchin& line) const;
    void Draw(const kiln::TEffectLineJob& job) override;
    void Filter() override;
    // The centre at the page's or the selection's middle.
    void Prepare(kiln::CDocument& document) override;

public slots:
    // Either taper box changed, by the user or by Reset.
    void CheckBoxOutsideClick();

protected:
    // The table's defaults, and both taper boxes on.
    void ResetControls() override;

private:
    double m_cx = 0.0;
    double m_cy = 0.0;
};
