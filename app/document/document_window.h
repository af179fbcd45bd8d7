#pragma once
// What a document asks of the window that shows it: the progress display around a long write,
// the question that settles floating work, coming to the front, the view's memory around a save
// and the save-as dialog. The document window widget implements it; tests hand a fake.
#include "app/document/save_as_dialog.h"
#include "core/base/progress.h"

#include <string>

namespace kiln {

class CDocumentWindow {
public:
    virtual ~CDocumentWindow() = default;

    // The progress window is up around one of the window's long writes.
    virtual bool InProgress() const = 0;
    // Settles an open free or mesh transform as the artist answers "Apply Transform?" and commits
    // a floating layer move; false when the artist keeps the transform open (Cancel), and the
    // save or close asked for stops.
    virtual bool SettleFloating() = 0;
    // The window comes to the front of the document area, restored if it was minimised, so that
    // a question about its page shows which page it means.
    virtual void BringForward() = 0;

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
