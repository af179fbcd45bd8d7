#pragma once
// The benchmark window: a log and twenty buttons, each running one group of timed core
// operations on data of its own and printing a line per measurement. Made hidden at start-up,
// when it writes the machine report and has the display profile looked up; shown modally. The
// buttons whose runs are not built stay disabled. While a run is on, every button is off, so a
// click taken while the log repaints cannot start a second run inside the first.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace kiln {

class CDevBenchHost;

class TFormDevBench : public QDialog {
    Q_OBJECT
public:
    using TAddLine = std::function<void(const std::string& line)>;
    // A run gives its lines as it makes them.
    using TRun = std::function<void(const TAddLine& addLine)>;

    // host: the program the runs on documents reach; null where there is none (a test), and
    // those runs then find no document.
    explicit TFormDevBench(QWidget* parent, CDevBenchHost* host = nullptr);
    // The start-up report, then its lines into the log.
    void FormCreate(const std::vector<std::string>& report);

    // Appends one line and lets the window repaint.
    void AddMemo(const std::string& text);
    // Clears the log and runs, each line shown as it comes; the buttons are off meanwhile.
    void RunClearing(const TRun& run);

    QPlainTextEdit* Memo() const { return m_memo; }
    QPushButton* Button(const char* name) const;
    QMenu* PopupMenuWqm() const { return m_popupWqm; }
    CDevBenchHost* Host() const { return m_host; }

private:
    void AddButton(const char* name, const char* caption, int left, int top, int width, TRun run);
    void SetButtonsEnabled(bool on);

    CDevBenchHost* m_host;
    QPlainTextEdit* m_memo;
    QMenu* m_popupWqm;
    // The buttons with a run, which come back on after one.
    std::vector<QPushButton*> m_runnable;
};

} // namespace kiln
