#pragma once
// Which row of a scrolled list lies under a pointer, for every list view. Rows of height h are
// laid out at y = row x h - scroll on the surface; a view draws only the rows that meet it. The
// lists of document objects (layers, vector objects, 3D objects) are shown newest first, so the
// top row shows the last entry.
namespace kiln {

struct TListHit {
    // The row (0 at the top of the list, not of the surface), or -1 for none.
    int row = -1;
    // The pointer's offset within that row, 0 .. h - 1.
    int offset = 0;
};

// The row of `count` rows under list y at the scroll position. With onSurface set, a y outside
// 0 .. surfaceHeight - 1 hits no row, however scrolled (the document lists).
TListHit ListRowAt(int y, int scroll, int rowHeight, int count, int surfaceHeight, bool onSurface);

// The entry a row shows in a newest-first list of count entries, and back; -1 outside it.
inline int NewestFirst(int count, int row) {
    return row < 0 || row >= count ? -1 : count - 1 - row;
}

// The first and one past the last row that meet a surface of surfaceHeight at the scroll.
struct TShownRows {
    int first = 0;
    int end = 0;
};
TShownRows ShownRows(int scroll, int rowHeight, int count, int surfaceHeight);

} // namespace kiln
