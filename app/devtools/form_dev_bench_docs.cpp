// The benchmark window's runs on documents and files, and its experiments: the dialogs around
// the plain bodies, the active document they work on and the new documents they open.
#include "app/devtools/circle_experiments.h"
#include "app/devtools/dev_bench_host.h"
#include "app/devtools/disk_runs.h"
#include "app/devtools/experiment_runs.h"
#include "app/devtools/form_dev_bench.h"
#include "app/devtools/gradient_experiments.h"
#include "app/devtools/wqm_runs.h"
#include "app/document/document.h"
#include "app/docwindow/mdi_child.h"
#include "core/base/path_text.h"
#include "core/base/tick.h"
#include "core/control/manga_control.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"
#include "core/fileio/apng_decoder.h"
#include "platform/qt_paths.h"

#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kiln {
namespace {

constexpr char kWqmFilter[] = "WQM (*.wqm)";

// Runs a modal file dialog and hands back the chosen path, or an empty one when the user cancels,
// which the click handlers read as nothing to do. Saving accepts a new name and completes it with
// the suffix; opening accepts only a file that exists.
std::filesystem::path AskPath(QWidget* owner, bool save, const QString& filter, const QString& suffix) {
    QFileDialog dialog(owner, save ? QStringLiteral("Save") : QStringLiteral("Open"), QString(), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return WidePath(QtPathText(dialog.selectedFiles().first()));
}

// The document's own file, which a fast save reuses; empty for a page never saved.
std::filesystem::path OwnFile(const CMangaEngine& page) {
    const std::filesystem::path title = WidePath(page.title);
    // The title doubles as the file path here, so one that is not an absolute path counts as no
    // file.
    return title.is_absolute() ? title : std::filesystem::path();
}

} // namespace

void TFormDevBench::MakeWqmMenu() {
    m_popupWqm->setObjectName(QStringLiteral("PopupMenuWqm"));
    connect(m_popupWqm->addAction(QStringLiteral("Save All")), &QAction::triggered, this,
            [this] { TestExport(false); });
    connect(m_popupWqm->addAction(QStringLiteral("Save Diff")), &QAction::triggered, this,
            [this] { TestExport(true); });
    connect(m_popupWqm->addAction(QStringLiteral("Import Diff")), &QAction::triggered, this,
            &TFormDevBench::ItemWqmImportDiffClick);
    connect(m_popupWqm->addAction(QStringLiteral("Save Fast")), &QAction::triggered, this,
            &TFormDevBench::ItemWqmSaveFastClick);
}

void TFormDevBench::MakeExperimentMenu() {
    m_popupExperiment->setObjectName(QStringLiteral("PopupMenuExperiment"));
    // The experiments that open their picture through the host themselves.
    const auto onHost = [this](CDocument* (*run)(CDevBenchHost&)) {
        // The function pointer is copied into the entry, but m_host is read at the click, so a
        // host set after the menu was built is used and a missing one makes the entry do nothing.
        return [this, run] {
            if (m_host) run(*m_host);
        };
    };
    const std::pair<const char*, std::function<void()>> items[] = {
        {"TestAPNG", [this] { TestAPNG(); }},
        {"TestBltRect", [this] { TestBltRect(); }},
        {"TestFilter(0)", [this] { TestFilter(0); }},
        {"TestFilter(1)", [this] { TestFilter(1); }},
        {"TestFilter(2)", [this] { TestFilter(2); }},
        {"TestGradMap32", [this] { TestGradMap32(); }},
        {"TestGradMap64", [this] { TestGradMap64(); }},
        {"TestCircleEdge", [this] { TestCircleEdge(); }},
        {"TestWagara", [this] { TestWagara(); }},
        {"Test64", onHost(&Test64)},
        {"Test16", onHost(&Test16)},
        {"Test64B", onHost(&Test64B)},
        {"Test64C", onHost(&Test64C)},
        {"TestDivide", [this] { TestDivide(); }},
        {"TestFileAdd", [this] { TestFileAdd(); }},
    };
    // Each connection keeps its own copy of the function, so the table may go out of scope once
    // the menu is built.
    for (const auto& [caption, run] : items)
        connect(m_popupExperiment->addAction(QString::fromLatin1(caption)), &QAction::triggered, this, run);
    QPushButton* button = Button("ButtonExperiment");
    // With this policy Qt emits customContextMenuRequested on a right click instead of handling
    // the menu itself. The signal's point is relative to the button, hence the mapping to screen
    // coordinates before the popup.
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QPushButton::customContextMenuRequested, this,
            [this, button](const QPoint& at) { m_popupExperiment->popup(button->mapToGlobal(at)); });
}

// A non-null answer also proves that m_host is set, which is why ItemWqmImportDiffClick uses
// m_host after testing only the document.
CDocument* TFormDevBench::ActiveDocument() const {
    return m_host ? m_host->ActiveDocument() : nullptr;
}

// Falls back to the system's temporary folder both without a host and when the host answers an
// empty path.
std::filesystem::path TFormDevBench::SettingsFolder() const {
    std::filesystem::path folder = m_host ? m_host->SettingsFolder() : std::filesystem::path();
    return folder.empty() ? std::filesystem::temp_directory_path() : folder;
}

// Searches the parent's whole widget tree for document windows and collects the files behind their
// pages. Pages without a file of their own are skipped, and without a parent the list is empty.
std::vector<std::filesystem::path> TFormDevBench::OpenDocumentFiles() const {
    std::vector<std::filesystem::path> files;
    if (!parentWidget()) return files;
    for (const TMDIChild* child : parentWidget()->findChildren<TMDIChild*>()) {
        const std::filesystem::path file = OwnFile(child->PageRef());
        if (!file.empty()) files.push_back(file);
    }
    return files;
}

void TFormDevBench::AppendLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) AppendLine(line);
}

template <class Image> void TFormDevBench::OpenPicture(Image& image) {
    // The qualified name reaches the free function; a plain OpenPicture would find this member,
    // which hides it.
    if (m_host) kiln::OpenPicture(*m_host, image, kPictureDpi);
}

// When m_choosePath is set it answers in place of the dialog, so the runs on files can go without
// a modal window. An empty answer from either means cancel.
std::filesystem::path TFormDevBench::ChoosePath(bool save, const QString& filter, const QString& suffix) {
    return m_choosePath ? m_choosePath(save, filter, suffix) : AskPath(this, save, filter, suffix);
}

void TFormDevBench::ButtonValidWqmClick() {
    const auto path = ChoosePath(false, kWqmFilter, {});
    if (path.empty()) return;
    for (const std::string& line : ValidWqmLines(path)) AddMemo(line);
}

void TFormDevBench::ButtonWqmTestClick() {
    // Over the button's top-left corner.
    m_popupWqm->popup(Button("ButtonWqmTest")->mapToGlobal(QPoint(0, 0)));
}

void TFormDevBench::TestExport(bool onlyEdited) {
    // The document is looked up before the path is asked for, so no dialog appears when there is
    // no page to export.
    CDocument* document = ActiveDocument();
    if (!document) return;
    const auto path = ChoosePath(true, QStringLiteral("test export (*.wqm)"), QStringLiteral("wqm"));
    if (path.empty()) return;
    AppendLines(RunExportBench(document->Page(), path, onlyEdited, OpenDocumentFiles()));
}

void TFormDevBench::ItemWqmImportDiffClick() {
    CDocument* document = ActiveDocument();
    if (!document) return;
    const auto path = ChoosePath(false, kWqmFilter, {});
    if (path.empty()) return;
    // The progress calls bracket the import and must stay paired. The view is marked dirty and the
    // host told only after them, once the import has returned.
    BeforeProgress(false);
    ImportDiff(document->Page(), document->History(), path, nullptr, MangaCallback());
    AfterProgress();
    document->UpdateViewDirty();
    m_host->FormUpdate(muLayerResize | muCanvasResize | muNaviResize | muEdited);
}

void TFormDevBench::ItemWqmSaveFastClick() {
    // The memo is emptied before the checks, so its old text goes even when there is no document
    // or the dialog is cancelled.
    ClearMemo();
    CDocument* document = ActiveDocument();
    if (!document) return;
    const auto path = ChoosePath(true, kWqmFilter, QStringLiteral("wqm"));
    if (path.empty()) return;
    CMangaEngine& page = document->Page();
    AppendLines(RunSaveFastBench(page, OwnFile(page), path));
}

void TFormDevBench::TestFileAdd() {
    const auto path = ChoosePath(false, QStringLiteral("TXT (*.txt)"), {});
    if (!path.empty()) AppendTestString(path);
}

void TFormDevBench::TestRainbow() {
    CImage32 image;
    DrawRainbow(image);
    OpenPicture(image);
}

void TFormDevBench::TestAPNG() {
    const auto path = ChoosePath(false, QStringLiteral("PNG (*.png)"), {});
    if (path.empty()) return;
    CImage32 image;
    // A file that does not decode shows what the image holds (1 x 1 at least).
    CApngDecoder::Decode(path, &image);
    OpenPicture(image);
}

void TFormDevBench::TestBltRect() {
    CImageTile32 tiled;
    CImage32 plain;
    // Each click runs the next step: with m_experimentStep at 3 this draws step 3 and leaves 4,
    // even when no picture comes of it. The answer says which image to open, true for the tiled
    // one and false for the plain one; no value means neither.
    const std::optional<bool> madeTiled = DrawBltRect(m_experimentStep++, tiled, plain);
    if (!madeTiled) return;
    if (*madeTiled)
        OpenPicture(tiled);
    else
        OpenPicture(plain);
}

void TFormDevBench::TestFilter(int kind) {
    CDocument* document = ActiveDocument();
    if (!document) return;
    CImageTile32 result;
    // AfterProgress comes before the result is opened, so the progress is over by the time a new
    // document appears. It runs whether or not the experiment gave a picture to show.
    BeforeProgress(true);
    const bool show = DrawFilterExperiment(document->Page(), kind, result, MangaCallback());
    AfterProgress();
    if (show) OpenPicture(result);
}

void TFormDevBench::TestGradMap32() {
    CImageTile32 image;
    if (DrawGradMap32(image)) OpenPicture(image);
}

void TFormDevBench::TestGradMap64() {
    CImageTile64 image;
    if (DrawGradMap64(image)) OpenPicture(image);
}

void TFormDevBench::TestCircleEdge() {
    CImage32 image;
    DrawCircleEdge(image);
    OpenPicture(image);
}

void TFormDevBench::TestWagara() {
    CImage32 image;
    DrawWagara(image, m_control.Color(), m_control.ColorBG());
    OpenPicture(image);
}

void TFormDevBench::TestDivide() {
    for (const std::string& line : CheckDivideShortcuts(NTick())) AddMemo(line);
}

} // namespace kiln
