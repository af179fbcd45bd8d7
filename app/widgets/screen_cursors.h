#pragma once
// The screen cursor table: the program's own cursors, drawn from its resources once at
// start-up, and the system cursors the document window also shows.
#include <QCursor>

// Loads the 60 cursors of the cursor table; false when one of the pictures did not render.
bool LoadScreenCursors();
// The cursor of a screen cursor id: the table's own, a system cursor for the negative ids, the
// default arrow for 0 and for ids without a cursor.
QCursor ScreenCursor(int id);
