#pragma once
// The forms the program makes at start, by their names in the start-up order (form_order.h):
// the main window, whose creation also makes the tool windows and the layer panel it lends the
// documents; the progress window over it; and TFormLast, which completes start-up. The dialogs
// are made when first asked for.
#include "app/mainwindow/form_order.h"

class TMainForm;

namespace kiln {

CFormMakers ProgramForms(TMainForm& main);

} // namespace kiln
