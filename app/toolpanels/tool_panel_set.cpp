/*
 * Builds the tool windows, wires them to each other and runs the operations that concern them as a
 * group. The constructor makes each window before the ones that are handed it, and StartUp then
 * selects the first tool and brush. Tab hiding and the default layout also take in the layer and
 * object windows, which are set from outside and not owned.
 */
#include "app/toolpanels/tool_panel_set.h"

#include "core/control/main_config.h"

#include <QApplication>
#include <QGuiApplication>

namespace kiln {

// The order follows the dependencies: the tool options need the tool bar's image and the snap
// window, the size picker and the property dialog take pointers to the brush panel's lists, and
// the brush size window needs both panel and picker. Moving a window above one it uses would
// dereference an empty unique_ptr.
CToolPanelSet::CToolPanelSet(CPanelHost& host, const TDrawingState& drawing) : m_host(host) {
    m_navi = std::make_unique<TFormNavi>(host, drawing.system);
    m_navi->FormCreate();
    m_colour = std::make_unique<TFormColor>(host, drawing);
    m_colour->FormCreate();
    m_palette = std::make_unique<TFormPalette>(host, drawing);
    m_palette->FormCreate();
    m_toolbar = std::make_unique<TFormToolbar>(host, m_pictures, drawing);
    m_toolbar->FormCreate();
    m_align = std::make_unique<TFormAlign>(host, m_pictures, drawing);
    m_align->FormCreate();
    m_toolbar->SetSnapView(m_align.get());
    m_control = std::make_unique<TFormControl>(host, m_toolbar->ToolImage(), *m_align, drawing);
    m_control->FormCreate();
    m_brush = std::make_unique<TFormBrush>(host, m_pictures, drawing);
    m_brush->FormCreate();
    m_control->SetBrushWindow(m_brush.get());
    m_brushSize = std::make_unique<TFormBrushSize>(host.MainWidget());
    m_brushSize->SetSizes(&m_brush->SizeList());
    m_brushSizeList = std::make_unique<TFormBrushSizeList>(host.MainWidget());
    m_brushDesign = std::make_unique<TFormBrushDesign>(host.MainWidget());
    m_brushDesign->SetFolders(m_brush->BrushScriptFolder(), m_brush->BitmapBrushFolder(), &m_brush->Tips());
    m_name = std::make_unique<TFormName>(host.MainWidget());
    // Bundles three dialogs by reference, so all of them must exist by now.
    m_brushDialogs = std::make_unique<CBrushDialogs>(*m_brushDesign, *m_name, *m_brushSizeList);
    m_brush->SetDialogs(m_brushDialogs.get());
    m_brushControl = std::make_unique<TFormBrushControl>(host, m_pictures, *m_brush, *m_brushSize, drawing);
    m_brushControl->FormCreate();
    m_undo = std::make_unique<TFormUndo>(host);
    m_undo->FormCreate();
}

// Members go in reverse order of declaration, so the windows go before m_pictures, which several
// were handed.
CToolPanelSet::~CToolPanelSet() = default;

void CToolPanelSet::StartUp() {
    m_toolbar->SetActiveTool(0, false);
    m_brush->SetCurrentBrush();
    m_brush->UpdateControl();
}

// Made at the first request and kept, so later calls return the same dialog.
TFormTab& CToolPanelSet::Tab() {
    if (!m_tab) m_tab = std::make_unique<TFormTab>(m_host.MainWidget());
    return *m_tab;
}

// The layer and object entries are null until those windows are set.
bool CToolPanelSet::ChangeTabState(bool panelsShown, const CMainConfig& flags) {
    // In the order the panels hide; the panels of later steps join here.
    const TTabEntry entries[] = {
        {m_navi.get(), flags.TabNavi},
        {m_layer, flags.TabLayer},
        {m_object, flags.TabObject},
        {m_brush.get(), flags.TabBrush},
        {m_brushControl.get(), flags.TabBrushControl},
        {m_colour.get(), flags.TabColor},
        {m_palette.get(), flags.TabPalette},
        {m_toolbar.get(), flags.TabToolbar},
        {m_control.get(), flags.TabControl},
        {m_align.get(), flags.TabAlign},
        {m_undo.get(), flags.TabUndo},
    };
    // Qt stacks override cursors, so a return added before the restore would leave the wait cursor
    // on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Qualified, because the bare name would find this member function instead.
    const bool shown = kiln::ChangeTabState(panelsShown, entries);
    QGuiApplication::restoreOverrideCursor();
    // Gives the activation to the main window after the panels have changed.
    if (QWidget* main = m_host.MainWidget()) main->activateWindow();
    return shown;
}

// Several windows take their place from another's new one, so the order matters; the dialogs and
// the size picker are not placed here.
void CToolPanelSet::InitWindowPos() {
    m_navi->InitWindowPos();
    m_align->InitWindowPos();
    m_undo->InitWindowPos();
    // Placed from the snap window's new place.
    m_control->InitWindowPos();
    if (m_layer) m_layer->InitWindowPos();
    // Placed from the layer panel's new place.
    if (m_object) m_object->InitWindowPos();
    m_brush->InitWindowPos();
    // Placed from the brush panel's new place.
    m_brushControl->InitWindowPos();
    m_colour->InitWindowPos();
    m_palette->InitWindowPos();
    m_toolbar->InitWindowPos();
}

// The boxes are loaded from the flags at each opening, and a cancelled dialog leaves the flags
// untouched.
bool CToolPanelSet::EditTabSettings(CMainConfig& flags) {
    TFormTab& tab = Tab();
    tab.LoadFlags(flags);
    if (tab.exec() != QDialog::Accepted) return false;
    tab.StoreFlags(flags);
    return true;
}

} // namespace kiln
