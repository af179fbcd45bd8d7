#pragma once
// The one open project: its pages in reading order, the first page number, the binding side,
// the size, resolution and comic format offered for new pages, and the page-number style. Pages
// pair into openings of the bound book by the parity of the first page number; a page marked as
// a spread holds the whole opening. The project file (".wqms") beside the pages keeps all of
// it but the thumbnails, which are read from the page documents. A project without pages is no
// project open.
#include "core/project/manga_page.h"

#include "core/base/scroll_bar_field.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

// The path of a page: the project file's folder joined with the page's file name, or the folder
// itself for a slot. Every lookup of a page by path compares with what this gives.
std::wstring ProjectPagePath(const std::wstring& projectPath, const std::wstring& filename);

class CMangaProjectView {
public:
    // A file with more pages than this is refused: no book has them, and each costs memory.
    static constexpr int kMaxPages = 10000;
    static constexpr int kDefaultThumbSize = 70;

    // Page size 1024 x 1024 pixels at 600 dpi, first page 1 on the right binding, page numbers
    // on, no format, no pages, the default style. The thumbnail size is kept.
    void InitProject();
    void InitNombre() { style.Init(); }
    // n default pages in place of all.
    void SetPageNum(int n);
    void SetPageBegin(int value) { begin = value; }
    void SetPageDir(int value) { dir = value; }
    void SetNombre(bool on) { nombre = on; }
    void SetH(int size) { thumbSize = size; }

    // The page size for new pages in pixels, truncated.
    int PixelWidth() const;
    int PixelHeight() const;

    // Pages ---------------------------------------------------------------------------------
    int Count() const { return int(pages.size()); }
    CMangaPage* Page(int i);
    // The current page; null without one.
    CMangaPage* Page();
    // The first page whose path equals path exactly, and its index; null when none.
    CMangaPage* Page(const std::wstring& path, int* index);
    // Empty for an index outside the list.
    std::wstring PagePath(int i) const;
    std::wstring PagePath() const { return PagePath(currentPage); }
    bool PageIncluded(const std::wstring& path) const;
    // n default pages before index at.
    void Insert(int at, int n);
    // Before the current page, which then is the first inserted.
    void Insert(int n);
    // Up to n pages from index at, never the last one; the current page stays in the list.
    void Remove(int at, int n);
    void Remove(int n) { Remove(currentPage, n); }
    // A page dragged elsewhere: it lands at index to of the list without it and is current.
    void MovePage(int from, int to);
    void Close() { pages.clear(); }
    bool IsClosed() const { return pages.empty(); }
    void ResetAllNombre();

    // Openings -----------------------------------------------------------------------------
    // The row of the opening page i is in; -1 outside the list.
    int LayerPos(int i) const;
    // The other page of i's opening; -1 for none.
    int NeighborIndex(int i) const;
    bool IsSinglePage(int i) const { return NeighborIndex(i) == -1; }
    int LayerNum() const;
    // 1 when page i is the left page of its opening.
    int Side(int i) const;
    // Page i or its partner holds the opening as a spread.
    bool SpreadLayer(int i) const;
    // After pages moved: of two partners only the earlier keeps its spread mark, a page alone
    // keeps none.
    void UpdateSpreadPage();

    // Thumbnails ---------------------------------------------------------------------------
    // Reads page i's thumbnail, size, resolution and guide from its document. A page whose
    // document is gone becomes a slot and *missing is set.
    void UpdateThumbnail(int i, bool* missing);
    void UpdateThumbnail(bool* missing);
    // Keeps image as the page's thumbnail source and fits it into the view's cells.
    void SetThumbnail(CMangaPage* page, const CImage32* image);
    // Fits every thumbnail again after the cell size changed.
    void UpdateThumb();
    // The picture of page i in the view: its thumbnail, or for a slot a checker of the project's
    // page shape, framed in black. False for an index outside the list.
    bool GetPageThumb(int i, CImage32* out) const;

    // View ---------------------------------------------------------------------------------
    // The project window shows the pages as thumbnails in rows of one opening each, the binding
    // line down the middle, into its own surface below a top offset, scrolled by its bar.
    static constexpr int kThumbSizes[] = {70, 110, 150, 200, 256};
    static bool IsThumbSize(int size);
    // The bar the view scrolls by (not owned) and the top offset of the drawing.
    void Initialize(CScrollBarField* bar, int top);
    // The view area is w x h: the surface takes that size and the bar is fitted to the rows.
    void OnResize(int w, int h);
    int BarPos() const;
    // A wheel notch moves the view by a quarter row, down for a positive step.
    void Wheel(int steps);
    // Draws every visible row, the page pictures, labels and a drag's ghost into the surface.
    void UpdateView();
    const CImage32& Surface() const { return surface; }

    // Where page i's picture of tw pixels width goes across the view.
    int PageLeft(int i, int tw) const;
    // The label under the picture of page i: its number, or both numbers of a spread opening
    // with the left page first.
    std::wstring PageLabel(int i) const;
    // Page i shows its partner's spread and is drawn darkened and crossed, without a label.
    bool PageCovered(int i) const;
    // The label's colour: red for a page that will get no page number, grey for one disabled.
    TBpp32 LabelColor(int i) const;

    // Pointer, in surface coordinates. A press selects the page under it and arms a drag, which
    // starts once the pointer leaves that page and ends by moving the page where it is dropped.
    void OnMouseDown(int x, int y);
    void OnMouseMove(int x, int y);
    // *moved: a page was dropped elsewhere.
    void OnMouseUp(bool* moved);
    // The page under the pointer, which the window opens; -1 for none.
    int OnDoubleClick();
    void ResetMousePos();

    // File ---------------------------------------------------------------------------------
    // Writes the project file, replacing it only once the new one is complete.
    bool Save() const;
    // Reads a project file in place of the open project, pages' thumbnails included. False, the
    // open project unchanged, when the file is missing, unreadable or no project file.
    bool Open(const std::filesystem::path& path, bool* missing);

    int thumbSize = kDefaultThumbSize;
    int begin = 1;
    // 0 bound on the right (odd pages left in an opening), 1 bound on the left.
    int dir = 0;
    bool nombre = true;
    std::vector<CMangaPage> pages;
    std::wstring projectPath;
    int currentPage = 0;
    double width = 1024.0;
    double height = 1024.0;
    // 0 pixel, 1 centimetre, 2 inch.
    int unitx = 0;
    int unity = 0;
    // The first layer offered for new pages; not kept in the file.
    int layerKind = 0;
    int dpi = 600;
    // The comic format offered for new pages: -1 none, 0 professional, 1 small press.
    int type = -1;
    CMangaNombreInfo style;

    // The view's state.
    CImage32 surface;
    int viewTop = 0;
    CScrollBarField* scrollBar = nullptr;
    int hoverPage = -1;
    int dragSource = -1;
    bool dragging = false;
    bool doubleClicked = false;
    bool buttonDown = false;
    int mouseX = -1;
    int mouseY = -1;
};

} // namespace kiln
