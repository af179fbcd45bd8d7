#pragma once
// The project window ("Project"): a stay-on-top tool window that shows the open project's pages
// as thumbnails in two-page openings, selects and reorders them with the pointer, and holds the
// project's menu. It owns the one open project; a project without pages is none, and the window
// is hidden then. Made once at start-up, hidden until a project is opened.
#include "core/project/manga_project_view.h"
#include "platform/scroll_bar_adapter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <memory>

namespace kiln {
class CConfigFile;
}

class CProjectThumbCanvas;

class TFormProject : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 230;
    static constexpr int kDefaultHeight = 360;

    // config: the program settings, read now and written by SaveConfig. defaultTop: the top of
    // the default place, the lowest a tool window may take below the main window's menu bar.
    TFormProject(kiln::CConfigFile& config, std::function<int()> defaultTop, QWidget* parent = nullptr);
    ~TFormProject() override;

    kiln::CMangaProjectView& Project() { return m_project; }
    // Asked before a press in the view: false while the main window keeps a floating move or a
    // transform open, and the press is ignored.
    void SetEndFloating(std::function<bool()> endFloating) { m_endFloating = std::move(endFloating); }
    // Run as the Manage menu opens: the main window commits a floating layer move first.
    void SetEndFloatingLayerMove(std::function<void()> end) { m_endFloatingLayerMove = std::move(end); }

    // 230 x 360 at the left edge, at the default top (Window > Init).
    void InitWindowPos();
    void SaveConfig();
    // Refits the view to the window and redraws it; after a project was opened or made.
    void FormResize();
    void UpdateView();
    // The thumbnail size of the View items: thumbnails refitted, rows and bar recomputed.
    void ResizeProjectThumb(int size);

    // Set when the window was placed by the user, so that the Tab hiding shows it again.
    bool Shown = false;

    QMenuBar* MainMenu;
    QMenu* ManageItem;
    QMenu* ManageExportItem;
    QAction* ManageExportDigit3Item;
    QAction* ManageExportDigit4Item;
    QAction* ManageExportEmptyItem;
    QMenu* ManageViewItem;
    QAction* ManageViewLarge3Item;
    QAction* ManageViewLarge2Item;
    QAction* ManageViewLargeItem;
    QAction* ManageViewMiddleItem;
    QAction* ManageViewSmallItem;
    QScrollBar* ScrollBarY;

public slots:
    void ScrollBarYChange();
    void ManageItemClick();

private:
    friend class CProjectThumbCanvas;
    void FormCreate();
    void BuildMenu();
    void FormMouseDown(int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp();
    void FormDblClick(Qt::KeyboardModifiers modifiers);
    void FormMouseWheel(int steps);

    kiln::CConfigFile& m_config;
    std::function<int()> m_defaultTop;
    std::function<bool()> m_endFloating;
    std::function<void()> m_endFloatingLayerMove;
    kiln::CMangaProjectView m_project;
    CProjectThumbCanvas* m_canvas;
    std::unique_ptr<kiln::CScrollBarAdapter> m_bar;
};
