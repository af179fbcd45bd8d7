#pragma once
// Hiding and restoring the tool windows as a group (the Tab key) and the Window menu's toggles.
// Each panel keeps `Shown`, whether it belongs on the screen; Tab hides panels without touching
// it, so a restore brings back exactly the panels that were up, and a panel hidden by Tab at exit
// is saved as visible.
#include <span>

namespace kiln {

class CTabPanel {
public:
    virtual ~CTabPanel() = default;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    bool Shown = true;
};

struct TTabEntry {
    CTabPanel* panel = nullptr; // null: the panel does not exist (yet)
    bool hides = false;         // its Tab flag
};

// With the panels shown, hides each flagged one; otherwise sets each one's visibility to its
// Shown. Answers the new state of the panels (shown or not), which flips every time.
bool ChangeTabState(bool panelsShown, std::span<const TTabEntry> panels);
// The Window menu's toggle: the opposite of the panel's visibility, kept in Shown.
void TogglePanel(CTabPanel& panel);

} // namespace kiln
