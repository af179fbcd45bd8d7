#pragma once
// The tool bar's buttons as plain rules: which button shows a tool, what each button sets, which
// button lies under a client point, where each sits and how tall the bar is. Button i is the
// tool numbered i everywhere (menu actions, shortcuts, captions).
namespace kiln {

class CMangaTool;

constexpr int kToolCount = 26;
constexpr int kToolSelectPen = 21;
constexpr int kToolButtonSide = 24;
constexpr int kToolColumns = 2;

// The button that shows the tool: the first match from the hand rotation (25) down to the eraser
// (1), the move button standing for its whole group; the normal brush and any tool without a
// button give 0.
int ToolIndex(const CMangaTool& tool);
// The tool's own button for the tool options label: as ToolIndex, but -1 for a tool that has
// no button (an extension tool, the zoom modes of the view group).
int ToolCaptionIndex(const CMangaTool& tool);
// The command that chooses the button's tool (kActionToolBrush ...); null outside the buttons.
const char* ToolCommandId(int index);
// Sets the tool of the button; false (nothing set) outside 0..kToolCount - 1.
bool ApplyToolButton(CMangaTool& tool, int index);

// The button under a client point of the tool bar, -1 for none.
int ToolButtonAt(int x, int y, int count = kToolCount);
// The top-left corner of button i in the client area.
int ToolButtonX(int index);
int ToolButtonY(int index);
// The client area: two columns, and the rows of buttons above the status bar.
constexpr int ToolbarClientWidth() {
    return kToolColumns * kToolButtonSide + 2;
}
constexpr int ToolbarClientHeight(int statusHeight, int count = kToolCount) {
    return statusHeight + (count / kToolColumns) * kToolButtonSide + 2 +
           (count % kToolColumns ? kToolButtonSide : 0);
}

} // namespace kiln
