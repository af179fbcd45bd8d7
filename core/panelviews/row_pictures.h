#pragma once
// The pictures of a list view's shown rows, each kept with the record it was drawn from, so that a
// repaint recomposes only the rows whose record changed and presents only the surface bands that
// changed. A record holds everything its row's picture depends on (the entry's fields and
// thumbnail bytes, selection, hover, drag state, sizes); equal records give equal pictures, so
// the surface stays what a full redraw would make of the same state.
//
// A paint is Begin, then Row for every shown row (ShownRows), then MarkRows for anything drawn
// over the rows that moved or changed (a drop marker), then End, which rebuilds the marked bands
// of the surface from the pictures - the background where no row is - lets the overlay draw over
// each rebuilt band and presents each band. A new surface size, row height, row count or scroll
// position rebuilds and presents the whole surface, keeping every picture whose record holds.
#include "core/base/view_window.h"
#include "core/image/image32.h"
#include "core/panelviews/list_rows.h"

#include <memory>
#include <utility>
#include <vector>

namespace kiln {

// The part that does not depend on the record: geometry, marked bands, rebuilding, presenting.
class CRowBands {
public:
    // Everything is composed and presented by the next paint.
    void Clear();
    // Surface rows [y0, y1) are rebuilt and presented by End.
    void MarkRows(int y0, int y1);
    // The rows shown by the paint under way.
    TShownRows Shown() const { return m_shown; }
    // Surface y of the top of row r.
    int RowTop(int r) const { return r * m_rowHeight - m_scroll; }

protected:
    void BeginBands(int width, int height, int rowHeight, int count, int scroll);
    // Rebuilds each marked band's surface rows from pictureOf(row) (the background where it gives
    // none), lets overlay(y0, y1) draw over the band, then presents the bands with the surface at
    // (x, y) of the window.
    template <class PictureOf, class Overlay>
    void EndBands(CImage32& surface, TBpp32 background, PictureOf pictureOf, Overlay overlay,
                  CViewWindow* window, int x, int y) {
        for (const auto& [y0, y1] : MergedBands(surface)) {
            for (int yy = y0; yy < y1; ++yy) RebuildRow(surface, yy, background, pictureOf);
            overlay(y0, y1);
        }
        PresentBands(surface, window, x, y);
    }
    int Width() const { return m_width; }
    int RowHeight() const { return m_rowHeight; }

private:
    std::vector<std::pair<int, int>> MergedBands(const CImage32& surface);
    template <class PictureOf>
    void RebuildRow(CImage32& surface, int yy, TBpp32 background, PictureOf pictureOf) {
        const int64_t v = int64_t(yy) + m_scroll;
        const CImage32* picture = nullptr;
        if (v >= 0 && v / m_rowHeight < m_count) picture = pictureOf(int(v / m_rowHeight));
        CopyRow(surface, yy, picture, int(v % m_rowHeight), background);
    }
    static void CopyRow(CImage32& surface, int yy, const CImage32* picture, int pictureRow,
                        TBpp32 background);
    void PresentBands(const CImage32& surface, CViewWindow* window, int x, int y);

    int m_width = -1, m_height = -1, m_rowHeight = 1, m_count = -1, m_scroll = 0;
    bool m_whole = true;
    const CViewWindow* m_window = nullptr;
    int m_windowX = 0, m_windowY = 0;
    TShownRows m_shown;
    std::vector<std::pair<int, int>> m_marked;
    std::vector<std::pair<int, int>> m_bands;
};

template <class Record> class CRowPictures : public CRowBands {
public:
    void Clear() {
        CRowBands::Clear();
        m_rows.clear();
    }
    // Begins a paint of count rows of rowHeight on a surface of width x height at the scroll.
    void Begin(int width, int height, int rowHeight, int count, int scroll) {
        if (width != Width() || rowHeight != RowHeight()) m_rows.clear(); // pictures of another size
        BeginBands(width, height, rowHeight, count, scroll);
        m_rows.resize(size_t(count > 0 ? count : 0));
    }
    // Row r of the shown rows, drawn from the record: unless the picture kept for r was drawn from
    // an equal record, compose(record, picture) draws it afresh on a width x rowHeight picture and
    // the row's band is marked. Answers whether the row was composed.
    template <class Compose> bool Row(int r, Record record, Compose compose) {
        if (r < 0 || size_t(r) >= m_rows.size()) return false;
        std::unique_ptr<TRow>& row = m_rows[size_t(r)];
        if (row && row->record == record) return false;
        if (!row) row = std::make_unique<TRow>();
        row->record = std::move(record);
        row->image.Resize(Width(), RowHeight());
        compose(row->record, row->image);
        MarkRows(RowTop(r), RowTop(r) + RowHeight());
        return true;
    }
    // Rebuilds and presents the marked bands (see above); rows no longer shown are let go.
    template <class Overlay>
    void End(CImage32& surface, TBpp32 background, Overlay overlay, CViewWindow* window, int x, int y) {
        const TShownRows shown = Shown();
        for (size_t r = 0; r < m_rows.size(); ++r)
            if (int(r) < shown.first || int(r) >= shown.end) m_rows[r].reset();
        EndBands(
            surface, background,
            [this](int r) -> const CImage32* {
                return size_t(r) < m_rows.size() && m_rows[size_t(r)] ? &m_rows[size_t(r)]->image : nullptr;
            },
            overlay, window, x, y);
    }

private:
    struct TRow {
        Record record;
        CImage32 image;
    };
    std::vector<std::unique_ptr<TRow>> m_rows;
};

} // namespace kiln
