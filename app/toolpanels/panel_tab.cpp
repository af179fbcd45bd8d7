/*
 * Hides or restores a group of panels and toggles single ones; the group's state is not stored
 * here, so callers pass in the last answer.
 */
#include "app/toolpanels/panel_tab.h"

namespace kiln {

bool ChangeTabState(bool panelsShown, std::span<const TTabEntry> panels) {
    for (const TTabEntry& entry : panels) {
        if (!entry.panel) continue;
        if (panelsShown) {
            if (entry.hides) entry.panel->SetVisible(false);
        } else {
            entry.panel->SetVisible(entry.panel->Shown);
        }
    }
    return !panelsShown;
}

void TogglePanel(CTabPanel& panel) {
    panel.SetVisible(!panel.IsVisible());
    // Read back from the panel, so Shown records what SetVisible achieved.
    panel.Shown = panel.IsVisible();
}

} // namespace kiln
