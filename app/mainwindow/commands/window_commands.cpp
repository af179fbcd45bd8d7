/*
 * Builds the Window menu's rows as commands whose marks, captions and enabled states are lambdas,
 * so they are worked out from the tool windows and the document list when asked for, not at
 * registration. The panel rows share one path: an Execute method picks its panel from the shell's
 * tool window set and hands it to TogglePanel, and Shown reads the same panel for the mark.
 * m_panelsShown is the state kept here: the Tab command changes it, the Tab caption and two
 * enabled tests read it. The lambdas hold this object's address, so it must outlive the registered
 * commands.
 */
#include "app/mainwindow/commands/window_commands.h"

#include "app/document/doc_host.h"
#include "app/document/doc_placement.h"
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/system_dialogs.h"
#include "core/commands/command_ids.h"
#include "core/control/main_config.h"

#include <iterator>
#include <vector>

namespace kiln {

namespace {

// The Window menu's entries for the first document windows, one command each.
constexpr const char* kDocumentCommands[] = {kMDIChildItem0Click, kMDIChildItem1Click, kMDIChildItem2Click,
                                             kMDIChildItem3Click, kMDIChildItem4Click};

} // namespace

void CWindowCommands::Register(CCommandRegistry& registry) {
    TCommand navi = Command(kActionWindowNavi, this, &CWindowCommands::ActionWindowNaviExecute);
    // The tool windows are fetched again at each call because the shell may have none; the null
    // panel then counts as not shown and the entry stays unticked.
    navi.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? &tools->Navi() : nullptr);
    };
    registry.Add(std::move(navi));
    TCommand layer = Command(kActionWindowLayer, this, &CWindowCommands::ActionWindowLayerExecute);
    // LayerWindow() and ObjectWindow() already give pointers, so no address is taken here, and a
    // null from them ends in Shown just as a missing tool window set does.
    layer.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? tools->LayerWindow() : nullptr);
    };
    registry.Add(std::move(layer));
    TCommand info = Command(kActionWindowLayerInfo, this, &CWindowCommands::ActionWindowLayerInfoExecute);
    info.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? tools->ObjectWindow() : nullptr);
    };
    registry.Add(std::move(info));
    TCommand brush = Command(kActionWindowBrush, this, &CWindowCommands::ActionWindowBrushExecute);
    brush.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? &tools->Brush() : nullptr);
    };
    registry.Add(std::move(brush));
    TCommand control =
        Command(kActionWindowBrushControl, this, &CWindowCommands::ActionWindowBrushControlExecute);
    control.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? &tools->BrushControl() : nullptr);
    };
    registry.Add(std::move(control));
    TCommand colour = Command(kActionWindowColor, this, &CWindowCommands::ActionWindowColorExecute);
    colour.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? &tools->Colour() : nullptr);
    };
    registry.Add(std::move(colour));
    TCommand palette = Command(kActionWindowPalette, this, &CWindowCommands::ActionWindowPaletteExecute);
    palette.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? &tools->Palette() : nullptr);
    };
    registry.Add(std::move(palette));
    TCommand undo = Command(kActionWindowUndo, this, &CWindowCommands::ActionWindowUndoExecute);
    undo.checked = [this] {
        CToolPanelSet* tools = m_shell.ToolWindows();
        return Shown(tools ? &tools->Undo() : nullptr);
    };
    registry.Add(std::move(undo));
    // Tab has no mark: its caption carries the state instead.
    TCommand tab = Command(kActionWindowTab, this, &CWindowCommands::ActionWindowTabExecute);
    tab.caption = [this] { return TabCaption(); };
    registry.Add(std::move(tab));
    // Holds the object, not the flag's value, so the copies in both commands below follow later
    // Tab presses.
    const auto whileShown = [this] { return m_panelsShown; };
    TCommand settings =
        Command(kActionWindowTabSettings, this, &CWindowCommands::ActionWindowTabSettingsExecute);
    settings.enabled = whileShown;
    registry.Add(std::move(settings));
    TCommand init = Command(kActionWindowInit, this, &CWindowCommands::ActionWindowInitExecute);
    init.enabled = whileShown;
    registry.Add(std::move(init));
    registry.Add(Command(kActionWindowCanvasFix, this, &CWindowCommands::ActionWindowCanvasFixExecute));
    // The table's size sets the number of rows, so a further document entry needs just a further
    // command name there. The index is captured by value, since the loop variable is gone by the
    // time a lambda runs.
    for (int index = 0; index < int(std::size(kDocumentCommands)); ++index) {
        TCommand document{kDocumentCommands[index], [this, index](int) { MDIChildItemClick(index); }};
        document.entryCaption = [this, index](int) { return DocumentCaption(index); };
        document.checked = [this, index] {
            // The range test has to come before the lookup: with two documents open, the rows of
            // index 2 to 4 stop there and stay unticked.
            const std::vector<CDocument*> documents = m_shell.DocumentWindows();
            return index < int(documents.size()) && documents[size_t(index)] == m_shell.ActiveDocument();
        };
        registry.Add(std::move(document));
    }
}

// Null is allowed and reads as hidden, which lets callers pass on a missing tool window set
// without a test of their own.
bool CWindowCommands::Shown(const CTabPanel* panel) const {
    return panel && panel->IsVisible();
}

void CWindowCommands::TogglePanel(CTabPanel* panel) {
    // Without a panel nothing has changed, so the menus are not refreshed either.
    if (!panel) return;
    // The qualified name is needed: inside the class the member TogglePanel hides the free
    // function that does the work.
    kiln::TogglePanel(*panel);
    m_shell.AfterSelectMenu();
}

void CWindowCommands::ActionWindowNaviExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? &tools->Navi() : nullptr);
}

void CWindowCommands::ActionWindowLayerExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? tools->LayerWindow() : nullptr);
}

void CWindowCommands::ActionWindowLayerInfoExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? tools->ObjectWindow() : nullptr);
}

void CWindowCommands::ActionWindowBrushExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? &tools->Brush() : nullptr);
}

void CWindowCommands::ActionWindowBrushControlExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? &tools->BrushControl() : nullptr);
}

void CWindowCommands::ActionWindowColorExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? &tools->Colour() : nullptr);
}

void CWindowCommands::ActionWindowPaletteExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? &tools->Palette() : nullptr);
}

void CWindowCommands::ActionWindowUndoExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    TogglePanel(tools ? &tools->Undo() : nullptr);
}

// ChangeTabState takes the present state and answers the new one, which is stored for the caption
// and the enabled tests. Without tool windows the flag stays as it was, so the caption does not
// change, but the menus still refresh.
void CWindowCommands::ActionWindowTabExecute() {
    if (CToolPanelSet* tools = m_shell.ToolWindows())
        m_panelsShown = tools->ChangeTabState(m_panelsShown, m_shell.Host().window.Config());
    m_shell.AfterSelectMenu();
}

void CWindowCommands::ActionWindowTabSettingsExecute() {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->EditTabSettings(m_shell.Host().window.Config());
}

void CWindowCommands::ActionWindowInitExecute() {
    // An answer other than OK, closing the dialog included, leaves before anything has moved.
    if (ShowDialog(MainStr(29), DT_Information, DB_OKCancel) != DA_OK) return;
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->InitWindowPos();
    CWindowServices& window = m_shell.Host().window;
    // This is the free function, for the document windows' default place in the settings; it runs
    // even when there are no tool windows to lay out.
    InitWindowPos(window.Config(), window.PlacementArea());
    m_shell.AfterSelectMenu();
}

void CWindowCommands::ActionWindowCanvasFixExecute() {
    // Empty when no document window is current too, and the stored place is then kept whole, never
    // partly overwritten.
    const std::optional<TWindowPlace> place = m_shell.ActiveDocumentPlace();
    if (!place) return;
    CMainConfig& config = m_shell.Host().window.Config();
    config.ChildLeft = place->left;
    config.ChildTop = place->top;
    config.ChildWidth = place->width;
    config.ChildHeight = place->height;
}

// The caption names the next action: message 4 while the tool windows show, message 5 while they
// are hidden.
std::wstring CWindowCommands::TabCaption() const {
    return MainStr(m_panelsShown ? 4 : 5);
}

std::wstring CWindowCommands::DocumentCaption(int index) const {
    const std::vector<CDocument*> documents = m_shell.DocumentWindows();
    // An empty caption marks a row without a document. With three windows open, index 3 gives one,
    // and so does any index while no document is active.
    if (!m_shell.ActiveDocument() || index >= int(documents.size())) return {};
    // Index 0 with the title Page gives "&1 Page": the ampersand makes the digit the entry's
    // access key. Just the title goes through EntryText, so that ampersand is left alone.
    return L"&" + std::to_wstring(index + 1) + L" " + EntryText(documents[size_t(index)]->ShownTitle());
}

void CWindowCommands::MDIChildItemClick(int index) {
    // The document is activated before the refresh, so that the refreshed menus can read the new
    // active one.
    m_shell.FocusDocument(index);
    m_shell.AfterSelectMenu();
}

} // namespace kiln
