#pragma once
// The pages of the tool options window and which of them the current tool shows: one page per
// tool family, the brush tools with the stroke-shape strip above theirs. Page sizes are fixed,
// since the window's client size follows the page shown.
#include <array>

namespace kiln {

class CMangaTool;

// In the order the window hides them before showing the chosen one.
enum class TOptionPage : int {
    BrushType,
    Brush,
    Fill,
    Grad,
    Select,
    Wand,
    Bucket,
    Stamp,
    None,
    Dot,
    Path,
    Erase,
    Spoit,
    SelectPen,
    Move,
    Div,
    Text,
};
constexpr int kOptionPageCount = 17;
constexpr int kOptionPageWidth = 185;
// The header with the tool's icon and name above every page.
constexpr int kOptionHeaderHeight = 32;

// The page's object name ("PanelBrush", ...).
const char* OptionPageName(TOptionPage page);
int OptionPageHeight(TOptionPage page);
// Where the page sits: under the header, the brush pages under the stroke-shape strip too.
int OptionPageTop(TOptionPage page);
// The height of the options window on its tallest page: the room it needs at every tool.
int TallestOptionWindow();

struct TOptionPageChoice {
    TOptionPage page = TOptionPage::None;
    // The stroke-shape strip is shown above the page.
    bool brushType = false;
    bool operator==(const TOptionPageChoice&) const = default;
};

TOptionPageChoice ChooseOptionPage(const CMangaTool& tool);

struct TOptionClientSize {
    int width = 0;
    int height = 0;
    bool operator==(const TOptionClientSize&) const = default;
};
TOptionClientSize OptionClientSize(const TOptionPageChoice& choice);

} // namespace kiln
