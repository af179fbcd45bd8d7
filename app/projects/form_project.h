#pragma once
// The project window ("Project"): a stay-on-top tool window that shows the open project's pages
// as thumbnails in two-page openings, selects and reorders them with the pointer, and holds the
// project's menu. It owns the one open project; a project without pages is none, and the window
// is hidden then. Made once at start-up, hidden until a project is opened.
#include "app/i18n/message_owner.h"
#include "core/project/manga_project_view.h"
#include "platform/scroll_bar_adapter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QScrollBar>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln {
class CConfigFile;
class CDocument;
class CMangaEngine;
class CProjectHost;
class MarletManager;
} // namespace kiln

class CProjectThumbCanvas;
class TFormNewProject;
class TFormNombreAdjust;
class TFormPageAdd;
class TFormPrintOut;
class TFormProjectDelete;
class TFormProjectExport;
class TFormProjectInsert;

class TFormProject : public QWidget, public kiln::MessageTableOwner<kiln::ProjectStr> {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 230;
    static constexpr int kDefaultHeight = 360;

    // config: the program settings, read now and written by SaveConfig. defaultPlace: the top
    // left corner of the window's place at a first start.
    // pages: the maker of the pages that export and print open.
    TFormProject(kiln::CConfigFile& config, std::function<QPoint()> defaultPlace,
                 const kiln::MarletManager& pages, QWidget* parent = nullptr);
    ~TFormProject() override;

    kiln::CMangaProjectView& Project() { return m_project; }
    // Asked before a press in the view: false while the main window keeps a floating move or a
    // transform open, and the press is ignored.
    void SetEndFloating(std::function<bool()> endFloating) { m_endFloating = std::move(endFloating); }
    // Run as the Manage menu opens: the main window commits a floating layer move first.
    void SetEndFloatingLayerMove(std::function<void()> end) { m_endFloatingLayerMove = std::move(end); }
    // The main window, which opens and makes the pages' documents (not owned); the page commands
    // stay disabled without it.
    void SetHost(kiln::CProjectHost* host) { m_host = host; }
    // The project templates folder the add-page dialog lists.
    void SetTemplateFolder(std::filesystem::path folder) { m_templateFolder = std::move(folder); }
    // The new-project dialog, shared with File > New Project.
    TFormNewProject& FormNewProject();

    // 230 x 360 at the left edge, at the default top (Window > Init).
    void InitWindowPos();
    void SaveConfig();
    // Refits the view to the window and redraws it; after a project was opened or made.
    void FormResize();
    void UpdateView();
    // The thumbnail size of the View items: thumbnails refitted, rows and bar recomputed.
    void ResizeProjectThumb(int size);

    // Page documents ------------------------------------------------------------------------
    // Opens the current page's document, focusing its window when it is open, or makes one for
    // an empty page through the add-page dialog. True when the page has a document or the
    // dialog was confirmed.
    bool EditPage(int index);
    // The 4-digit file stem of page number n: 7 gives "0007", 12345 stays.
    static std::wstring PageString(int n);
    // The open document windows that show a page of the project.
    std::vector<kiln::CDocument*> FindChildren() const;
    // The open window of the current page, or null.
    kiln::CDocument* FindChild() const;
    // After a document was saved at path: the pages stored there reload their thumbnails.
    void UpdateThumb(const std::wstring& path);

    // Page numbers ------------------------------------------------------------------------
    // The document's overlays become the page number(s) of page index.
    void SetNombre(kiln::CMangaPage* page, kiln::CMangaEngine& document, int index);
    // The window's page numbers redone (or removed with numbers off), the window repainted;
    // nothing for a window that shows no page.
    void UpdateNombre(kiln::CDocument* window);
    // The current page's window updated and the project saved.
    void UpdateNombrePos();

    // Set when the window was placed by the user, so that the Tab hiding shows it again.
    bool Shown = false;

    QMenuBar* MainMenu;
    QMenu* ManageItem;
    QAction* ManagePropertyItem;
    QMenu* ManageExportItem;
    QAction* ManageExportPSDItem;
    QAction* ManageExportWebItem;
    QAction* ManageExportPrintItem;
    QAction* ManageExportDigit3Item;
    QAction* ManageExportDigit4Item;
    QAction* ManageExportEmptyItem;
    QMenu* ManageViewItem;
    QAction* ManageViewLarge3Item;
    QAction* ManageViewLarge2Item;
    QAction* ManageViewLargeItem;
    QAction* ManageViewMiddleItem;
    QAction* ManageViewSmallItem;
    QAction* ManageNombreItem;
    QAction* ManageFolderItem;
    QAction* ManageCloseItem;
    QMenu* PageItem;
    QAction* PageCreateItem;
    QAction* PageSpreadItem;
    QMenu* PageNombreAdjustItem;
    QAction* PageNombreDefaultItem;
    QAction* PageNombreCenterItem;
    QAction* PageNombreOutsideItem;
    QAction* PageNombreInsideItem;
    QAction* PageNombreHideItem;
    QAction* PageNombrePageAdjustItem;
    QAction* PageNombreDisableItem;
    QAction* PageInsertItem;
    QAction* PageRemoveItem;
    QAction* PageClearItem;
    QScrollBar* ScrollBarY;

public slots:
    void ScrollBarYChange();
    void ManageItemClick();
    void ManagePropertyItemClick();
    void ManageExportPSDItemClick();
    void ManageExportWebItemClick();
    void ManageExportPrintItemClick();
    void ManageNombreItemClick();
    void ManageFolderItemClick();
    void ManageCloseItemClick();
    void PageItemClick();
    void PageCreateItemClick();
    void PageSpreadItemClick();
    void PageInsertItemClick();
    void PageRemoveItemClick();
    void PageClearItemClick();
    // Default Placement (-1 stores the project's position), centre, outside, inside, hidden.
    void PageNombrePosClick(int pos);
    void PageNombreDisableItemClick();
    void PageNombrePageAdjustItemClick();

protected:
    // Puts the window's captions in the interface language at its first showing.
    bool event(QEvent* event) override;

private:
    friend class CProjectThumbCanvas;
    void FormCreate();
    void BuildMenu();
    void BuildPageMenu();
    // The project folder with its trailing separator.
    std::wstring ProjectFolder() const;
    // A new page's document saved as the page's file; its thumbnail, number and the project follow.
    void AdoptNewPage(kiln::CDocument* window, int index, const std::wstring& name);
    // The open window of page index, or null.
    kiln::CDocument* FindChild(int index) const;
    // Export ------------------------------------------------------------------------------
    bool FourDigits() const;
    // The first page with a document, else page 0.
    int FirstExistPage() const;
    // The page numbers of page index placed on its loaded document, unless numbering is off or
    // the page is an empty slot.
    void PlaceExportNombre(kiln::CMangaEngine& document, int index);
    // The pages numbered first..last written by write, one at a time under the progress window;
    // those that could not be read or written are named afterwards.
    void ExportPages(int first, int last, const std::function<bool(kiln::CMangaEngine&, int)>& write);
    // The folder chosen for an export (with its trailing separator), once the artist agreed to
    // overwrite any page's file with one of the extensions; empty to stop.
    std::filesystem::path ExportFolder(int question, const std::vector<std::wstring>& extensions);
    void FormMouseDown(int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp();
    void FormDblClick(Qt::KeyboardModifiers modifiers);
    void FormMouseWheel(int steps);

    kiln::CConfigFile& m_config;
    bool m_firstActivate = true;
    std::function<QPoint()> m_defaultPlace;
    const kiln::MarletManager& m_pages;
    std::function<bool()> m_endFloating;
    std::function<void()> m_endFloatingLayerMove;
    kiln::CMangaProjectView m_project;
    kiln::CProjectHost* m_host = nullptr;
    std::filesystem::path m_templateFolder;
    TFormNewProject* m_formNewProject = nullptr;
    TFormPageAdd* m_formPageAdd = nullptr;
    TFormNombreAdjust* m_formNombreAdjust = nullptr;
    TFormProjectInsert* m_formInsert = nullptr;
    TFormProjectDelete* m_formDelete = nullptr;
    TFormProjectExport* m_formNombreStyle = nullptr;
    TFormPrintOut* m_formPrintOut = nullptr;
    CProjectThumbCanvas* m_canvas;
    std::unique_ptr<kiln::CScrollBarAdapter> m_bar;
};
