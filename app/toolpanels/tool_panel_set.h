#pragma once
// The tool windows of this library, made in their start-up order and owned together, with what
// the main window's Tool, Window and Color menus do to them: Tab hiding, the Window toggles,
// Window > Init and the colour operations. The main window registers each in its panel and
// settings tables and runs the handlers; the panels themselves know only CPanelHost and the
// parts of the drawing state they are handed.
#include "app/projects/form_name.h"
#include "app/toolpanels/brush_dialogs.h"
#include "app/toolpanels/form_align.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_brush_control.h"
#include "app/toolpanels/form_brush_design.h"
#include "app/toolpanels/form_brush_size.h"
#include "app/toolpanels/form_brush_size_list.h"
#include "app/toolpanels/form_color.h"
#include "app/toolpanels/form_control.h"
#include "app/toolpanels/form_navi.h"
#include "app/toolpanels/form_palette.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/form_tab.h"
#include "app/toolpanels/form_toolbar.h"
#include "app/toolpanels/form_undo.h"

#include <memory>

namespace kiln {

class CMainConfig;

class CToolPanelSet {
public:
    // Makes and restores the windows: navigator, colour panel, palette panel, tool bar, snap window,
    // tool options, brush panel, then the size picker, the size-list editor and the brush size
    // window; the brush property and name dialogs the brush panel edits with; last the undo bar.
    CToolPanelSet(CPanelHost& host, const TDrawingState& drawing);
    ~CToolPanelSet();

    // Start-up complete: the brush tool as a manual choice, the chosen brush current.
    void StartUp();

    TFormToolbar& Toolbar() { return *m_toolbar; }
    TFormBrush& Brush() { return *m_brush; }
    TFormBrushControl& BrushControl() { return *m_brushControl; }
    TFormBrushSize& BrushSize() { return *m_brushSize; }
    TFormBrushSizeList& BrushSizeList() { return *m_brushSizeList; }
    TFormBrushDesign& BrushDesign() { return *m_brushDesign; }
    TFormName& Name() { return *m_name; }
    TFormColor& Colour() { return *m_colour; }
    TFormPalette& Palette() { return *m_palette; }
    TFormUndo& Undo() { return *m_undo; }
    TFormAlign& Align() { return *m_align; }
    TFormControl& Control() { return *m_control; }
    TFormNavi& Navi() { return *m_navi; }
    TFormTab& Tab();
    const TFormResource& Pictures() const { return m_pictures; }
    // The tool windows of later libraries (the layer panel) join Tab, the Window menu and
    // Window > Init here; null until made.
    void SetLayerWindow(TToolWindow* layer) { m_layer = layer; }
    TToolWindow* LayerWindow() const { return m_layer; }
    void SetObjectWindow(TToolWindow* object) { m_object = object; }
    TToolWindow* ObjectWindow() const { return m_object; }

    // Tab: hides the flagged windows or restores them; answers the new PanelsShown.
    bool ChangeTabState(bool panelsShown, const CMainConfig& flags);
    // The default places of every window, in the order Window > Init takes them.
    void InitWindowPos();
    // The Tab settings dialog; true when OK copied the boxes into the flags.
    bool EditTabSettings(CMainConfig& flags);

private:
    CPanelHost& m_host;
    TFormResource m_pictures;
    std::unique_ptr<TFormNavi> m_navi;
    std::unique_ptr<TFormColor> m_colour;
    std::unique_ptr<TFormPalette> m_palette;
    std::unique_ptr<TFormToolbar> m_toolbar;
    std::unique_ptr<TFormAlign> m_align;
    std::unique_ptr<TFormControl> m_control;
    std::unique_ptr<TFormBrush> m_brush;
    std::unique_ptr<TFormBrushSize> m_brushSize;
    std::unique_ptr<TFormBrushSizeList> m_brushSizeList;
    std::unique_ptr<TFormBrushDesign> m_brushDesign;
    std::unique_ptr<TFormName> m_name;
    std::unique_ptr<CBrushDialogs> m_brushDialogs;
    // After the picker and the brush panel it uses, so it goes before them.
    std::unique_ptr<TFormBrushControl> m_brushControl;
    std::unique_ptr<TFormUndo> m_undo;
    std::unique_ptr<TFormTab> m_tab;
    TToolWindow* m_layer = nullptr;
    TToolWindow* m_object = nullptr;
};

} // namespace kiln
