/*
 * Both fitting overloads end in one helper that compares the content with the area and either sets
 * up and enables the bar or rewinds and disables it. The clamps act only on an enabled bar and
 * read back the maximum and page the fitting stored, so a fitting has to come first.
 */
#include "core/panelviews/scroll_bar_fit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kiln {

namespace {

// The content is at most INT_MAX pixels tall, whatever the counts.
int ClampedProduct(int n, int h) {
    // Multiplying in 64 bits avoids int overflow: 100000 rows of 30000 pixels come out as INT_MAX,
    // and a negative product as 0.
    return int(std::clamp<int64_t>(int64_t(n) * h, 0, INT_MAX));
}

void FitContent(CScrollBarField* bar, int64_t extent, int page, int available, int smallChange,
                int largeChange) {
    if (!bar) return;
    if (extent > available) {
        bar->SetRange(0, int(extent));
        bar->SetSteps(smallChange, largeChange);
        bar->SetPageSize(page);
        if (!bar->Enabled()) bar->SetEnabled(true);
    } else {
        bar->SetPosition(0);
        if (bar->Enabled()) bar->SetEnabled(false);
    }
}

int Limit(const CScrollBarField* bar) {
    // A page larger than the maximum gives 0, never a negative limit.
    return int(std::max<int64_t>(int64_t(bar->Maximum()) - bar->PageSize(), 0));
}

} // namespace

void FitScrollBar(CScrollBarField* bar, int n, int h, int c) {
    const int extent = ClampedProduct(n, h);
    // INT_MAX is passed through because adding 1 to it would overflow.
    FitContent(bar, extent, c == INT_MAX ? c : c + 1, c, h / 3, h);
}

void FitScrollBar(CScrollBarField* bar, int page, int extent) {
    FitContent(bar, extent, page, page, 16, 32);
}

int ScrollBarPos(const CScrollBarField* bar) {
    return bar ? bar->Position() : 0;
}

int ScrollBarNPage(const CScrollBarField* bar) {
    return bar ? bar->PageSize() : 0;
}

void ForceScrollBar(CScrollBarField* bar) {
    if (!bar || !bar->Enabled()) return;
    const int limit = Limit(bar);
    if (bar->Position() > limit) bar->SetPosition(limit);
}

void ForceSetScrollBar(CScrollBarField* bar, int pos) {
    if (!bar || !bar->Enabled()) return;
    bar->SetPosition(std::max(0, std::min(pos, Limit(bar))));
}

} // namespace kiln
