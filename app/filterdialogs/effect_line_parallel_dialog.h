#pragma once
// The parallel lines dialog: speed lines in a direction typed, picked or dragged on an arrow,
// tapered or not, with two presets; on a 1-bit layer OK can screen them into halftone dots so
// that their tapered ends fade.
#include "app/filterdialogs/effect_line_form.h"
#include "platform/hook_message.h"

class QComboBox;

namespace kiln {
class CFilterLineParallel;
// Filter > Draw > Parallel Lines on the active document window.
void FilterRyusenExecute(CDocument& document, CStatusSink& status, QWidget* owner,
                         const CMangaControl& control);
} // namespace kiln

class TFormFilterRyusen : public CEffectLineForm, public CLastMadeForm<TFormFilterRyusen> {
    Q_OBJECT
public:
    TFormFilterRyusen(kiln::CDocument& document, kiln::CStatusSink& status,
                      const kiln::CMangaControl& control, QWidget* parent = nullptr);

    QComboBox* ComboBoxRad;
    QCheckBox* CheckBoxNuki;
    QCheckBox* CheckBoxHalftone;
    QComboBox* ComboBoxType;
    CEffectPaintBox* PaintBox;

    // The angle box as radians, 0 when its text is not an integer.
    double Rad() const;
    void GetLineInfo(kiln::CFilterLineParallel& line) const;
    void Draw(const kiln::TEffectLineJob& job) override;
    void Filter() override;
    // The halftone box is there for 1-bit layers only.
    void Prepare(kiln::CDocument& document) override;
    // A move with the left button held at (x, y) of the paint box points the lines there.
    void PaintBoxMouseMove(int x, int y);
    void PaintBoxMouseUp();

public slots:
    void CheckBoxNukiClick();
    void CheckBoxHalftoneMouseUp();
    void ComboBoxTypeSelect();
    void ComboBoxRadSelect();

protected:
    // The preset ComboBoxType shows.
    void ResetControls() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintBoxPaint(QPainter& painter);

    // Neither the wheel nor the keys change the preset, which would reset every control.
    kiln::CHookMessage m_typeHook;
};
