#pragma once
// The layer property dialog: name, blend, opacity, colour, screen tone, draft, watercolour edge
// and anti-alias of the active layer, edited live on the canvas. Its engine-drawn sliders, colour
// picker, swatch and preview live in the plain half (layer_property_form.h).
#include "app/i18n/message_owner.h"
#include "app/layerpanels/layer_property_popup.h"
#include "app/widgets/dialog_kit.h"

class CImagePaintBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;

namespace kiln {
class CMangaSystem;
class CPanelHost;
} // namespace kiln

class TFormLayerProperty : public CFixedDialog,
                           public kiln::CLayerPropertyDialog,
                           public kiln::MessageTableOwner<kiln::LayerPropertyStr> {
    Q_OBJECT
public:
    TFormLayerProperty(kiln::CPanelHost& host, const kiln::CMangaSystem& system, QWidget* parent = nullptr);

    kiln::CLayerPropertyForm& Form() override { return m_form; }
    void Load(kiln::CMangaLayer& layer, const kiln::CMangaEngine& page) override;
    bool Exec() override;

    QLabel* LabelName;
    QLineEdit* EditName;
    QToolButton* SpeedButton;
    QLabel* LabelTrans;
    CImagePaintBox* PaintBoxAlpha;
    QLabel* LabelAlpha;
    QLabel* LabelOp;
    QComboBox* ComboBoxMode;
    QLabel* LabelColor;
    CImagePaintBox* PaintBoxGrad;
    CImagePaintBox* PaintBox;
    QLabel* LabelR;
    QLabel* LabelG;
    QLabel* LabelB;
    QLabel* LabelDensity;
    QLabel* LabelHalftone;
    QCheckBox* CheckBoxHalftone;
    QComboBox* ComboBoxHalftoneLine;
    QLabel* LabelLine;
    QComboBox* ComboBoxHalftoneType;
    QCheckBox* CheckBoxDraft;
    QLabel* LabelEffect;
    QComboBox* ComboBoxEffect;
    CImagePaintBox* PaintBoxEffect;
    QLabel* LabelEffectValue;
    CImagePaintBox* PaintBoxEffect2;
    QLabel* LabelEffectValue2;
    QLabel* LabelAA;
    QComboBox* ComboBoxAA;
    CImagePaintBox* PaintBoxPreview;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    kiln::CMangaLayer* ActiveLayer() const;
    // The widgets' choices into the form, then into the active layer; the canvas follows.
    void ControlsToLayer(bool render);
    // The name and screen-tone widgets into the form, which the caller reads after OK.
    void ReadCallerControls();
    void UpdateView();
    void TakePickerColour();
    void PaintBoxClick();
    void SpeedButtonClick();
    void PreviewPress(int x, int y);

    kiln::CPanelHost& m_host;
    const kiln::CMangaSystem& m_system;
    kiln::CLayerPropertyForm m_form;
    kiln::CImage32 m_swatch;
    kiln::CImage32 m_pickerSurface; // the picker, or a checker where the colour does not apply
    kiln::CImage32 m_previewSurface;
};
