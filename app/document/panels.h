#pragma once
// The tool windows as the main window's update bits reach them: each interface holds the calls
// one panel takes after an input event, edit command or undo step. A panel implements its
// interface when it is built; until then its entry stays null and the main window skips it.
#include <string>

namespace kiln {

class CBrushPanel {
public:
    virtual ~CBrushPanel() = default;
    virtual void FormResize() = 0;
    virtual void UpdateView() = 0;
    // Shows the brushes or the patterns, as the current tool wants.
    virtual void ChangeMode() = 0;
};

class CBrushControlPanel {
public:
    virtual ~CBrushControlPanel() = default;
    // The size slider takes the current brush's size; the panel relays out and updates its caption.
    virtual void UpdateBrushSize() = 0;
    // Another brush became current, or another tool: the stroke takes the tool's brush, and the
    // sliders and the window's height follow it.
    virtual void InitBrush() = 0;
    virtual void UpdateView() = 0;
    // The status bar spells out a row's value (0 size, 1 minimum width, 2 opacity); without a
    // row, that of the last caption.
    virtual void UpdateCaption(int row) = 0;
    virtual void UpdateCaption() = 0;
};

class CColorPanel {
public:
    virtual ~CColorPanel() = default;
    virtual void UpdateView() = 0;
    // Takes the colour the eyedropper picked.
    virtual void OnSpoit() = 0;
    // The same, the palette's selection kept when clearPalette is false (the palette picked it).
    virtual void OnSpoit2(bool clearPalette) = 0;
};

class CPalettePanel {
public:
    virtual ~CPalettePanel() = default;
    virtual void UpdateView() = 0;
    // The foreground colour changed: the first swatch of that colour is selected, the selection
    // cleared first when asked.
    virtual void TakeColour(bool clearSelection) = 0;
    // The slots' labels changed in the settings.
    virtual void UpdateCombo() = 0;
};

class CLayerPanel {
public:
    virtual ~CLayerPanel() = default;
    virtual void UpdateView() = 0;
    virtual void UpdateControl() = 0;
    virtual void FormResize() = 0;
    // Scrolls the active layer into view.
    virtual void ShowActiveTop() = 0;
    // The layer the pointer rests on in the list, shown alone on the canvas; -1 for none.
    virtual int PreviewLayer() const = 0;
    // The layer's properties dialog; a text layer's is the text dialog.
    virtual void PopupProp(int index) = 0;
};

class CObjectPanel {
public:
    virtual ~CObjectPanel() = default;
    virtual void UpdateView() = 0;
    virtual void FormResize() = 0;
    // The text dialog for a new text object at the page point, on the active vector layer.
    virtual void AddText(int x, int y) = 0;
    // The text dialog over the active vector layer's text object at index.
    virtual void EditText(int index) = 0;
};

class CNaviPanel {
public:
    virtual ~CNaviPanel() = default;
    virtual void UpdateView() = 0;
    virtual void UpdateControl() = 0;
    virtual void FormResize() = 0;
    virtual void DoResize(bool repaint) = 0;
    // Takes up the page's changes once the active layer rests: nothing while nothing changed.
    virtual void CheckDirty() = 0;
    // The view strip shows only while a document window is active.
    virtual void UpdateToolbar() = 0;
    // The time one repaint of a view drag took; the status bar shows the mean of the last eight.
    virtual void FpsCaption(unsigned long long ms) = 0;
    // The drag ended: the status bar names the undo and redo steps again.
    virtual void ClearCaption() = 0;
};

class CAlignPanel {
public:
    virtual ~CAlignPanel() = default;
    virtual void UpdateControl() = 0;
    // Only the mode strips redrawn.
    virtual void UpdateView() = 0;
};

class CToolControlPanel {
public:
    virtual ~CToolControlPanel() = default;
    virtual void UpdateView() = 0;
    // Copies the controls into the drawing state, then enables those that the current tool and
    // page allow.
    virtual void EnableDisable() = 0;
    // Shows the current tool's page.
    virtual void UpdatePanel() = 0;
    // The tool bar drew a new picture of the current tool, or named it.
    virtual void UpdateToolView() = 0;
    virtual void SetToolCaption(const std::wstring& caption) = 0;
    // The fill width typed in centimetres or inches follows the active document's resolution.
    virtual void SetFillWidth() = 0;
    // Start-up found no pen reader: the pressure boxes go off.
    virtual void UntickPressure() = 0;
    // Start-up is complete: the controls start reaching the drawing state.
    virtual void StartTimer() = 0;
};

class CToolbarPanel {
public:
    virtual ~CToolbarPanel() = default;
    // The window's width, which new document windows leave free.
    virtual int FormWidth() const = 0;
    virtual void UpdateView() = 0;
    // Applies the current tool again, settling floating work first: as chosen by hand, or as an
    // automatic switch that leaves the tool chosen by hand to come back to.
    virtual void SetActiveTool() = 0;
    virtual void SetActiveToolAuto() = 0;
    // The tool last chosen by hand becomes the current tool again.
    virtual void RestoreManualTool() = 0;
};

class CUndoPanel {
public:
    virtual ~CUndoPanel() = default;
    virtual void UpdateControl() = 0;
};

// The main window's tool windows, named as the program names them; null until built.
struct TPanels {
    CBrushPanel* FormBrush = nullptr;
    CBrushControlPanel* FormBrushControl = nullptr;
    CColorPanel* FormColor = nullptr;
    CLayerPanel* FormLayer = nullptr;
    CObjectPanel* FormObject = nullptr;
    CNaviPanel* FormNavi = nullptr;
    CAlignPanel* FormAlign = nullptr;
    CToolControlPanel* FormControl = nullptr;
    CToolbarPanel* FormToolbar = nullptr;
    CUndoPanel* FormUndo = nullptr;
    CPalettePanel* FormPalette = nullptr;
};

} // namespace kiln
