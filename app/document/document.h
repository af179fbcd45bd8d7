#pragma once
// One open document: the controller it owns (page, canvas view, undo history, input dispatcher)
// and what a document adds to it: the path it is saved at (the page's title) and the name it
// shows before it has one, whether it asks before closing unedited, its auto-save state and
// folder id, and the roads that save it. It asks the window that shows it only for what a window
// does (the progress display, the question that settles floating work, the view's memory, the
// save-as dialog); the shell keeps its documents and asks them, never their windows.
#include "app/document/doc_save.h"
#include "app/document/untitled_number.h"
#include "core/control/marlet_child.h"
#include "core/fileio/manga_auto_save.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kiln {

class CDocHost;
class CDocumentWindow;
class CMangaView;
struct TNewDocument;

class CDocument {
public:
    // Throws std::bad_alloc when there is no memory for the controller.
    CDocument(CDocumentWindow& window, CDocHost& host);
    ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    MarletChild& Child() { return m_child; }
    const MarletChild& Child() const { return m_child; }
    CMangaEngine& Page() const { return *m_child.Page(); }
    // Its revision tells auto-save whether the page changed.
    CMangaUndo& History() const { return *m_child.Undo(); }
    CMangaEvent& Dispatcher() const { return *m_child.Event(); }
    // The canvas view the program's view factory made for the controller.
    CMangaView& View() const;
    CDocumentWindow& Window() const { return m_window; }

    // The page ---------------------------------------------------------------------------------
    // Resets the page to the blank page asked for, with an empty undo history; false when the
    // page cannot be had (memory): the document is then of no use.
    bool InitializePage(const TNewDocument& page);
    // A page a reader made replaces the blank one, with its history empty; path is the file it
    // was read from, empty for a picture imported as a new page. A null page changes nothing.
    void AdoptPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path);
    // Recovery: the page read from an auto-save folder, the folder's id as the document's own,
    // the document's path as the page's title; the document asks before closing even unedited.
    void TakeRecoveredPage(std::unique_ptr<CMangaEngine> page, const std::string& id,
                           const std::wstring& path);
    // The display profile the platform remembers becomes the page's.
    void UpdateDisplayProfile();

    // What the shell's rules read ------------------------------------------------------------------
    // A pointer button is pressed on the canvas (the tool state machine's pressed flag).
    bool ButtonPressed() const;
    // A layer, part or object move waits for Enter or Esc: the page holds the hole it lifted.
    bool MovePending() const;
    // A free or mesh transform floats over the page in the view.
    bool TransformMode() const;
    // The view computes or shows a filter preview.
    bool FilterPreview() const;
    // A filter preview, or the progress window around one of the window's long writes.
    bool Busy() const;

    // Saving and closing -------------------------------------------------------------------------
    // Its path, or "Untitled" before it has one.
    std::wstring Title() const;
    // The page as the artist knows it: its path, or its numbered untitled name.
    std::wstring ShownTitle();
    // Set when the document was reopened from its auto-save files or its colour settings
    // changed: it asks before closing even without an edit.
    bool NeedsSave() const { return m_needsSave; }
    void SetNeedsSave(bool needed) { m_needsSave = needed; }
    CMangaAutoSave& AutoSaveState() { return m_autoSave; }
    const std::string& AutoSaveId() const { return m_autoSaveId; }
    // The document's auto-save folder is named after the second it was made (seconds since the
    // epoch), unless an open document holds that name already.
    void NewAutoSaveId(int64_t nowSeconds);

    CDocSave& Saver() { return m_save; }
    bool SaveProject() { return m_save.SaveProject(); }
    bool SaveProject(const std::wstring& path, bool addRecent) { return m_save.SaveProject(path, addRecent); }
    bool SaveProjectFolder(const std::wstring& folder) { return m_save.SaveProjectFolder(folder); }
    bool ProjectManaged() { return m_save.ProjectManaged(); }
    // The close question (offering to save an edited page): false keeps the document open. It
    // removes nothing: a quit cancelled at a later document leaves this one open, and its
    // recovery copy must stay.
    bool FormCloseQuery() { return m_save.FormCloseQuery(); }
    // The document goes for good, its close question answered: its auto-save copy and folder go.
    void DiscardRecovery() { m_save.DiscardRecovery(); }

private:
    CDocumentWindow& m_window;
    CDocHost& m_host;
    MarletChild m_child;
    CMangaAutoSave m_autoSave;
    std::string m_autoSaveId;
    bool m_needsSave = false;
    CUntitledNumber m_untitled;
    CDocSave m_save;
};

} // namespace kiln
