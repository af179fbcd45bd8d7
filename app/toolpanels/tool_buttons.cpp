/*
 * Ties button numbers to the tool state through two parallel tables, one of setter and query pairs
 * and one of command names. Showing a tool runs the queries to find a number; choosing a button
 * runs the setter at its number. The placing functions use grid arithmetic alone. No state is kept
 * here: the tool object passed in holds it.
 */
#include "app/toolpanels/tool_buttons.h"

#include "core/commands/command_ids.h"
#include "core/control/manga_tool.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace kiln {

namespace {

// Both pointers are called without a null test, so each row needs both, and its place in the table
// is its button number.
struct TToolButton {
    void (CMangaTool::*set)();
    bool (CMangaTool::*is)() const;
};

// In button order.
constexpr std::array<TToolButton, kToolCount> kButtons = {{
    {&CMangaTool::SetBrushNormal, &CMangaTool::IsBrushBrush},
    {&CMangaTool::SetBrushEraser, &CMangaTool::IsBrushErase},
    {&CMangaTool::SetBrushDot, &CMangaTool::IsBrushDot},
    {&CMangaTool::SetBrushStamp, &CMangaTool::IsBrushStamp},
    {&CMangaTool::SetFillRect, &CMangaTool::IsFillRect},
    {&CMangaTool::SetFillEllipse, &CMangaTool::IsFillEllipse},
    {&CMangaTool::SetFillPolygon, &CMangaTool::IsFillPolygon},
    {&CMangaTool::SetFillLine, &CMangaTool::IsFillLine},
    {&CMangaTool::SetFillFrame, &CMangaTool::IsFillFrame},
    {&CMangaTool::SetFillFrameRect, &CMangaTool::IsFillFrameRect},
    {&CMangaTool::SetPath, &CMangaTool::IsPath},
    {&CMangaTool::SetDiv, &CMangaTool::IsDiv},
    {&CMangaTool::SetFillBucket, &CMangaTool::IsFillBucket},
    {&CMangaTool::SetGrad, &CMangaTool::IsGrad},
    {&CMangaTool::SetText, &CMangaTool::IsText},
    {&CMangaTool::SetMove, &CMangaTool::IsMove},
    {&CMangaTool::SetSelectRect, &CMangaTool::IsSelectRect},
    {&CMangaTool::SetSelectEllipse, &CMangaTool::IsSelectEllipse},
    {&CMangaTool::SetSelectPolygon, &CMangaTool::IsSelectPolygon},
    {&CMangaTool::SetSelectRope, &CMangaTool::IsSelectRope},
    {&CMangaTool::SetSelectWand, &CMangaTool::IsSelectWand},
    {&CMangaTool::SetSelectPen, &CMangaTool::IsSelectPen},
    {&CMangaTool::SetViewSpoit, &CMangaTool::IsViewSpoit},
    {&CMangaTool::SetViewRuler, &CMangaTool::IsViewRuler},
    {&CMangaTool::SetViewMove, &CMangaTool::IsViewMove},
    {&CMangaTool::SetViewRot, &CMangaTool::IsViewRot},
}};

// The highest matching button, from the hand rotation down to the eraser; -1 for none.
int MatchingButton(const CMangaTool& tool) {
    // Stops before 0, so the normal brush comes out as -1, just like a tool without a button; the
    // callers sort that out.
    for (int i = kToolCount - 1; i >= 1; --i)
        if ((tool.*kButtons[std::size_t(i)].is)()) return i;
    return -1;
}

// In the order of the buttons.
constexpr const char* kToolCommands[] = {
    kActionToolBrush,       kActionToolEraser,        kActionToolDot,           kActionToolStamp,
    kActionToolFillRect,    kActionToolFillEllipse,   kActionToolFillPolygon,   kActionToolLine,
    kActionToolFrame,       kActionToolFrameRect,     kActionToolObject,        kActionToolDivide,
    kActionToolBucket,      kActionToolGrad,          kActionToolText,          kActionToolMove,
    kActionToolSelectRect,  kActionToolSelectEllipse, kActionToolSelectPolygon, kActionToolSelectLasso,
    kActionToolSelectMagic, kActionToolSelectPen,     kActionToolSpoit,         kActionToolRuler,
    kActionToolHandMove,    kActionToolHandRot,
};
// The array takes its length from its list, so a name added or dropped without changing kToolCount
// stops the build.
static_assert(std::size(kToolCommands) == kToolCount);

} // namespace

int ToolIndex(const CMangaTool& tool) {
    const int match = MatchingButton(tool);
    return match < 0 ? 0 : match;
}

// Asks for the normal brush first, since the search cannot tell it from no match. The fixed 0 and
// 15 are rows of kButtons and must follow any reordering there.
int ToolCaptionIndex(const CMangaTool& tool) {
    if (tool.IsBrushBrush()) return 0;
    // The move group has one button for both of its modes.
    if (tool.IsMove()) return 15;
    return MatchingButton(tool);
}

const char* ToolCommandId(int index) {
    return index >= 0 && index < kToolCount ? kToolCommands[index] : nullptr;
}

bool ApplyToolButton(CMangaTool& tool, int index) {
    // Tested while still signed: cast to size_t, -1 would become a huge index.
    if (index < 0 || index >= kToolCount) return false;
    (tool.*kButtons[std::size_t(index)].set)();
    return true;
}

int ToolButtonAt(int x, int y, int count) {
    // Division truncates towards zero, so x = -5 would otherwise land in column 0.
    if (x < 0 || y < 0) return -1;
    const int column = x / kToolButtonSide;
    // The client is 50 wide but the columns cover 48, so x = 48 gives column 2 and no button.
    if (column >= kToolColumns) return -1;
    // At (30, 50) the column is 1 and the row 2, giving 1 + 2 * 2 = 5.
    const int index = column + kToolColumns * (y / kToolButtonSide);
    return index < count ? index : -1;
}

// Button 5 is in column 5 % 2 = 1, so its x is 1 * 24 + 1 = 25.
int ToolButtonX(int index) {
    return (index % kToolColumns) * kToolButtonSide + 1;
}

int ToolButtonY(int index) {
    return (index / kToolColumns) * kToolButtonSide + 1;
}

} // namespace kiln
