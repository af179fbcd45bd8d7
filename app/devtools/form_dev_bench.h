#pragma once
// The benchmark window: a log and twenty buttons, each running one group of timed core
// operations on data of its own and printing a line per measurement. Made hidden at start-up,
// when it writes the machine report and has the display profile looked up; shown modally. The
// buttons whose runs are not built stay disabled. While a run is on, every button is off, so a
// click taken while the log repaints cannot start a second run inside the first. The "WQM Test"
// button pops up the document-file runs on the active document; the blank experiment button
// opens its picture as a new document, and its right-click menu offers the other experiments.
#include "app/document/drawing_state.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace kiln {

class CDevBenchHost;
class CDocument;

class TFormDevBench : public QDialog {
    Q_OBJECT
public:
    using TAddLine = std::function<void(const std::string& line)>;
    // A run gives its lines as it makes them.
    using TRun = std::function<void(const TAddLine& addLine)>;

    // host: the program the runs on documents reach; null where there is none (a test), and
    // those runs then find no document.
    // drawing: the settings the repaint runs read and the colours the pictures are drawn in.
    TFormDevBench(QWidget* parent, const TDrawingState& drawing, CDevBenchHost* host = nullptr);
    // The start-up report, then its lines into the log.
    void FormCreate(const std::vector<std::string>& report);

    // Appends one line and lets the window repaint.
    void AddMemo(const std::string& text);
    // Clears the log and runs, each line shown as it comes; the buttons are off meanwhile.
    void RunClearing(const TRun& run);

    QPlainTextEdit* Memo() const { return m_memo; }
    QPushButton* Button(const char* name) const;
    QMenu* PopupMenuWqm() const { return m_popupWqm; }
    QMenu* PopupMenuExperiment() const { return m_popupExperiment; }
    CDevBenchHost* Host() const { return m_host; }

    // Asks for a file to read, or to write (save, with the default suffix), through a dialog
    // with the filter; empty when cancelled. Tests answer in place of the dialog.
    using TChoosePath =
        std::function<std::filesystem::path(bool save, const QString& filter, const QString& suffix)>;
    void SetPathChooser(TChoosePath choose) { m_choosePath = std::move(choose); }

    // The document-file runs; the ones on a document do nothing without an active one.
    void ButtonValidWqmClick();
    void ButtonWqmTestClick();
    void TestExport(bool onlyEdited);
    void ItemWqmImportDiffClick();
    void ItemWqmSaveFastClick();
    void TestFileAdd();
    // The experiments, each opening its picture as a new document.
    void TestRainbow();
    void TestAPNG();
    void TestBltRect();
    // On the active document: 0 lens blur, 1 median filter, any other kind none.
    void TestFilter(int kind);
    void TestGradMap32();
    void TestGradMap64();
    void TestCircleEdge();
    void TestWagara();
    void TestDivide();

private:
    QPushButton* AddButton(const char* name, const char* caption, int left, int top, int width, TRun run);
    void SetButtonsEnabled(bool on);
    void MakeWqmMenu();
    void MakeExperimentMenu();
    std::filesystem::path ChoosePath(bool save, const QString& filter, const QString& suffix);
    CDocument* ActiveDocument() const;
    std::filesystem::path SettingsFolder() const;
    // The files of the open documents.
    std::vector<std::filesystem::path> OpenDocumentFiles() const;
    // Lines appended without letting the window repaint.
    void AppendLine(const std::string& text);
    void AppendLines(const std::vector<std::string>& lines);
    void ClearMemo();
    // Opens the picture as a new document at 600 dpi.
    template <class Image> void OpenPicture(Image& image);

    CDevBenchHost* m_host;
    CMangaSystem& m_system;
    const CMangaControl& m_control;
    QPlainTextEdit* m_memo;
    QMenu* m_popupWqm;
    QMenu* m_popupExperiment;
    TChoosePath m_choosePath;
    // Which of its eight cases the next TestBltRect runs; none from the ninth run on.
    int m_experimentStep = 0;
    // The log's one line is an empty one (an empty document looks the same without it).
    bool m_blankFirstLine = false;
    // Every button, off while a run holds the window.
    std::vector<QPushButton*> m_runnable;
};

} // namespace kiln
