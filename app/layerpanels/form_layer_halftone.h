#pragma once
// The halftone dialog: the screen tone of the active 8-bit layer, previewed on the canvas and
// in a grey-ramp strip as the artist types. Its plain half is layer_halftone_form.h; the command
// around it is PopupLayerHalftone.
#include "app/i18n/message_owner.h"
#include "app/layerpanels/layer_halftone_popup.h"
#include "app/widgets/dialog_kit.h"

class CImagePaintBox;
class QCheckBox;
class QComboBox;
class QLabel;

namespace kiln {
class CPanelHost;
}

class TFormLayerHalftone : public CFixedDialog,
                           public kiln::CLayerHalftoneDialog,
                           public kiln::MessageTableOwner<kiln::LayerHalftoneStr> {
    Q_OBJECT
public:
    explicit TFormLayerHalftone(kiln::CPanelHost& host, QWidget* parent = nullptr);

    kiln::CLayerHalftoneForm& Form() override { return m_form; }
    bool Exec() override;

    // The strip, from the active layer's tone; nothing without a document.
    void UpdateView();
    // The controls' tone onto the active layer and the canvas; a line count that is not a number
    // keeps the preview as it was.
    void UpdateHalftone();

    CImagePaintBox* PaintBox;
    QLabel* LabelHalftone;
    QCheckBox* CheckBoxHalftone;
    QComboBox* ComboBoxHalftoneLine;
    QLabel* LabelLine;
    QComboBox* ComboBoxHalftoneType;

protected:
    void showEvent(QShowEvent* event) override;

private:
    kiln::CMangaLayer* ActiveLayer() const;
    // The widgets into the form, then the preview (only while the dialog shows, where asked).
    void ControlsChanged(bool onlyVisible);

    kiln::CPanelHost& m_host;
    kiln::CLayerHalftoneForm m_form;
    kiln::CImage32 m_surface;
};
