#pragma once
// The strip at the top of the layer panel that edits the active layer of the active document:
// the blend list, the opacity slider with its percentage (the value reaches the layer when the
// drag ends) and the protect-alpha, clipping and lock boxes, which act on every selected layer.
// Also the two commands that copy the foreground colour into a layer's display colour and back.
// Keys on its controls go to the active document as the canvas would take them; wheel turns go
// to the panel's window instead of changing a control.
#include "app/document/doc_host.h"
#include "app/widgets/image_paint_box.h"
#include "core/panelviews/multi_track_bar.h"

#include <QObject>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kiln {
class CDocument;
class CMangaControl;
class CMangaLayer;
struct TPanels;

// Fills any combo box with the blend list for the layer's kind and selects the layer's mode;
// without a layer the list of a plain layer, nothing selected.
void SetBlendCombo(QComboBox* box, const CMangaLayer* layer);
} // namespace kiln

class CLayerStrip : public QObject {
public:
    // Builds the controls inside panel, the layer panel's 73-pixel top strip. With panels the
    // layer list, the navigator, the undo list and the colour panel follow the changes.
    CLayerStrip(QWidget* panel, const kiln::TDocHost& host, kiln::CMangaControl& control,
                const kiln::TPanels* panels = nullptr);
    ~CLayerStrip() override;

    // The controls take the active layer's mode, opacity and flags (disabled without a document).
    void UpdateControl();
    // Redraws the slider.
    void UpdateView();

    // The flags of the active layer, or of every selected layer, toggled with one record.
    void OnProtectAlpha();
    void OnClipping();
    void OnLock();
    // The foreground colour to the active layer's display colour and back.
    void OnFore2Layer();
    void OnLayer2Fore();
    // The same for the layer at a stack index (the row the popup was opened on); nothing for an
    // index outside the stack.
    void Fore2Layer(int layer);
    void Layer2Fore(int layer);

    kiln::CMultiTrackBar& Slider() { return m_slider; }

    QLabel* LabelMode;
    QComboBox* ComboBoxBlend;
    QLabel* LabelAlpha;
    CImagePaintBox* PaintBoxAlpha;
    QLabel* LabelAlphaValue;
    QCheckBox* CheckBoxProtect;
    QCheckBox* CheckBoxClipping;
    QCheckBox* CheckBoxLock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kiln::CDocument* ActiveDocument() const;
    void ComboBoxBlendSelect(int index);
    void PaintBoxAlphaMouseDown(int x, int y);
    void PaintBoxAlphaMouseMove(int x, int y);
    void PaintBoxAlphaMouseUp(int x, int y);
    // After a flag changed: the strip and the layer list.
    void AfterFlag();
    void UpdateLayerList();
    void UpdateNavi();
    void UpdateUndo();

    QWidget* m_panel;
    const kiln::TDocHost m_host;
    kiln::CMangaControl& m_control;
    const kiln::TPanels* m_panels;
    kiln::CMultiTrackBar m_slider;
    // Whether the blend list was last filled for a folder: its indexes count pass-through.
    bool m_blendFolder = false;
    std::array<QWidget*, 4> m_hooked{};
};
