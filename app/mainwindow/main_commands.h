/*
 * Joins the two directions of a menu command. Callers reach the registry and the per-menu classes
 * through accessors that forward to m_menus, and the menu classes reach back into the window
 * through the CCommandShell overrides. The object passes itself to m_menus as that shell, so the
 * menu classes and the shell they use share one lifetime.
 */
#pragma once
// The main window's commands: the command registry filled by one class per menu, and the shell
// those classes reach the main window through. Adding a command is a row and a method in its
// menu's class.
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/menu_commands.h"

class TMainForm;

namespace kiln {

class CMainCommands : public CCommandShell {
public:
    CMainCommands(TMainForm& form, const TDrawingState& drawing);

    const CCommandRegistry& Registry() const { return m_menus.Registry(); }
    // Registry() gives callers a const registry, so the gate is set through this method instead;
    // it is taken by value and moved in.
    void SetGate(TCommandGate gate) { m_menus.Registry().SetGate(std::move(gate)); }
    CFileCommands& File() { return m_menus.File(); }
    CEditCommands& Edit() { return m_menus.Edit(); }
    CImageSizeCommands& ImageSize() { return m_menus.ImageSize(); }
    CRotateCommands& Rotate() { return m_menus.Rotate(); }
    CSelectCommands& Select() { return m_menus.Select(); }
    CSelectDisplayCommands& SelectDisplay() { return m_menus.SelectDisplay(); }
    CFilterCommands& Filter() { return m_menus.Filter(); }
    CSnapCommands& Snap() { return m_menus.Snap(); }
    CViewCommands& View() { return m_menus.View(); }
    CGridCommands& Grid() { return m_menus.Grid(); }
    CWindowCommands& Window() { return m_menus.Window(); }
    CHelpCommands& Help() { return m_menus.Help(); }
    CDeveloperCommands& Developer() { return m_menus.Developer(); }
    CDevToolsCommands& DevTools() { return m_menus.DevTools(); }

    // CCommandShell.
    CDocument* ActiveDocument() const override;
    std::vector<CDocument*> DocumentWindows() const override;
    void FocusDocument(int index) override;
    std::optional<TWindowPlace> ActiveDocumentPlace() const override;
    void AfterSelectMenu() override;
    bool EndFloating() override;
    TDocHost Host() override;
    TPanels& Panels() override;
    CToolPanelSet* ToolWindows() override;
    CMainDialogs& Dialogs() override;
    void CreateDocument(const TNewDocument& page) override;
    CDocument* CreateNewChild(std::unique_ptr<CMangaEngine> page) override;
    COpenRoad& OpenRoad() override;
    void CloseActiveDocument() override;
    void Quit() override;
    bool ResetTablet() override;
    bool MessageLog() const override;
    void SetMessageLog(bool on) override;

private:
    TMainForm& m_form;
    // Must stay declared above m_menus, which is built from it: members are initialised in
    // declaration order, whatever order a constructor lists them in.
    const TDrawingState m_drawing;
    // Built last and destroyed first, so m_form and m_drawing are still there while the menu
    // classes are torn down.
    CMenuCommands m_menus{*this, m_drawing};
};

} // namespace kiln
