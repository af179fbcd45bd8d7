#pragma once
// A shell for the menu classes without a main window: the test sets the active document and the
// document list, and the shell counts the after-menu refreshes and the quits.
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_shell.h"
#include "document/fake_doc_host.h"

#include <cstdlib>

namespace kiln {

class CFakeCommandShell : public CCommandShell {
public:
    CDocument* ActiveDocument() const override { return document; }
    std::vector<CDocument*> DocumentWindows() const override { return documents; }
    void FocusDocument(int) override {}
    std::optional<TWindowPlace> ActiveDocumentPlace() const override { return place; }
    void AfterSelectMenu() override { ++afterMenus; }
    bool EndFloating() override { return true; }
    TDocHost Host() override { return host; }
    TPanels& Panels() override { return panels; }
    CToolPanelSet* ToolWindows() override { return nullptr; }
    CMainDialogs& Dialogs() override { std::abort(); }
    void CreateDocument(const TNewDocument&) override {}
    CDocument* CreateNewChild(std::unique_ptr<CMangaEngine>) override { return nullptr; }
    COpenRoad& OpenRoad() override { std::abort(); }
    void CloseActiveDocument() override {}
    void Quit() override { ++quits; }
    bool ResetTablet() override { return false; }
    bool MessageLog() const override { return messageLog; }
    void SetMessageLog(bool on) override { messageLog = on; }

    CDocument* document = nullptr;
    std::vector<CDocument*> documents;
    std::optional<TWindowPlace> place;
    int afterMenus = 0;
    int quits = 0;
    bool messageLog = false;
    CFakeDocHost host;
    TPanels panels;
};

} // namespace kiln
