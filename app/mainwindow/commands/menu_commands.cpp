/*
 * Builds the complete command table by letting each menu class add its rows to the one registry.
 * The classes are members, already constructed over the shared shell when the constructor's body
 * runs.
 */
#include "app/mainwindow/commands/menu_commands.h"

namespace kiln {

CMenuCommands::CMenuCommands(CCommandShell& shell, const TDrawingState& drawing)
    : m_shell(shell), m_drawing(drawing) {
    // A new menu class needs a line here as well as its member: without it the object exists but
    // its commands never reach the registry.
    m_file.Register(m_registry);
    m_env.Register(m_registry);
    m_project.Register(m_registry);
    m_export.Register(m_registry);
    m_print.Register(m_registry);
    m_tablet.Register(m_registry);
    m_edit.Register(m_registry);
    m_imageSize.Register(m_registry);
    m_cropMerge.Register(m_registry);
    m_rotate.Register(m_registry);
    m_select.Register(m_registry);
    m_selectDisplay.Register(m_registry);
    m_transform.Register(m_registry);
    m_filter.Register(m_registry);
    m_view.Register(m_registry);
    m_viewSwitch.Register(m_registry);
    m_grid.Register(m_registry);
    m_snap.Register(m_registry);
    m_color.Register(m_registry);
    m_tool.Register(m_registry);
    m_brush.Register(m_registry);
    m_layer.Register(m_registry);
    m_window.Register(m_registry);
    m_help.Register(m_registry);
    m_developer.Register(m_registry);
    m_devTools.Register(m_registry);
}

} // namespace kiln
