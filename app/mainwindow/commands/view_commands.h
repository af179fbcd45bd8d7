#pragma once
// The View menu's commands on the active document: zoom in and out, fit, the fixed zoom steps (one
// row each, the step as its argument), mirroring and turning the view, the page's transparent
// background and background colour, its onion skin, and its colour management: on or off, CMYK
// soft proof, and the settings.
#include "core/image/pixel_types.h"

namespace kiln {

// The background colour dialog as the command uses it: it starts from the page's colour and
// shows its choice on the active page while it is open.
class CBackgroundColorDialog {
public:
    virtual ~CBackgroundColorDialog() = default;
    virtual void InitColor(TBpp32 colour) = 0;
    // Modal; true for OK.
    virtual bool Execute() = 0;
    // After Cancel: the page gets back the colour the dialog started from.
    virtual void RevertColor() = 0;
};

class CCommandRegistry;
class CCommandShell;
class CDocument;

class CViewCommands {
public:
    explicit CViewCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionViewZoomInExecute();
    void ActionViewZoomOutExecute();
    void ActionViewFitExecute();
    // The zoom of the step: 12.5 %, 25 %, 33 %, 50 %, 66 %, 100 %, 150 %, 200 %, 300 %.
    void ActionViewConstExecute(int step);
    void ActionViewCMSSettingsExecute();
    // The page's colour management, and its CMYK soft proof, on or off.
    void ActionViewCMSExecute();
    void ActionViewCMSCMYKExecute();
    // The page's flip-book view on or off; the canvas and the navigator repaint.
    void ActionViewOnionExecute();
    // 0 mirror, 1 rotation to 0, 2 rotation and mirror cleared, 3 turn left, 4 turn right; other
    // values change nothing.
    void SetView(int kind);
    // The page's checkerboard background on or off, one undo step; without a document only the
    // menus refresh.
    void DoTransBG();
    // The background colour chosen in the dialog, one undo step; Cancel changes nothing.
    void DoBGColor();
    // The dialog DoBGColor shows (not owned); without one the command does nothing.
    void SetBackgroundColorDialog(CBackgroundColorDialog* dialog) { m_bgColorDialog = dialog; }

private:
    // The page's background changed: the canvas repaints it and the navigator its picture.
    void BackgroundChanged(CDocument& document);
    // After a colour-management change: the canvas redrawn from scratch under the wait cursor,
    // the tool options and the colour window refreshed.
    void ColorRefresh(CDocument& document);

    CCommandShell& m_shell;
    CBackgroundColorDialog* m_bgColorDialog = nullptr;
};

} // namespace kiln
