#pragma once
// The radial lines dialog: focus lines aimed at a centre that the user drags on a thumbnail of
// the page, with an ellipse aspect and a wave besides the common sliders.
#include "app/filterdialogs/effect_line_form.h"
#include "core/image/image32.h"

namespace kiln {
class CFilterLineRadial;
// Filter > Draw > Radial Lines on the active document window.
void FilterConcentExecute(CDocument& document, CStatusSink& status, QWidget* owner,
                          const CMangaControl& control);
} // namespace kiln

class TFormFilterConcent : public CEffectLineForm, public CLastMadeForm<TFormFilterConcent> {
    Q_OBJECT
public:
    TFormFilterConcent(kiln::CDocument& document, kiln::CStatusSink& status,
                       const kiln::CMangaControl& control, QWidget* parent = nullptr);

    QSlider* TrackBarAspect;
    CEffectPaintBox* PaintBox;

    // The centre of the lines in page pixels.
    double CenterX() const { return m_cx; }
    double CenterY() const { return m_cy; }
    void GetLineInfo(kiln::CFilterLineRadial& line) const;
    void Draw(const kiln::TEffectLineJob& job) override;
    void Filter() override;
    // The thumbnail of the page and the centre at the page's or the selection's middle.
    void Prepare(kiln::CDocument& document) override;
    // A move with the left button held at (x, y) of the paint box puts the centre there.
    void PaintBoxMouseMove(int x, int y);
    void PaintBoxMouseUp();

private:
    void PaintBoxPaint(QPainter& painter);

    kiln::CImage32 m_thumb;
    // Thumbnail width / page width, and the thumbnail's place in the paint box.
    double m_scale = 1.0;
    int m_thumbX = 0;
    int m_thumbY = 0;
    double m_cx = 0.0;
    double m_cy = 0.0;
};
