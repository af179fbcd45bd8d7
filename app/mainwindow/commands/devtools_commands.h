#pragma once
// The Help menu's developer windows, made hidden as the program's forms are made: the debug log,
// shown or hidden by its command (ticked while shown), whose contact line reads the active
// document's contacts; and the benchmark window, shown modally, whose start-up report is written
// and whose display profile is looked up then, whether or not it is ever shown; and the test
// window, shown modally. It lends the benchmark window the active document and opens the
// experiments' pictures as new documents.
#include "app/devtools/dev_bench_host.h"
#include "app/document/drawing_state.h"

#include <filesystem>

class QWidget;

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class TFormDebugLog;
class TFormDevBench;
class TFormDevTest;

class CDevToolsCommands : public CDevBenchHost {
public:
    CDevToolsCommands(CCommandShell& shell, const TDrawingState& drawing)
        : m_shell(shell), m_drawing(drawing) {}
    void Register(CCommandRegistry& registry);

    // The windows, children of the main window.
    void FormDebugLogCreate(QWidget* mainWindow);
    // The display profile found from the settings folder, then the machine report.
    void FormDevBenchCreate(QWidget* mainWindow, const std::filesystem::path& settingsFolder);
    void FormDevTestCreate(QWidget* mainWindow);

    void ActionHelpDebugExecute();
    void HelpDevBenchItemClick();
    void ActionHelpDevTestExecute();
    TFormDebugLog* FormDebugLog() const { return m_formDebugLog; }
    TFormDevBench* FormDevBench() const { return m_formDevBench; }
    TFormDevTest* FormDevTest() const { return m_formDevTest; }

    CDocument* ActiveDocument() const override;
    CDocument* OpenPage(std::unique_ptr<CMangaEngine> page) override;
    void FormUpdate(int bits) override;
    const MarletManager& Pages() const override { return m_drawing.pages; }
    std::filesystem::path SettingsFolder() const override;

private:
    CCommandShell& m_shell;
    const TDrawingState m_drawing;
    // Owned by the main window; null until made.
    TFormDebugLog* m_formDebugLog = nullptr;
    TFormDevBench* m_formDevBench = nullptr;
    TFormDevTest* m_formDevTest = nullptr;
};

} // namespace kiln
