#pragma once
// The document window as its saving sees it: beside the page and its undo history, the window's
// own flags and auto-save state, its view's memory, the progress display and the save-as dialog.
// The document window widget implements it; tests hand a fake holding a real page.
#include "app/document/doc_page_window.h"
#include "app/document/save_as_dialog.h"
#include "core/base/progress.h"

#include <string>

namespace kiln {

class CDocSaveWindow : public virtual CDocPageWindow {
public:
    // Set when the document was reopened from its auto-save files or its colour settings
    // changed: the window asks before closing even without an edit.
    virtual bool NeedsSave() const = 0;
    virtual void SetNeedsSave(bool needed) = 0;
    // The auto-save lets a file on its way to the disk land and forgets its pending run
    // (CMangaAutoSave::OnSaved), before its folder is cleaned.
    virtual void AutoSaveOnSaved() = 0;

    // The view's filter preview is being computed or shown, or the progress window is up.
    virtual bool Busy() const = 0;
    // Settles an open free or mesh transform as the artist answers "Apply Transform?" and commits
    // a floating layer move; false when the artist keeps the transform open (Cancel), and the
    // save or close asked for stops.
    virtual bool SettleFloating() = 0;
    // The window comes to the front of the document area, restored if it was minimised, so that
    // a question about its page shows which page it means.
    virtual void BringForward() = 0;
    // The page as the artist knows it: its path, or its numbered untitled name.
    virtual std::wstring ShownTitle() = 0;

    // Memory for the writers: the view's scroll cache is emptied before every save; its bitmaps
    // are shrunk while a ".wqm" is written and rebuilt at the window's size afterwards.
    virtual void ClearScrollCache() = 0;
    virtual void ShrinkViewForSave() = 0;
    virtual void RestoreViewAfterSave() = 0;

    // The progress window around a long write, and the callback that feeds it.
    virtual void BeforeProgress(bool cancellable) = 0;
    virtual void AfterProgress() = 0;
    virtual TProgressCallback Progress() = 0;

    // The save-as dialog owned by the window: the path chosen, empty when it was dismissed.
    virtual std::wstring AskSaveAsPath(const TSaveAsDialogSetup& setup) = 0;
};

} // namespace kiln
