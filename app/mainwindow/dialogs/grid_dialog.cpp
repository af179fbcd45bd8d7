/*
 * Passes the caller's grid form to the shared dialog and returns its answer.
 */
#include "app/mainwindow/dialogs/grid_dialog.h"

#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_grid_set.h"

namespace kiln {

bool CGridAsk::Execute(TGridForm& form) {
    return m_dialogs.FormGridSet().Execute(form);
}

} // namespace kiln
