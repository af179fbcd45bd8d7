/*
 * Creates the developer windows and connects them to the rest of the program. Each window has a
 * creation method that fills its pointer and a command that shows it, and until the first has run
 * the second is disabled. For the benchmark window this object is also the host: requests for the
 * active document, a new page or a panel refresh are passed on to the shell.
 */
#include "app/mainwindow/commands/devtools_commands.h"

#include "app/devtools/form_debug_log.h"
#include "app/devtools/form_dev_bench.h"
#include "app/devtools/form_dev_test.h"
#include "app/devtools/machine_facts.h"
#include "app/document/debug_log.h"
#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/base/display_profile.h"
#include "core/commands/command_ids.h"
#include "core/control/marlet_child.h"
#include "core/engine/manga_engine.h"
#include "platform/x11_display_profile.h"

namespace kiln {

void CDevToolsCommands::Register(CCommandRegistry& registry) {
    // The menu state ticks it while the log is shown.
    TCommand debug = Command(kActionHelpDebug, this, &CDevToolsCommands::ActionHelpDebugExecute);
    // The pointer is read when the predicate is called, not now, so the rows may be registered
    // before the windows exist.
    debug.enabled = [this] { return m_formDebugLog != nullptr; };
    registry.Add(std::move(debug));
    TCommand bench = Command(kHelpDevBenchItemClick, this, &CDevToolsCommands::HelpDevBenchItemClick);
    bench.enabled = [this] { return m_formDevBench != nullptr; };
    registry.Add(std::move(bench));
    TCommand test = Command(kActionHelpDevTest, this, &CDevToolsCommands::ActionHelpDevTestExecute);
    test.enabled = [this] { return m_formDevTest != nullptr; };
    registry.Add(std::move(test));
}

void CDevToolsCommands::FormDebugLogCreate(QWidget* mainWindow) {
    CDebugLog& log = m_shell.Host().status.DebugLog();
    m_formDebugLog = new TFormDebugLog(log, mainWindow);
    // The source looks up the active document at every call, so it follows a change of window. It
    // answers false without a document, and true with nothing added when there are no contacts.
    // Kinds are appended to the caller's vector, which is not cleared here.
    log.SetContactSource([this](std::vector<int>& kinds) {
        const CDocument* document = m_shell.ActiveDocument();
        if (!document) return false;
        const MarletChild& controller = document->Child();
        for (int i = 0; i < controller.GetTouchCount(); ++i) kinds.push_back(controller.GetTouch(i).type);
        return true;
    });
}

void CDevToolsCommands::FormDevBenchCreate(QWidget* mainWindow, const std::filesystem::path& settingsFolder) {
    m_formDevBench = new TFormDevBench(mainWindow, m_drawing, this);
    // The order matters: the lookup is installed before the automatic path is chosen, and the path
    // is read back only after that, so the report made from these facts names the chosen profile.
    InstallDisplayProfileLookup(settingsFolder);
    NSetDisplayProfilePathAuto();
    TMachineFacts facts = QueryMachineFacts();
    facts.profilePath = NDisplayProfilePath().string();
    m_formDevBench->FormCreate(MachineReport(facts));
}

void CDevToolsCommands::FormDevTestCreate(QWidget* mainWindow) {
    m_formDevTest = new TFormDevTest(mainWindow);
}

CDocument* CDevToolsCommands::ActiveDocument() const {
    return m_shell.ActiveDocument();
}

CDocument* CDevToolsCommands::OpenPage(std::unique_ptr<CMangaEngine> page) {
    // Ownership of the page moves to the shell whether or not a window results, so the caller
    // cannot use it again after a null answer.
    CDocument* document = m_shell.CreateNewChild(std::move(page));
    if (document) m_shell.Host().active.RefreshAll();
    return document;
}

void CDevToolsCommands::FormUpdate(int bits) {
    m_shell.Host().status.FormUpdate(bits);
}

std::filesystem::path CDevToolsCommands::SettingsFolder() const {
    return m_shell.Host().files.SettingsFolder();
}

void CDevToolsCommands::ActionHelpDebugExecute() {
    // Tested again here because the method is public and can be called without the registry's
    // predicate.
    if (m_formDebugLog) m_formDebugLog->Toggle();
}

void CDevToolsCommands::HelpDevBenchItemClick() {
    // exec runs the dialog modally and returns only once it is closed.
    if (m_formDevBench) m_formDevBench->exec();
}

void CDevToolsCommands::ActionHelpDevTestExecute() {
    if (m_formDevTest) m_formDevTest->exec();
}

} // namespace kiln
