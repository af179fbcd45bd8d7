#pragma once
// The Select menu's commands that change the selection of the active document window: select
// all, deselect and invert; expand, contract and blur by an amount asked in a dialog; the
// smallest rectangle around it; the selection made from the active layer's pixels, alone or
// added; the pixels of the foreground colour; and a band painted along its edge in the
// foreground colour. The long ones run under the progress window; each lays the document window
// out again afterwards. The dialog commands stay disabled until their dialog is given.
#include "app/mainwindow/commands/select_dialogs.h"

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaControl;

class CSelectCommands {
public:
    CSelectCommands(CCommandShell& shell, const CMangaControl& control)
        : m_shell(shell), m_control(control) {}
    void Register(CCommandRegistry& registry);

    // 0 everything, 1 nothing, 2 the selection inverted.
    void DoSelect(int kind);
    // The selection taken from the active layer's pixels, replacing the selection or added to it.
    void SelectImportLayer(bool add);
    void SelectExtend();
    void SelectShrink();
    void SelectBlur();
    void SelectRectize();
    void SelectForeColor();
    // A band along the selection's edge painted into the active layer.
    void SelectFillBorder();

    // The dialogs (not owned); null leaves their commands disabled.
    void SetAmountDialog(CSelectAmountDialog* dialog) { m_amountDialog = dialog; }
    void SetBorderDialog(CSelectBorderDialog* dialog) { m_borderDialog = dialog; }

private:
    // kind 0 expand, 1 contract, 2 blur.
    void ChangeByAmount(int kind);

    CCommandShell& m_shell;
    const CMangaControl& m_control;
    CSelectAmountDialog* m_amountDialog = nullptr;
    CSelectBorderDialog* m_borderDialog = nullptr;
};

} // namespace kiln
