#pragma once
// The screen cursor table: the program's own cursors, each drawn from its resources when first
// shown (not at start, where drawing all 60 delayed the window), and the system cursors the
// document window also shows.
#include <QCursor>

// The cursor of a screen cursor id: the table's own, a system cursor for the negative ids, the
// default arrow for 0 and for ids without a cursor (or whose picture does not render).
QCursor ScreenCursor(int id);
