/*
 * Constructor and destructor are defaulted here because unique_ptr needs the complete window types
 * to destroy them.
 */
#include "app/mainwindow/main_tool_windows.h"

#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object_text.h"
#include "app/toolpanels/tool_panel_set.h"

namespace kiln {

TMainToolWindows::TMainToolWindows() = default;
TMainToolWindows::~TMainToolWindows() = default;

} // namespace kiln
