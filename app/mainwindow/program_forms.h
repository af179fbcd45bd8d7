#pragma once
// The forms the program makes at start, by their names in the start-up order (form_order.h):
// the main window's settings; the progress window over it; and TFormLast, which leaves the tool
// windows, the layer panel the main window lends the documents and the completion of start-up to
// the main window's first paint. The dialogs are made when first asked for.
#include "app/mainwindow/form_order.h"

class TMainForm;

namespace kiln {

CFormMakers ProgramForms(TMainForm& main);

} // namespace kiln
