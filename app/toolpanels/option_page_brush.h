#pragma once
// The brush pages of the tool options window: the stroke-shape strip above every brush page, the
// normal brush (stabiliser, curve interpolation, pressure, anti-aliasing, dither), the eraser,
// the dot pen's size and the stamp's mode and edge with its two pictures.
#include "app/toolpanels/option_page.h"
#include "core/image/image32.h"

class QComboBox;
class CImagePaintBox;

class CBrushOptionPages : public CToolOptionPage {
public:
    explicit CBrushOptionPages(TFormControl& form);

    void EnableDisable() override;
    void UpdateView() override;
    void BeforeCopy() override;

    void ComboBoxBrushTypeSelect(int index);
    void ComboBoxStampModeSelect(int index);

    // The stamp's source picture and the current-point picture, 50 x 50.
    const kiln::CImage32& StampSource() const { return m_stampSource; }
    const kiln::CImage32& StampPoint() const { return m_stampPoint; }

private:
    void BuildBrushType();
    void BuildBrush();
    void BuildErase();
    void BuildDot();
    void BuildStamp();
    // Copy mode: the active document's layer around the stamp's source, and around the point it
    // copies from once the first stroke has begun.
    void DrawCopySource();

    kiln::CImage32 m_stampSource;
    kiln::CImage32 m_stampPoint;
    CImagePaintBox* m_stampBoxes[2] = {};
};
