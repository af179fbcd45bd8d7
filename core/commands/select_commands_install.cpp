/*
 * Copies the current command table, points the selection, wand and bucket rows at instances of
 * Run, and stores the table back with its other rows intact.
 */
#include "core/commands/select_commands_install.h"

#include "core/commands/manga_bucket.h"
#include "core/commands/manga_wand.h"
#include "core/commands/select_commands.h"
#include "core/control/event_commands.h"

namespace kiln {

namespace {

// The commands answer no update bits: their callers repaint.
template <auto Command, class... Args> int Run(CMangaEvent* event, Args... args) {
    // The command is a template argument, not a captured value, so each instance is a plain
    // function whose address fits a table row.
    Command(event, args...);
    return 0;
}

} // namespace

void InstallSelectCommands() {
    TEventCommands table = EventCommands();
    table.selectAll = &Run<&EventSelectAll>;
    table.selectInverse = &Run<&EventSelectInverse>;
    table.selectClear = &Run<&EventSelectClear>;
    table.selectRect = &Run<&EventSelectRect, double, double, double, double, double, double, int>;
    table.selectEllipse = &Run<&EventSelectEllipse, double, double, double, double, double, double, int>;
    // Naming the reference type here hands the points through Run without copying them.
    table.selectPolygon = &Run<&EventSelectPolygon, const TEventPoints&, int>;
    table.selectWand = &Run<&EventSelectWand, int, int, int, int, TProgressCallback>;
    table.selectMove = &Run<&EventSelectMove, int, int>;
    table.fillBucket = &Run<&EventFillBucket, int, int, TBpp32, TProgressCallback>;
    SetEventCommands(table);
}

} // namespace kiln
