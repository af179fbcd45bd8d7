/*
 * Switches how the selection is displayed and edits its colours. The mode is a pair of bits in the
 * shared CMangaSystem, ants and colour, and both toggles return a mode with at least one bit set.
 * The settings command shows the stored values in the dialog and writes them back only on OK.
 */
#include "app/mainwindow/commands/select_display_commands.h"

#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_system.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr int kAnts = 1;
constexpr int kColor = 2;
constexpr int kBoth = kAnts | kColor;
constexpr int kMinAlpha = 16;
constexpr int kMaxAlpha = 240;

TBpp32 Opaque(TBpp32 colour) {
    // The strength is stored in a separate alpha field, so the colour itself is kept fully opaque.
    colour.a = 255;
    return colour;
}

uint8_t ClampAlpha(int position) {
    // Clamping comes before the narrowing cast: 300 becomes 240, where a bare cast would wrap it
    // to 44. A position of 0 becomes 16.
    return uint8_t(std::clamp(position, kMinAlpha, kMaxAlpha));
}

} // namespace

int ToggleSelectAnts(int mode) {
    // Both (3) goes to colour (2) and colour goes back to both. Ants alone (1) also goes to
    // colour, since switching it off would leave nothing shown.
    return mode == kColor ? kBoth : kColor;
}

int ToggleSelectColor(int mode) {
    return mode == kAnts ? kBoth : kAnts;
}

void CSelectDisplayCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionSelectAnts, this, &CSelectDisplayCommands::ActionSelectAntsExecute));
    registry.Add(Command(kActionSelectColor, this, &CSelectDisplayCommands::ActionSelectColorExecute));
    TCommand settings =
        Command(kActionSelectSettings, this, &CSelectDisplayCommands::ActionSelectSettingsExecute);
    settings.enabled = [this] { return m_dialog != nullptr; };
    registry.Add(std::move(settings));
}

void CSelectDisplayCommands::ActionSelectAntsExecute() {
    CMangaSystem& system = m_system;
    system.selectDisplay = ToggleSelectAnts(system.selectDisplay);
    m_shell.AfterSelectMenu();
}

void CSelectDisplayCommands::ActionSelectColorExecute() {
    CMangaSystem& system = m_system;
    system.selectDisplay = ToggleSelectColor(system.selectDisplay);
    m_shell.AfterSelectMenu();
}

void CSelectDisplayCommands::ActionSelectSettingsExecute() {
    if (!m_dialog) return;
    CMangaSystem& system = m_system;
    const TSelectColors shown{system.selectColor, system.selectColorAlpha, system.quickMaskColor,
                              system.quickMaskAlpha};
    if (const std::optional<TSelectColors> chosen = m_dialog->Execute(shown)) {
        system.selectColor = Opaque(chosen->selectColor);
        system.selectColorAlpha = ClampAlpha(chosen->selectAlpha);
        system.quickMaskColor = Opaque(chosen->quickMaskColor);
        system.quickMaskAlpha = ClampAlpha(chosen->quickMaskAlpha);
        // The settings are stored even without an open document; only the relayout needs one.
        if (CDocument* document = m_shell.ActiveDocument()) document->FormResize();
    }
    m_shell.AfterSelectMenu();
}

} // namespace kiln
