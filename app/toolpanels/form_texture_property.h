#pragma once
// The pattern fill dialog: the current pattern shown in a box that drags it into place, and the
// density, hue, angle and magnification it is pasted at. Every change previews live on the
// canvas through OnPreview; the brush panel runs the round trip (open, preview, fill on OK). The
// dialog is made once and keeps its settings for the whole session.
#include "app/widgets/dialog_kit.h"
#include "core/image/image32.h"
#include "core/panelviews/texture_fill_settings.h"

#include <functional>
#include <optional>

class CArrowStepper;
class CImagePaintBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;

namespace kiln {
class CCurrentPattern;
}

class TFormTextureProperty : public CFixedDialog {
    Q_OBJECT
public:
    static constexpr int kPaintBoxWidth = 300, kPaintBoxHeight = 290;
    static constexpr int kDegWidth = 180, kDegHeight = 21;
    static constexpr int kZoomWidth = 180, kZoomHeight = 18;

    explicit TFormTextureProperty(QWidget* parent);

    kiln::CTextureFillSettings& Settings() { return m_settings; }
    // The pattern the box shows (not owned).
    void SetPattern(const kiln::CCurrentPattern* pattern) { m_pattern = pattern; }
    // Another pattern was loaded: density, hue and magnification start afresh.
    void Initialize();
    // The live preview of the settings on the canvas; dragging asks for the quick one.
    std::function<void(bool dragging)> OnPreview;
    // The canvas's zoom, none without a document: a pattern drag moves by canvas pixels.
    std::function<std::optional<double>()> ViewZoom;

    void UpdateCaption();
    void UpdateView();
    void SetStatus(const QString& text);
    // The controls show the settings.
    void SyncControls();

    // The handlers, callable as a press would call them.
    void EditFillAlphaKeyUp();
    void UpDownFillAlphaClick(bool up);
    void EditDegKeyUp();
    void UpDownDegClick(bool up);
    void ComboBoxZoomChange();
    void ButtonResetRadClick();
    void ButtonResetClick();
    void CheckBoxSelectClick();
    void PaintBoxMouseDown(int x, int y);
    void PaintBoxMouseMove(int x, int y);
    void PaintBoxMouseUp(int x, int y);
    void PaintBoxFillAlphaMouse(int kind, int x, int y);
    void PaintBoxColorMouse(int kind, int x, int y);
    void PaintBoxDegMouse(int kind, int x, int y);
    void PaintBoxZoomMouse(int kind, int x, int y);

    CImagePaintBox* PaintBox = nullptr;
    CImagePaintBox* PaintBoxFillAlpha = nullptr;
    CImagePaintBox* PaintBoxColor = nullptr;
    CImagePaintBox* PaintBoxDeg = nullptr;
    CImagePaintBox* PaintBoxZoom = nullptr;
    QLineEdit* EditFillAlpha = nullptr;
    CArrowStepper* UpDownFillAlpha = nullptr;
    QLineEdit* EditDeg = nullptr;
    CArrowStepper* UpDownDeg = nullptr;
    QComboBox* ComboBoxZoom = nullptr;
    QLabel* LabelHue = nullptr;
    QLabel* LabelColor = nullptr;
    QLabel* LabelDeg = nullptr;
    QLabel* LabelX = nullptr;
    QLabel* LabelY = nullptr;
    QCheckBox* CheckBoxSelect = nullptr;
    QPushButton* ButtonResetRad = nullptr;
    QPushButton* ButtonReset = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A preview after a setting changed: quick while dragging, final (under the wait cursor
    // unless asked otherwise) after.
    void Preview(bool dragging, bool waitCursor = true);
    void UpdateSliders();

    kiln::CTextureFillSettings m_settings;
    const kiln::CCurrentPattern* m_pattern = nullptr;
    kiln::CImage32 m_display{kPaintBoxWidth, kPaintBoxHeight};
    kiln::CImage32 m_degPicture{kDegWidth, kDegHeight};
    kiln::CImage32 m_zoomPicture{kZoomWidth, kZoomHeight};
    bool m_dragging = false;
    bool m_degDragging = false;
    bool m_zoomDragging = false;
    int m_lastX = 0;
    int m_lastY = 0;
};
