#pragma once
// The save-as dialog on screen: Qt's own file dialog (the same on every desktop, and drivable by
// keyboard) with the seven file types, the one named by the document's extension chosen, the
// proposed name in its folder and a question before a file is replaced. A name typed without
// extension takes the chosen file type's, ".wqm" at first.
#include "app/document/save_as_dialog.h"

#include <string>

class QFileDialog;
class QWidget;

namespace kiln {

// The dialog, ready to be shown; the caller owns it.
QFileDialog* NewSaveAsDialog(QWidget* owner, const TSaveAsDialogSetup& setup);
// Shows the dialog modally: the path chosen, or empty when it was dismissed.
std::wstring ExecSaveAsDialog(QWidget* owner, const TSaveAsDialogSetup& setup);

} // namespace kiln
