#pragma once
// The pattern tab of the brush panel, drawn by the engine: the patterns of one pattern folder
// (tile pictures of the pattern brushes) as 50-pixel thumbnails, as 25-pixel rows with two
// small pictures and the file name, or as a catalogue of 25-pixel tiles; the hovered and the
// active pattern framed, and the active pattern tiled over a preview surface of its own. A press
// answers a CTextureUpdate the panel acts on. The view works on the panel's pattern vector (not
// owned). Mouse positions are the panel's client coordinates; sizes are plain pixels, not
// scaled by the magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/panelviews/panel_surface.h"
#include "core/panelviews/text_stamps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

// One pattern of the panel's folder; the panel fills it.
struct CTextureInfo {
    std::wstring fileName; // without the folder, shown in list mode
    std::wstring path;
    CImage32 thumbnail; // drawn at its own size in normal mode
    // 256 x 128 of the pattern tiled over transparency (GetLoopImg); tiled again in the preview.
    CImage32 loop;
    CImage32 listImage; // 25 x 25 reduction of the thumbnail
    CImage32 tileImage; // 25 x 25 reduction of the loop picture's top-left 100 x 100

    // Rebuilds the two small pictures, after the panel loaded or added the pattern.
    void UpdateListImage();
};

// What a press asks of the panel. kind 0: nothing; 1: the pattern at index became active (the
// panel rebuilds the preview and redraws); 2: a press on the active pattern (its properties are
// wanted; index 0).
struct CTextureUpdate {
    int32_t kind = 0;
    int32_t index = 0;
    bool operator==(const CTextureUpdate&) const = default;
};

class CMangaTextureView {
public:
    static constexpr int kModeNormal = 0;
    static constexpr int kModeList = 1;
    static constexpr int kModeCatalogue = 2;

    CMangaTextureView();
    CMangaTextureView(const CMangaTextureView&) = delete;
    CMangaTextureView& operator=(const CMangaTextureView&) = delete;

    // The panel's scroll bar (not owned), the y of the list in the panel (the height of its
    // pattern strip) and its patterns (not owned).
    void Initialize(CScrollBarField* bar, int top, std::vector<CTextureInfo>* patterns);
    void Initialize(int top, std::vector<CTextureInfo>* patterns);
    // 0 normal, 1 list, 2 catalogue; other values are ignored.
    void SetMode(int m);
    int Mode() const { return m_mode; }

    // Draws the list in the current mode and shows it at (0, top) of the window.
    void UpdateView(CViewWindow* window);
    // Fits the scroll bar to the rows of the last drawing (one row per pattern in list mode).
    void UpdateScrollbar();
    // The list and the preview surfaces take their sizes; the preview is redrawn and the scroll
    // bar fitted. Answers 0.
    int OnResize(int listW, int listH, int previewW, int previewH);
    // The active pattern tiled over the checker in the preview surface, which the panel shows
    // in its preview box; an active index past the patterns is dropped first.
    void UpdateTexturePreview();
    const CImage32& Surface() const { return m_surface; }
    const CImage32& Preview() const { return m_preview; }
    int BarPos() const;

    // Hover := -1; active := i for a valid pattern, else -1.
    void SetActiveIndex(int i);
    // -1 clears the hover; a valid index sets it; anything else is ignored.
    void SetOnIndex(int i);
    void ClearIndex();
    int ActiveIndex() const { return m_active; }
    int HoverIndex() const { return m_hover; }
    // The pattern under a panel position in the current mode, or -1.
    int OnIndex(int x, int y) const;
    // Cells per row and rows of the last grid drawing.
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    // The panel passes the right button as 2 and the others as 1.
    CTextureUpdate OnMouseDown(int x, int y, TButtonType button);
    int OnMouseMove(int x, int y, TButtonType button);
    // Patterns are not reordered: nothing happens.
    CTextureUpdate OnMouseUp(int x, int y, TButtonType button);

    // The cells of the normal and the catalogue mode, at surface position (x, y).
    void DrawThumb(CImage32& surface, int x, int y, const CTextureInfo& info);
    void DrawThumbPart(CImage32& surface, int x, int y, const CTextureInfo& info);

    // Tiles the pattern over every pixel of dst from its top-left corner: a colour pattern is
    // composited as it is, an 8-bit one as black ink of its density, a 1-bit one as black where
    // its bits are set.
    static void GetLoopImg(CImage32* dst, const CImage32* src);
    static void GetLoopImg(CImage32* dst, const CImage8* src);
    static void GetLoopImg(CImage32* dst, const CImage1* src);

private:
    int PatternCount() const { return m_patterns ? int(m_patterns->size()) : 0; }
    const CTextureInfo& Pattern(int i) const { return (*m_patterns)[size_t(i)]; }
    // The grid modes: cells of `cell` pixels, a new row when x + 2 cell reaches the width.
    void UpdateViewGrid(int cell);
    void UpdateViewList();
    int GridIndex(int x, int v, int cell) const;

    CScrollBarField* m_bar = nullptr;
    int m_mode = kModeNormal;
    int m_top = 0;
    std::vector<CTextureInfo>* m_patterns = nullptr;
    CImage32 m_surface;
    CCheckerBackdrop m_checker;
    CImage32 m_preview;
    CTextStamps m_text;
    int m_hover = -1;
    int m_active = -1;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace kiln
