#pragma once
// The gradient page of the tool options window: the colour mode, shape and wrap lists and the
// preview. In the gradient-map mode the preview is what hands the preset picked in the preset
// window to the gradient tool, so every change that can alter the map redraws it.
#include "app/toolpanels/option_page.h"
#include "core/image/image32.h"

#include <memory>

class CImagePaintBox;
class TFormGradEdit;

class CGradOptionPage : public CToolOptionPage {
public:
    static constexpr int kColorCustom = 3;

    explicit CGradOptionPage(TFormControl& form);
    ~CGradOptionPage() override;

    void UpdateView() override;
    void Created() override { UpdateGradControl(); }

    // Shape and wrap are the preset's own in the gradient-map mode.
    void UpdateGradControl();
    void ComboBoxGradColorSelect();
    // A press on the preview: the gradient-map mode, then the preset window.
    void PaintBoxGradMouseDown();

    const kiln::CImage32& Preview() const { return m_preview; }
    TFormGradEdit& Presets() { return *m_presets; }

private:
    void DrawGradPreview();
    // Copies the lists into the drawing state and redraws the preview.
    void Apply();

    kiln::CImage32 m_preview;
    CImagePaintBox* m_box = nullptr;
    std::unique_ptr<TFormGradEdit> m_presets;
};
