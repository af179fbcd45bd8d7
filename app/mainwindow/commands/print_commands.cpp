/*
 * Prints the active page, or writes it to a PDF file, and lets the printer be chosen beforehand.
 * Both commands share one print form, created on first use and kept, which is how a printer picked
 * in the settings command is still selected when printing. Printing runs from the form's choices
 * through an optional file question to PrintDocument_Print, and any step refused on the way ends
 * it.
 */
#include "app/mainwindow/commands/print_commands.h"

#include "app/document/doc_paths.h"
#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/print/print_document.h"
#include "app/projects/form_print_out.h"
#include "app/widgets/dialog_placement.h"
#include "core/commands/command_ids.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "platform/qt_paths.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>

namespace kiln {

CPrintCommands::CPrintCommands(CCommandShell& shell) : m_shell(shell) {}

CPrintCommands::~CPrintCommands() {
    // The form is created without a parent, so no other widget deletes it.
    delete m_form;
}

void CPrintCommands::Register(CCommandRegistry& registry) {
    TCommand print = Command(kActionFilePrint, this, &CPrintCommands::ActionFilePrintExecute);
    print.enabled = [this] { return m_shell.ActiveDocument() != nullptr; };
    registry.Add(std::move(print));
    registry.Add(Command(kActionFilePrintSettings, this, &CPrintCommands::ActionFilePrintSettingsExecute));
}

TFormPrintOut& CPrintCommands::Form() {
    if (!m_form) m_form = new TFormPrintOut;
    return *m_form;
}

void CPrintCommands::ActionFilePrintExecute() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document || !m_shell.EndFloating()) return;
    CMangaEngine& page = document->Page();
    TFormPrintOut& form = Form();
    if (!form.Initialize(&page)) return;
    // The form is reused, so the number of copies is put back to 1 instead of keeping that of the
    // last print.
    form.UpDownNum->setValue(1);
    form.UpDownNum->setEnabled(true);
    CentreOnScreen(&form);
    if (form.exec() != QDialog::Accepted) return;
    QPrinter* printer = form.Printer();
    if (form.PdfChosen()) {
        const std::wstring title = document->Title();
        // An untitled document has no folder to suggest, so an empty one is passed.
        const std::wstring path = AskPrintPdfPath(title == kUntitled ? std::wstring() : FileDir(title));
        if (path.empty()) return;
        printer->setOutputFileName(QtPathString(path));
    }
    printer->setCopyCount(form.Copies());
    // Paired with AfterProgress below; a return added between them would leave the progress
    // unfinished.
    BeforeProgress(true);
    PrintDocument_Print(printer, page, form.Info(), form.Placement(), MangaCallback());
    AfterProgress();
}

// The printer chosen here (or a PDF file) becomes the print dialog's choice; its set-up stays
// with the system.
void CPrintCommands::ActionFilePrintSettingsExecute() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return;
    QComboBox& printers = *Form().ComboBoxPrinter;
    // The form's last entry is taken to be the PDF choice: with five entries it is index 4.
    const int pdf = printers.count() - 1;
    const int index =
        printer.outputFormat() == QPrinter::PdfFormat ? pdf : printers.findText(printer.printerName());
    // Quietly: the dialog reads its printer again when it next shows, for the page it prints then.
    const QSignalBlocker quiet(printers);
    // A printer name that the form does not list gives -1, and the earlier choice then stays.
    if (index >= 0) printers.setCurrentIndex(index);
}

} // namespace kiln
