/*
 * Flips program-wide display switches, such as the ruler and the grids, that live in the system
 * object rather than in a document. Each command carries its row's position in one table, and
 * Toggle uses it to find the flag, so a further switch needs only a new row.
 */
#include "app/mainwindow/commands/view_switch_commands.h"

#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_system.h"

#include <iterator>

namespace kiln {

namespace {

struct TSwitchRow {
    const char* id;
    // A function returning a reference can also reach a nested flag such as grid.shown, which a
    // plain member pointer could not name.
    bool& (*flag)(CMangaSystem&);
};

constexpr TSwitchRow kSwitches[] = {
    {kActionViewOpenFit, [](CMangaSystem& s) -> bool& { return s.fitZoom; }},
    {kActionViewRuler, [](CMangaSystem& s) -> bool& { return s.rulerShow; }},
    {kActionViewGrid, [](CMangaSystem& s) -> bool& { return s.grid.shown; }},
    {kActionViewPixelGrid, [](CMangaSystem& s) -> bool& { return s.gridZoomEnabled; }},
    {kActionViewBrushSize, [](CMangaSystem& s) -> bool& { return s.brushSizeShow; }},
    {kActionViewLayerPreview, [](CMangaSystem& s) -> bool& { return s.layerPreview; }},
};

} // namespace

void CViewSwitchCommands::Register(CCommandRegistry& registry) {
    for (int which = 0; which < int(std::size(kSwitches)); ++which)
        registry.Add(Command(kSwitches[which].id, this, &CViewSwitchCommands::Toggle, which));
}

void CViewSwitchCommands::Toggle(int which) {
    if (which < 0 || which >= int(std::size(kSwitches))) return;
    // The reference leads to the live setting: which = 2 flips grid.shown in the system object
    // itself, with no write back needed.
    bool& flag = kSwitches[which].flag(m_system);
    flag = !flag;
    m_shell.AfterSelectMenu();
}

} // namespace kiln
