/*
 * Turns brush values, pointer positions and window rectangles into the size window's texts, hint
 * choice, picker place and heights. The functions keep no state: the clock ticks and the page
 * resolution come in as arguments. A caption is a BrushControlStr label, a number and a unit, and
 * the heights build on the view's own ClientHeight.
 */
#include "app/toolpanels/brush_control_rules.h"

#include "app/i18n/message_tables.h"
#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/brush/brush_info.h"
#include "core/panelviews/manga_brush_control_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kiln {

namespace {

constexpr double kMmPerInch = 25.4;

// std::to_chars ignores the locale, so the decimal sign is a point in every language.
std::wstring Fixed(double value, int decimals) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::wstring(text, end);
}

// One decimal below 100, the whole part from there on: the slider's fine steps lie below 100.
std::wstring SizeText(double size) {
    return size < 100 ? Fixed(size, 1) : IntToStringN(TruncToInt(size));
}

std::wstring Percent(int label, double ratio) {
    return BrushControlStr(label) + L": " + IntToStringN(RoundToInt(ratio * 100)) + L" [%]";
}

} // namespace

std::wstring BrushControlCaption(int row, const CBrushInfo& brush, std::optional<int> pageDpi) {
    switch (row) {
    case kCaptionSize: {
        std::wstring text = BrushControlStr(2) + L": " + SizeText(brush.size) + L" [px]";
        if (pageDpi) {
            // A size of 12.5 at 300 dpi gives 12.5 * 25.4 / 300, shown as "1.06"; a resolution of
            // 0 shows "0.00" and avoids the division.
            const double mm = *pageDpi != 0 ? brush.size * kMmPerInch / *pageDpi : 0.0;
            text += L"  " + Fixed(mm, 2) + L" [mm]";
        }
        return text;
    }
    case kCaptionMinWidth:
        return Percent(3, brush.minRatio);
    case kCaptionOpacity:
        return Percent(4, brush.opacity);
    default:
        return {};
    }
}

bool InResetRegion(int x, int y) {
    return x < CMangaBrushControlView::kPreviewSide && y < CMangaBrushControlView::kPreviewSide;
}

int ResetRegionHint(bool sizeDiffers, uint32_t now, uint32_t resetTick) {
    // The unsigned difference stays right when the tick counter wraps: a reset at 0xFFFFFFF0 and
    // now at 0x10 are 32 ms apart. At exactly 500 ms the message still holds.
    if (uint32_t(now - resetTick) <= kResetMessageMs) return -1;
    return sizeDiffers ? 1 : 5;
}

TPanelRect PickerPlace(const TPanelRect& window, TPanelRect picker) {
    const int left = window.left - picker.width - kPickerGap;
    // With the window at 300, a picker 280 wide lands at 10 and fits; one 290 wide lands at 0 and
    // goes below.
    if (left > 0) {
        picker.left = left;
        picker.top = window.top;
    } else {
        picker.left = window.left;
        picker.top = window.top + window.height + kPickerGap;
    }
    return picker;
}

int BrushControlClientHeight(const CBrushInfo* brush, int statusBarHeight) {
    return CMangaBrushControlView::ClientHeight(brush) + statusBarHeight;
}

int TallestBrushControl(const std::vector<CBrushInfo>& brushes, int statusBarHeight) {
    // Starting here makes the built-in height the floor, also for an empty list; the status bar is
    // not added to it.
    int tallest = kBuiltInBrushControlHeight;
    for (const CBrushInfo& brush : brushes)
        tallest = std::max(tallest, BrushControlClientHeight(&brush, statusBarHeight));
    return tallest;
}

} // namespace kiln
