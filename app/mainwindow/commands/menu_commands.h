#pragma once
// Every menu class of the main window, each made over one shell, and the command registry they
// fill. The main window holds one set and the command table test builds the same set over a fake
// shell, so a menu class added here is in both. The classes that open dialogs get them from the
// main window afterwards.
#include "app/mainwindow/commands/brush_commands.h"
#include "app/mainwindow/commands/color_commands.h"
#include "app/mainwindow/commands/command_registry.h"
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

namespace kiln {

class CCommandShell;

class CMenuCommands {
public:
    // Registers every class's rows; the shell is only held, not asked, until a command runs.
    CMenuCommands(CCommandShell& shell, const TDrawingState& drawing);
    CMenuCommands(const CMenuCommands&) = delete;
    CMenuCommands& operator=(const CMenuCommands&) = delete;

    CCommandRegistry& Registry() { return m_registry; }
    const CCommandRegistry& Registry() const { return m_registry; }
    CFileCommands& File() { return m_file; }
    CEnvCommands& Env() { return m_env; }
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

private:
    // First: the classes below are made over it.
    CCommandShell& m_shell;
    const TDrawingState m_drawing;
    CCommandRegistry m_registry;
    CFileCommands m_file{m_shell, m_drawing};
    CEnvCommands m_env{m_shell, m_drawing.system};
    CProjectCommands m_project{m_shell};
    CExportCommands m_export{m_shell};
    CPrintCommands m_print{m_shell};
    CTabletCommands m_tablet{m_shell, m_drawing.control};
    CEditCommands m_edit{m_shell};
    CImageSizeCommands m_imageSize{m_shell, m_drawing.system};
    CCropMergeCommands m_cropMerge{m_shell, m_drawing.system, m_file.Render()};
    CRotateCommands m_rotate{m_shell};
    CSelectCommands m_select{m_shell, m_drawing.control};
    CSelectDisplayCommands m_selectDisplay{m_shell, m_drawing.system};
    CTransformCommands m_transform{m_shell};
    CFilterCommands m_filter{m_shell};
    CViewCommands m_view{m_shell};
    CViewSwitchCommands m_viewSwitch{m_shell, m_drawing.system};
    CGridCommands m_grid{m_shell, m_drawing.system};
    CSnapCommands m_snap{m_shell, m_drawing.align};
    CColorCommands m_color{m_shell};
    CToolCommands m_tool{m_shell};
    CBrushCommands m_brush{m_shell};
    CLayerCommands m_layer{m_shell};
    CWindowCommands m_window{m_shell};
    CHelpCommands m_help{m_shell};
    CDeveloperCommands m_developer{m_shell, m_drawing.system};
    CDevToolsCommands m_devTools{m_shell, m_drawing};
};

} // namespace kiln
