#pragma once
// File > Print: the active page on the printer chosen in the print dialog, at its physical size,
// in as many copies as asked; to a PDF file when the dialog's PDF entry is chosen. File > Printer
// Settings: the system's print dialog, whose printer and set-up the next print uses. Neither
// changes the page or its history.
#include <memory>

class QPrinter;
class TFormPrintOut;

namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CPrintCommands {
public:
    explicit CPrintCommands(CCommandShell& shell);
    ~CPrintCommands();
    void Register(CCommandRegistry& registry);

    void ActionFilePrintExecute();
    void ActionFilePrintSettingsExecute();

private:
    TFormPrintOut& Form();

    CCommandShell& m_shell;
    // Made at the first print, owned by the main window as every dialog.
    TFormPrintOut* m_form = nullptr;
};

} // namespace kiln
