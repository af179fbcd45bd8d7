// TFormProject: the Export submenu's commands, which write every page of the project, or a
// range of them, as numbered PSD, PNG or JPEG files into a folder, or print them.
#include "app/dialogs/rasterize_options.h"
#include "app/document/save_option_dialogs.h"
#include "app/i18n/message_tables.h"
#include "app/projects/form_print_out.h"
#include "app/projects/form_project.h"
#include "app/projects/form_project_web.h"
#include "app/projects/project_host.h"
#include "app/widgets/dialog_placement.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/control/marlet_manager.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/project/project_export.h"
#include "core/text/own_messages.h"
#include "platform/qt_paths.h"

#include <QPainter>
#include <QPrinter>

namespace {

// The numbers joined for a message: "2, 5, 9".
std::wstring NumberList(const std::vector<int>& numbers) {
    std::wstring text;
    for (int number : numbers) text += (text.empty() ? L"" : L", ") + std::to_wstring(number);
    return text;
}

// Each list gets its own heading, with a blank line between them only when both are present. A run
// without failures shows no message.
void ShowExportReport(const kiln::TExportReport& report) {
    std::wstring text;
    if (!report.unread.empty()) text += kiln::MainStr(34) + L"\n" + NumberList(report.unread);
    if (!report.unwritten.empty())
        text += (text.empty() ? L"" : L"\n\n") + kiln::MainStr(46) + L"\n" + NumberList(report.unwritten);
    if (!text.empty()) kiln::ShowDialog(text, kiln::DT_Warning, kiln::DB_OK);
}

} // namespace

bool TFormProject::FourDigits() const {
    return ManageExportDigit4Item->isChecked();
}

int TFormProject::FirstExistPage() const {
    // The result is an index, not a page number. Zero also comes back when no page has a document,
    // so the caller must still check that loading worked.
    for (int i = 0; i < m_project.Count(); ++i)
        if (m_project.pages[size_t(i)].Exists()) return i;
    return 0;
}

void TFormProject::PlaceExportNombre(kiln::CMangaEngine& document, int index) {
    // Works on the engine already loaded for the export, so it has to run before that page is
    // flattened or written.
    kiln::CMangaPage* page = m_project.Page(index);
    // An empty slot has no guide to place numbers by, whatever its stored one says.
    if (m_project.nombre && page && page->Exists()) SetNombre(page, document, index);
}

std::filesystem::path TFormProject::ExportFolder(int question, const std::vector<std::wstring>& extensions) {
    const std::filesystem::path folder = kiln::CFolderDialog().GetPath(kiln::OwnStr(kiln::OwnChooseFolder));
    if (folder.empty()) return {};
    // The page range is chosen only after the folder, so the check covers the whole project and
    // may ask about a page that is then not exported. The question appears only when such a file
    // exists.
    if (kiln::AnyExportFileExists(m_project, folder, FourDigits(), extensions) &&
        kiln::ShowDialog(kiln::ProjectStr(question), kiln::DT_Warning, kiln::DB_OKCancel) != kiln::DA_OK)
        return {};
    return folder;
}

void TFormProject::ExportPages(int first, int last,
                               const std::function<bool(kiln::CMangaEngine&, int)>& write) {
    // first and last are page numbers, while the list and the write callback use indexes from 0:
    // in a project that begins at 5, page 7 is index 2.
    const std::vector<int> indexes =
        kiln::ExportedPages(m_project, first, last, ManageExportEmptyItem->isChecked());
    kiln::BeforeProgress(true);
    // CreateCore supplies the engines the pages are loaded into, and the report collects the
    // failures, so one bad page does not need a message of its own in the middle of the run.
    const kiln::TExportReport report = kiln::ExportEachPage(
        m_project, indexes, &m_host->Fonts(), [this] { return m_pages.CreateCore(); }, write,
        kiln::MangaCallback());
    // The progress window is closed before the report opens.
    kiln::AfterProgress();
    ShowExportReport(report);
}

void TFormProject::ManageExportPSDItemClick() {
    if (!m_host || m_project.IsClosed()) return;
    const std::filesystem::path folder = ExportFolder(0, {L".psd"});
    if (folder.empty()) return;
    kiln::TPSDOptionChoice choice;
    // The offered range is in page numbers: 12 pages beginning at 3 give 3 to 14. Cancelling here
    // leaves the folder untouched.
    if (!m_host->AskProjectPSDOption(m_project.begin, m_project.begin + m_project.Count() - 1, &choice))
        return;
    kiln::TPSDExport options;
    options.compress = choice.compress;
    options.look = {choice.forceBlackWhite, choice.ignoreHalftone, choice.ignoreText};
    options.depth = choice.depth == 8 ? 8 : 32;
    // Read once, so that all names of this run have the same number of digits.
    const bool four = FourDigits();
    // The lambda holds the locals by reference, which works because ExportPages returns only after
    // the last page is done.
    ExportPages(choice.begin, choice.end, [&](kiln::CMangaEngine& page, int index) {
        PlaceExportNombre(page, index);
        const std::wstring name = kiln::ExportName(m_project.begin + index, four) + L".psd";
        return kiln::WritePSDPage(page, options, folder / kiln::WidePath(name));
    });
}

void TFormProject::ManageExportWebItemClick() {
    if (!m_host || m_project.IsClosed()) return;
    // Both extensions are checked because PNG or JPEG is chosen only in the dialog that follows.
    const std::filesystem::path folder = ExportFolder(1, {L".png", L".jpg"});
    if (folder.empty()) return;
    TFormProjectWeb& dialog = m_host->FormProjectWeb();
    if (!dialog.Ask(m_project)) return;
    const kiln::CProjectWebModel& model = dialog.Model();
    kiln::TWebExport options;
    if (!model.ExportSize(&options.width, &options.height)) return;
    options.look.forceBlackWhite = dialog.CheckBoxIgnoreLayercolor->isChecked();
    options.look.ignoreHalftone = dialog.CheckBoxIgnoreHalftone->isChecked();
    options.depth = model.bppIndex == 1 ? 8 : 32;
    options.jpeg = model.formatIndex != kiln::CProjectWebModel::FormatPNG;
    options.cut = dialog.CheckBoxCut->isChecked();
    // A disabled check box keeps its tick, so being ticked is not enough. PlaceExportNombre still
    // applies the project's own numbering switch afterwards.
    const bool numbers = dialog.CheckBoxNombre->isEnabled() && dialog.CheckBoxNombre->isChecked();
    const bool four = FourDigits();
    ExportPages(model.rangeBegin, model.rangeEnd, [&](kiln::CMangaEngine& page, int index) {
        if (numbers) PlaceExportNombre(page, index);
        const std::wstring name =
            kiln::ExportName(m_project.begin + index, four) + (options.jpeg ? L".jpg" : L".png");
        return kiln::WriteWebPage(page, m_project.pages[size_t(index)], options,
                                  folder / kiln::WidePath(name));
    });
}

void TFormProject::ManageExportPrintItemClick() {
    if (!m_host || m_project.IsClosed()) return;
    kiln::TRasterizeChoice choice;
    if (!m_host->AskPrintOption(&choice)) return;
    // Made at the first print and kept as a child of this window, so whatever is changed on it
    // below carries over to the next print.
    if (!m_formPrintOut) m_formPrintOut = new TFormPrintOut(this);
    // The first page with a document shows the sizes; it stays loaded while the dialog is up,
    // which draws it again when another printer is chosen.
    std::unique_ptr<kiln::CMangaEngine> first = m_pages.CreateCore();
    kiln::BeforeProgress(false);
    // When no page has a document this tries page 0, and a failure ends the command with the
    // message below.
    const bool loaded = first && kiln::LoadExportPage(m_project, m_project.pages[size_t(FirstExistPage())],
                                                      &m_host->Fonts(), first.get());
    kiln::AfterProgress();
    if (!loaded) {
        kiln::ShowDialog(kiln::MainStr(34), kiln::DT_Warning, kiln::DB_OK);
        return;
    }
    if (!m_formPrintOut->Initialize(first.get())) return;
    // One copy only: a project's pages are one job.
    m_formPrintOut->UpDownNum->setValue(1);
    m_formPrintOut->UpDownNum->setEnabled(false);
    kiln::CentreOnScreen(m_formPrintOut);
    const bool accepted = m_formPrintOut->exec() == QDialog::Accepted;
    // Enabled again before the result is looked at, so a cancelled dialog does not keep the box
    // locked at its next use.
    m_formPrintOut->UpDownNum->setEnabled(true);
    // Released only after exec, since the dialog draws from it; the export below loads each page
    // into an engine of its own.
    first.reset();
    if (!accepted) return;
    QPrinter* printer = m_formPrintOut->Printer();
    if (m_formPrintOut->PdfChosen()) {
        const std::wstring path = AskPrintPdfPath(ProjectFolder());
        if (path.empty()) return;
        // The output file and the copy count must be set before the painter begins, because begin
        // opens the job with them.
        printer->setOutputFileName(kiln::QtPathString(path));
    }
    printer->setCopyCount(1);
    QPainter job;
    // One painter spans all pages, which makes them a single job. It fails, for example, when the
    // PDF file cannot be opened for writing.
    if (!job.begin(printer)) {
        kiln::ShowDialog(kiln::ProjectStr(2), kiln::DT_Warning, kiln::DB_OK);
        return;
    }
    const kiln::CPrintOutInfo info = m_formPrintOut->Info();
    const int placement = m_formPrintOut->Placement();
    // The last value is ignoreText in the PSD export; false keeps the text on the printed pages.
    const kiln::TExportLook look{choice.forceBlackWhite, choice.ignoreHalftone, false};
    // Counts the pages printed, not indexes: if index 0 cannot be read, index 1 is the first sheet
    // and must not ask for a new one.
    int printed = 0;
    ExportPages(m_project.begin, m_project.begin + m_project.Count() - 1,
                [&](kiln::CMangaEngine& page, int index) {
                    PlaceExportNombre(page, index);
                    kiln::CImageTile8 grey;
                    if (!kiln::FlattenExportPage(page, look, nullptr, &grey)) return false;
                    // The flattened grey image becomes a document of its own, with the page's dpi
                    // passed on so that its printed size can still be worked out.
                    std::unique_ptr<kiln::CMangaEngine> flat =
                        m_pages.CreateCore(nullptr, &grey, nullptr, page.Dpi());
                    if (!flat) return false;
                    // Every page after the first begins a sheet of its own in the one job.
                    if (printed > 0 && !printer->newPage()) return false;
                    if (!m_host->PrintPage(printer, *flat, info, placement, &job)) return false;
                    ++printed;
                    return true;
                });
    // Reached even when some pages failed, so the sheets that did print are still finished as one
    // job.
    job.end();
}
