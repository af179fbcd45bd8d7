#pragma once
// The colour palette panel's swatches, drawn by the engine as a grid of small squares in palette
// order: the hovered swatch and the selected one framed in red, and while a swatch is dragged
// the place it would land on. Presses and releases answer a CPaletteUpdate (pick a swatch, make
// one the background colour); a drag reorders the palette unless it is locked. The palette
// belongs to the panel; the view edits it in place. Mouse y is the panel's client y; cells grow
// with the user-interface magnification. User-interface thread only.
#include "core/base/scroll_bar_field.h"
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/fileio/palette_file.h"
#include "core/image/image32.h"
#include "core/panelviews/panel_surface.h"

#include <cstdint>
#include <vector>

namespace kiln {

class CMangaEngineCMS;

// What a press or release asks of the panel. kind 0: nothing; 1: the swatch at index becomes
// the current one (the panel selects it and draws with its colour); 2: the colour of the swatch
// at colorIndex becomes the background colour.
struct CPaletteUpdate {
    int32_t kind = 0;
    int32_t index = 0;
    int32_t colorIndex = 0;
    bool operator==(const CPaletteUpdate&) const = default;
};

class CMangaPaletteView {
public:
    CMangaPaletteView();
    CMangaPaletteView(const CMangaPaletteView&) = delete;
    CMangaPaletteView& operator=(const CMangaPaletteView&) = delete;

    // The panel's scroll bar (not owned, may be null), the y of the grid in the panel and the
    // palette shown (not owned); bound again whenever the panel switches palettes.
    void Initialize(CScrollBarField* bar, int top, std::vector<CMangaPalette>* palette);
    int BarPos() const;
    // The side of a swatch.
    int W() const;

    void ClearIndex();
    void SetActiveIndex(int i);
    // -1 clears the hover; a valid index sets it; anything else is ignored.
    void SetOnIndex(int i);
    // Selects the first swatch of exactly that colour, alpha included; nothing when none has it.
    void SetColor(TBpp32 colour);
    int ActiveIndex() const { return m_active; }
    int HoverIndex() const { return m_hover; }
    bool DeleteEnabled() const;
    // The selected swatch; only meaningful while DeleteEnabled.
    const CMangaPalette* ActivePalette() const;
    // Removes the selected swatch, if any, and forgets hover and selection.
    void EraseActive();

    // The swatch under a panel position, by the grid of the last drawing; -1 for none.
    int OnIndex(int x, int y) const;
    // Draws the grid, passes it through the page's colour management when given one (the active
    // document's; none without a document) and shows it at (0, top).
    void UpdateView(CViewWindow* window, CMangaEngineCMS* cms);
    // The surface takes w x h and the scroll bar is fitted to the rows. Answers kind 0.
    CPaletteUpdate OnResize(int w, int h);
    const CImage32& Surface() const { return m_surface; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    CPaletteUpdate OnMouseDown(int x, int y, TButtonType button);
    CPaletteUpdate OnMouseMove(int x, int y, TButtonType button);
    CPaletteUpdate OnMouseUp(int x, int y, TButtonType button);
    // The next press is the tail of a double click and is swallowed.
    void OnDoubleClick() { m_doubleClick = true; }

    // Set by the panel from the palette's lock: swatches are then not reordered.
    bool locked = false;

private:
    int Count() const { return m_palette ? int(m_palette->size()) : 0; }
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    CScrollBarField* m_bar = nullptr;
    int m_top = 0;
    std::vector<CMangaPalette>* m_palette = nullptr;
    CImage32 m_surface;
    CCheckerBackdrop m_checker;
    TButtonType m_button = ButtonLeft;
    bool m_dragging = false;
    int m_dragSource = -1;
    bool m_doubleClick = false;
    int m_hover = -1;
    int m_active = -1;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace kiln
