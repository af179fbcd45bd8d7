/*
 * Carries the grid settings into a form of texts and back. GridSet fills the form, lets the dialog
 * edit that copy, and applies it only on OK, so Cancel leaves the settings alone. On the way back
 * NumberOf turns each text into a whole number or nothing, and a pitch is set only when both of
 * its texts are numbers.
 */
#include "app/mainwindow/commands/grid_commands.h"

#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_system.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <optional>
#include <string>
#include <type_traits>

namespace kiln {

namespace {

// The text without blanks around it, as plain ASCII; nothing when another character is left,
// which no number has.
std::optional<std::string> Trimmed(const std::wstring& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::iswspace(text[first])) ++first;
    while (last > first && std::iswspace(text[last - 1])) --last;
    std::string ascii;
    for (size_t i = first; i < last; ++i) {
        if (text[i] > 0x7F) return std::nullopt;
        ascii += char(text[i]);
    }
    return ascii;
}

// Whole texts only, whatever the locale's decimal mark.
template <class T> std::optional<T> NumberOf(const std::wstring& text) {
    const std::optional<std::string> number = Trimmed(text);
    // Text made of blanks alone arrives as an empty string rather than as nothing, hence the
    // second test.
    if (!number || number->empty()) return std::nullopt;
    const char* begin = number->data();
    const char* end = begin + number->size();
    // A leading plus reads as the number it signs.
    if (*begin == '+') ++begin;
    T value{};
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12px" stops after the 2 and is refused, as is an integer
    // too large for the type.
    if (error != std::errc() || stop != end) return std::nullopt;
    // For floating types from_chars also accepts "inf" and "nan", which are no pitch.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::wstring TwoDecimals(double value) {
    char text[64];
    // Fixed notation of a huge value, such as 1e100, does not fit the 64 characters; to_chars then
    // reports an error and the field is left empty.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::wstring(text, end) : std::wstring();
}

} // namespace

TGridForm GridForm(const CMangaSystem& system) {
    const CMangaGrid& grid = system.grid;
    TGridForm form;
    // Page -1 matches neither branch of ApplyGridForm, so with unit 2 the pitch survives an OK
    // unless the dialog changes the page.
    form.page = grid.unit == CMangaGrid::UnitCm ? 1 : grid.unit == 2 ? -1 : 0;
    form.widthPixel = std::to_wstring(grid.pixelX);
    form.heightPixel = std::to_wstring(grid.pixelY);
    form.widthCm = TwoDecimals(grid.cmX);
    form.heightCm = TwoDecimals(grid.cmY);
    form.emphasis = system.gridZoom;
    return form;
}

void ApplyGridForm(const TGridForm& form, CMangaSystem& system) {
    CMangaGrid& grid = system.grid;
    if (form.page == 0) {
        // Both must parse: "12" beside "abc" changes neither direction.
        const std::optional<int> x = NumberOf<int>(form.widthPixel), y = NumberOf<int>(form.heightPixel);
        if (x && y) grid.SetPixelStep(*x, *y);
    } else if (form.page == 1) {
        const std::optional<double> x = NumberOf<double>(form.widthCm), y = NumberOf<double>(form.heightCm);
        if (x && y) grid.SetCmStep(*x, *y);
    }
    system.gridZoom = form.emphasis;
}

void CGridCommands::Register(CCommandRegistry& registry) {
    // The menu refresh belongs to the command, so a direct call of GridSet goes without it.
    TCommand grid{kActionViewGridSettings, [this](int) {
                      GridSet();
                      m_shell.AfterSelectMenu();
                  }};
    grid.enabled = [this] { return m_dialog != nullptr; };
    registry.Add(std::move(grid));
}

void CGridCommands::GridSet() {
    if (!m_dialog) return;
    CMangaSystem& system = m_system;
    TGridForm form = GridForm(system);
    if (m_dialog->Execute(form)) ApplyGridForm(form, system);
    if (CDocument* document = m_shell.ActiveDocument()) document->UpdateView();
}

} // namespace kiln
