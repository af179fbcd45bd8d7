#pragma once
// The Edit menu's Image Size (every layer and selection scaled to a new pixel size, with a new
// resolution) and Canvas Size (the canvas changed around an anchor, nothing scaled). Both ask
// through their dialogs, which the main window lends once they exist; until then their rows are
// disabled.
#include <string>

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaSystem;
class CMangaEngine;

// What the two commands need of their dialogs. Each is shown modally for the page, its sizes
// starting in pixels at the page's size; false on Cancel.
class CImageSizeDialogs {
public:
    virtual ~CImageSizeDialogs() = default;
    // The chosen size in pixels, and the resolution box as typed.
    virtual bool AskImageSize(const CMangaEngine& page, double* width, double* height, std::string* dpi) = 0;
    // The chosen size in pixels, the anchor 0..8 (rows top, middle, bottom; in each left,
    // centre, right) and whether what ends outside the canvas is deleted.
    // The page is drawn into the dialog's preview and left as it was.
    virtual bool AskCanvasSize(CMangaEngine& page, double* width, double* height, int* anchor,
                               bool* crop) = 0;
};

// A size chosen in a dialog as whole pixels: rounded half away from zero and kept to the page
// side limits.
int DialogPixels(double pixels);
// The resolution box's text; 600 when it holds no integer above 0.
int DialogDpi(const std::string& text);
// Whether a change to width x height may go ahead: a page that gains pixels asks first.
bool ConfirmExpand(const CMangaEngine& page, int width, int height);

class CImageSizeCommands {
public:
    CImageSizeCommands(CCommandShell& shell, const CMangaSystem& system) : m_shell(shell), m_system(system) {}
    void Register(CCommandRegistry& registry);
    void SetDialogs(CImageSizeDialogs* dialogs) { m_dialogs = dialogs; }

    // Records "Resolution" and scales the page when its size changes; a new resolution alone
    // records "dpi" ("dpi*", the whole page, when a text face is not installed).
    void EditResample();
    // Records "Resize" and changes the canvas when its size changes, or when the crop is asked
    // of a page with pixels outside its canvas.
    void EditResize();
    // The menu rows: the command, then the menu refresh.
    void ActionEditResampleExecute();
    void ActionEditResizeExecute();

private:
    CCommandShell& m_shell;
    const CMangaSystem& m_system;
    CImageSizeDialogs* m_dialogs = nullptr;
};

} // namespace kiln
