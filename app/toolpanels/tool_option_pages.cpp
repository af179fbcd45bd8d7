/*
 * Picks the options page for the current tool and works out the window size that goes with it.
 * ChooseOptionPage asks the tool for its family, then for the mode within it; OptionClientSize
 * adds up the header, the strip where the page has one, and the page's height from a fixed table.
 */
#include "app/toolpanels/tool_option_pages.h"

#include "core/control/manga_tool.h"

#include <algorithm>
#include <cstddef>

namespace kiln {

namespace {

struct TPageFacts {
    const char* name;
    int height;
};

// Indexed by TOptionPage.
constexpr std::array<TPageFacts, kOptionPageCount> kPages{{
    {"PanelBrushType", 28},
    {"PanelBrush", 82},
    {"PanelFill", 129},
    {"PanelGrad", 130},
    {"PanelSelect", 81},
    {"PanelWand", 162},
    {"PanelBucket", 162},
    {"PanelStamp", 117},
    {"PanelNone", 33},
    {"PanelDot", 37},
    {"PanelPath", 94},
    {"PanelErase", 88},
    {"PanelSpoit", 59},
    {"PanelSelectPen", 79},
    {"PanelMove", 89},
    {"PanelDiv", 94},
    {"PanelText", 36},
}};

// Has to name the same pages that BrushPage can return, or a page shown with the strip would be
// placed as if it had none.
bool UnderBrushType(TOptionPage page) {
    return page == TOptionPage::Brush || page == TOptionPage::Erase || page == TOptionPage::Dot ||
           page == TOptionPage::Stamp;
}

// The normal brush is the fallback, so a brush mode not asked about here also gets the Brush page.
TOptionPage BrushPage(const CMangaTool& tool) {
    if (tool.IsBrushStamp()) return TOptionPage::Stamp;
    if (tool.IsBrushErase()) return TOptionPage::Erase;
    if (tool.IsBrushDot()) return TOptionPage::Dot;
    return TOptionPage::Brush;
}

} // namespace

// The page indexes the table unchecked, so it must be one of the enumerators.
const char* OptionPageName(TOptionPage page) {
    return kPages[size_t(page)].name;
}

int OptionPageHeight(TOptionPage page) {
    return kPages[size_t(page)].height;
}

int OptionPageTop(TOptionPage page) {
    return kOptionHeaderHeight + (UnderBrushType(page) ? OptionPageHeight(TOptionPage::BrushType) : 0);
}

// The strip counts too: Stamp reaches 32 + 28 + 117 = 177, but Wand and Bucket win with 32 + 162 =
// 194.
int TallestOptionWindow() {
    int tallest = 0;
    for (int i = 0; i < kOptionPageCount; ++i) {
        const auto page = TOptionPage(i);
        tallest = std::max(tallest, OptionPageTop(page) + OptionPageHeight(page));
    }
    return tallest;
}

TOptionPageChoice ChooseOptionPage(const CMangaTool& tool) {
    // Only this branch sets brushType; the others leave it at its default, false.
    if (tool.IsBrush()) return {BrushPage(tool), true};
    if (tool.IsFill()) return {tool.IsFillBucket() ? TOptionPage::Bucket : TOptionPage::Fill};
    if (tool.IsGrad()) return {TOptionPage::Grad};
    if (tool.IsSelect()) {
        if (tool.IsSelectWand()) return {TOptionPage::Wand};
        return {tool.IsSelectPen() ? TOptionPage::SelectPen : TOptionPage::Select};
    }
    if (tool.IsPath()) return {TOptionPage::Path};
    if (tool.IsView()) return {tool.IsViewSpoit() ? TOptionPage::Spoit : TOptionPage::None};
    if (tool.IsMove()) return {TOptionPage::Move};
    if (tool.IsDiv()) return {TOptionPage::Div};
    if (tool.IsText()) return {TOptionPage::Text};
    return {TOptionPage::None};
}

// Reads the page alone, not brushType: the eraser gives 185 by 32 + 28 + 88 = 148.
TOptionClientSize OptionClientSize(const TOptionPageChoice& choice) {
    return {kOptionPageWidth, OptionPageTop(choice.page) + OptionPageHeight(choice.page)};
}

} // namespace kiln
