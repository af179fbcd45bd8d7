#pragma once
// The main window's commands: the command registry filled by one class per menu, and the shell
// those classes reach the main window through. Adding a command is a row and a method in its
// menu's class.
#include "app/mainwindow/commands/brush_commands.h"
#include "app/mainwindow/commands/color_commands.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/crop_merge_commands.h"
#include "app/mainwindow/commands/developer_commands.h"
#include "app/mainwindow/commands/devtools_commands.h"
#include "app/mainwindow/commands/edit_commands.h"
#include "app/mainwindow/commands/env_commands.h"
#include "app/mainwindow/commands/export_commands.h"
#include "app/mainwindow/commands/file_commands.h"
#include "app/mainwindow/commands/filter_commands.h"
#include "app/mainwindow/commands/grid_commands.h"
#include "app/mainwindow/commands/help_commands.h"
#include "app/mainwindow/commands/image_size_commands.h"
#include "app/mainwindow/commands/layer_commands.h"
#include "app/mainwindow/commands/print_commands.h"
#include "app/mainwindow/commands/project_commands.h"
#include "app/mainwindow/commands/rotate_commands.h"
#include "app/mainwindow/commands/select_commands.h"
#include "app/mainwindow/commands/select_display_commands.h"
#include "app/mainwindow/commands/snap_commands.h"
#include "app/mainwindow/commands/tablet_commands.h"
#include "app/mainwindow/commands/tool_commands.h"
#include "app/mainwindow/commands/transform_commands.h"
#include "app/mainwindow/commands/view_commands.h"
#include "app/mainwindow/commands/view_switch_commands.h"
#include "app/mainwindow/commands/window_commands.h"

class TMainForm;

namespace kiln {

class CMainCommands : public CCommandShell {
public:
    explicit CMainCommands(TMainForm& form);

    const CCommandRegistry& Registry() const { return m_registry; }
    void SetGate(TCommandGate gate) { m_registry.SetGate(std::move(gate)); }
    CFileCommands& File() { return m_file; }
    CEditCommands& Edit() { return m_edit; }
    CImageSizeCommands& ImageSize() { return m_imageSize; }
    CRotateCommands& Rotate() { return m_rotate; }
    CSelectCommands& Select() { return m_select; }
    CSelectDisplayCommands& SelectDisplay() { return m_selectDisplay; }
    CFilterCommands& Filter() { return m_filter; }
    CSnapCommands& Snap() { return m_snap; }
    CViewCommands& View() { return m_view; }
    CGridCommands& Grid() { return m_grid; }
    CWindowCommands& Window() { return m_window; }
    CHelpCommands& Help() { return m_help; }
    CDeveloperCommands& Developer() { return m_developer; }
    CDevToolsCommands& DevTools() { return m_devTools; }

    // CCommandShell.
    CDocument* ActiveDocument() const override;
    std::vector<CDocument*> DocumentWindows() const override;
    void FocusDocument(int index) override;
    std::optional<TWindowPlace> ActiveDocumentPlace() const override;
    void AfterSelectMenu() override;
    bool EndFloating() override;
    CDocHost& Host() override;
    TPanels& Panels() override;
    CToolPanelSet* ToolWindows() override;
    CMainDialogs& Dialogs() override;
    void CreateDocument(const TNewDocument& page) override;
    CDocument* CreateNewChild(std::unique_ptr<CMangaEngine> page) override;
    COpenRoad& OpenRoad() override;
    void CloseActiveDocument() override;
    void Quit() override;
    bool ResetTablet() override;
    bool MessageLog() const override;
    void SetMessageLog(bool on) override;

private:
    TMainForm& m_form;
    CCommandRegistry m_registry;
    CFileCommands m_file{*this};
    CEnvCommands m_env{*this};
    CProjectCommands m_project{*this};
    CExportCommands m_export{*this};
    CPrintCommands m_print{*this};
    CTabletCommands m_tablet{*this};
    CEditCommands m_edit{*this};
    CImageSizeCommands m_imageSize{*this};
    CCropMergeCommands m_cropMerge{*this, m_file.Render()};
    CRotateCommands m_rotate{*this};
    CSelectCommands m_select{*this};
    CSelectDisplayCommands m_selectDisplay{*this};
    CTransformCommands m_transform{*this};
    CFilterCommands m_filter{*this};
    CViewCommands m_view{*this};
    CViewSwitchCommands m_viewSwitch{*this};
    CGridCommands m_grid{*this};
    CSnapCommands m_snap{*this};
    CColorCommands m_color{*this};
    CToolCommands m_tool{*this};
    CBrushCommands m_brush{*this};
    CLayerCommands m_layer{*this};
    CWindowCommands m_window{*this};
    CHelpCommands m_help{*this};
    CDeveloperCommands m_developer{*this};
    CDevToolsCommands m_devTools{*this};
};

} // namespace kiln
