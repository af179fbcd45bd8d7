#pragma once
// The colour panel: the foreground and background swatches, the transparent-colour box, the
// values and the hexadecimal text of the foreground colour (whose menu copies it to or takes a
// colour from the clipboard), and the colour picker. The colours live in the drawing state; the
// panel keeps the picker in step with them.
#include "app/document/drawing_state.h"
#include "app/document/panels.h"
#include "app/document/tool_window_config.h"
#include "app/toolpanels/tool_window.h"
#include "core/image/image32.h"
#include "core/panelviews/color_palette.h"

#include <QRect>

class QAction;
class QLabel;
class QMenu;

class TFormColor : public TToolWindow, public kiln::CColorPanel, public kiln::CToolWindowConfig {
    Q_OBJECT
public:
    static constexpr QRect kPaintBoxC{8, 4, 35, 35};
    static constexpr QRect kPaintBoxT{8, 42, 35, 25};
    static constexpr int kPickerLeft = 56;
    static constexpr int kPickerTop = 4;

    TFormColor(kiln::CPanelHost& host, const kiln::TDrawingState& drawing);

    void FormCreate();
    // Black on white, the picker's cursors back, unless a stroke is being drawn.
    void Init();
    void UpdateView() override;
    void UpdateCaption();
    void OnSpoit() override { OnSpoit2(true); }
    void OnSpoit2(bool clearPalette) override;
    // 0 the hue bar, 1 the hue ring.
    void SetPickerType(int type);
    int PickerType() const { return m_picker.Type(); }
    // The Color menu's operations: 0 reset, 1 swap, 2 transparent off, 3 on, 4 toggled; refused
    // (false) while the active document draws a stroke.
    bool ColorOperation(int op);

    // The clipboard menu: its captions and its Set entry from the clipboard's text.
    void PrepareClipboardMenu();
    QMenu* PopupMenu() const { return m_popup; }
    QAction* CopyItem() const { return m_copy; }
    QAction* CopySharpItem() const { return m_copySharp; }
    QAction* SetItem() const { return m_set; }
    QLabel* LabelRGB() const { return m_labelRGB; }
    QLabel* LabelDensity() const { return m_labelDensity; }
    const kiln::CColorPalette& Picker() const { return m_picker; }

    // CToolWindowConfig.
    void SaveConfig() override;
    void HideWindow() override { hide(); }
    kiln::TPanelRect LayoutRect() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect PickerBox() const;
    bool Stroking() const;
    // The picker's colour becomes the foreground colour while one of its cursors is dragged.
    void TakeDraggedColour();
    void ReflectType();

    kiln::CMangaControl& m_control;
    const kiln::CMangaSystem& m_system;
    kiln::CColorPalette m_picker;
    kiln::CImage32 m_swatches;
    kiln::CImage32 m_transparent;
    QLabel* m_labelR = nullptr;
    QLabel* m_labelG = nullptr;
    QLabel* m_labelB = nullptr;
    QLabel* m_labelRGB = nullptr;
    QLabel* m_labelDensity = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_copySharp = nullptr;
    QAction* m_set = nullptr;
    kiln::TBpp32 m_clipboardColour = kiln::Bpp32(0xFF000000);
    int m_type = 0;
};
