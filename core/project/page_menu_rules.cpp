/*
 * Derives the Page menu's state from the current page, its partner and the project's number
 * settings. Items start disabled, the page's own state switches them on, and the spread test comes
 * last because it may take Create back.
 */
#include "core/project/page_menu_rules.h"

#include "core/project/manga_project_view.h"

namespace kiln {

TPageMenuState PageMenuState(const CMangaProjectView& project) {
    TPageMenuState state;
    const int index = project.currentPage;
    if (index < 0 || index >= project.Count()) return state;
    const CMangaPage& page = project.pages[size_t(index)];
    const int own = page.nombrePos;
    const int projectPos = project.style.nombrePos;
    const bool created = page.Exists();
    const bool numbered = project.nombre && page.hasComicGuide;

    // Gates the whole submenu; the items inside are worked out regardless of it.
    state.nombreAdjust.enabled = numbered && created && !page.nombreDisabled;
    state.nombreDisable = {numbered, page.nombreDisabled};
    // The project's own position is chosen through Default Placement only.
    state.nombreDefault = {own != CMangaPage::kProjectNombrePos && own != projectPos,
                           own == projectPos || own == CMangaPage::kProjectNombrePos};
    // With project position 1 and a page set to 2, item 1 is disabled, item 2 is checked, and
    // Default Placement is offered unchecked.
    for (int pos = 0; pos < 4; ++pos) state.nombrePos[pos] = {pos != projectPos, own == pos};
    const int effective = own == CMangaPage::kProjectNombrePos ? projectPos : own;
    // NombrePosition ignores the offsets of a hidden number, so adjusting them would change
    // nothing.
    state.nombrePageAdjust.enabled = effective != 3;

    state.create.enabled = !created;
    state.clear.enabled = created;
    state.insert.enabled = true;
    // Matches CMangaProjectView::Remove, which keeps the last page.
    state.remove.enabled = project.Count() > 1;

    state.spread.checked = page.spread;
    const int partner = project.NeighborIndex(index);
    if (partner == -1) {
        state.spread.enabled = false;
    } else if (project.pages[size_t(partner)].spread) {
        // The partner's document already covers this page.
        state.spread.enabled = false;
        // Must follow the general rule for Create above, which would otherwise enable it again for
        // an empty slot.
        state.create.enabled = false;
    } else {
        state.spread.enabled = true;
    }
    return state;
}

} // namespace kiln
