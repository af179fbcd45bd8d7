#pragma once
// The brush size window's plain rules: the status-bar caption of a value row, the top-left area
// whose press resets the size and opens the size picker, the hint shown over that area, where
// the picker opens and how tall the window is for the brush's parameter rows (and for the tallest
// brush of the list).
#include "app/toolpanels/panel_layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiln {

class CBrushInfo;

// The rows whose value the caption spells out.
constexpr int kCaptionSize = 0;
constexpr int kCaptionMinWidth = 1;
constexpr int kCaptionOpacity = 2;

// After a reset its message stays this long before hints may replace it.
constexpr uint32_t kResetMessageMs = 500;
// The picker keeps this far from the window.
constexpr int kPickerGap = 10;

// "Diameter: 12.5 [px]" (and "  0.53 [mm]" at the page's resolution when a document is open),
// "Min Width: 13 [%]", "Opacity: 100 [%]"; empty for any other row.
std::wstring BrushControlCaption(int row, const CBrushInfo& brush, std::optional<int> pageDpi);

// The icons, value texts and preview of the three slider rows.
bool InResetRegion(int x, int y);

// The message shown while the pointer rests over the reset region: -1 while the reset message
// is still to be read, else "click to reset" when the size differs from the registered size and
// "click and hold for the list" when it does not.
int ResetRegionHint(bool sizeDiffers, uint32_t now, uint32_t resetTick);

// The picker moved beside the window: left of it, top-aligned, when there is room on the screen;
// otherwise under it, left-aligned.
TPanelRect PickerPlace(const TPanelRect& window, TPanelRect picker);

// The window's client height: the three slider rows, one row per parameter of the brush, and the
// status bar.
int BrushControlClientHeight(const CBrushInfo* brush, int statusBarHeight);
// The tallest the window grows among the brushes and the built-in ones, which its default place
// keeps room for.
int TallestBrushControl(const std::vector<CBrushInfo>& brushes, int statusBarHeight);

} // namespace kiln
