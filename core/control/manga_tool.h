#pragma once
// The current tool: a tool group and, for the groups with several tools, the mode within the
// group. Each group keeps its own mode, so returning to a group brings back the tool last used
// in it. One instance, MangaTool(), serves every document; the tool bar and the main window set
// it, input handling, cursors, previews and edit commands ask it questions.
#include <cstdint>

namespace kiln {

class CMangaTool {
public:
    enum TGroup : int32_t {
        GroupBrush = 0,
        GroupFill = 1,
        GroupPath = 3,
        GroupDiv = 4,
        GroupSelect = 5,
        GroupMove = 6,
        GroupView = 7,
        GroupText = 8,
        GroupGrad = 9,
        GroupExt = 10,
    };
    // The brush draw modes of the drawing state that the questions below read.
    enum TBrushDrawMode : int32_t { DrawPolyline = 2, DrawPolygon = 3, DrawCurve = 6 };

    // Group, modes, ids and flags, but not the keep-edge flag, which belongs to the stroke.
    void Copy(const CMangaTool* from);
    // Sets the mode of the current group when it has modes (0, 1, 3, 5, 6, 7).
    void SetMode(int mode);
    // The mode of the group; 0 for a group without modes.
    int GetMode(int group) const;
    int Group() const { return group; }

    void SetBrushNormal() { Set(GroupBrush, &brushMode, 0); }
    void SetBrushDot() { Set(GroupBrush, &brushMode, 1); }
    void SetBrushStamp() { Set(GroupBrush, &brushMode, 2); }
    void SetBrushEraser() { Set(GroupBrush, &brushMode, 3); }
    void SetFillRect() { Set(GroupFill, &fillMode, 0); }
    void SetFillEllipse() { Set(GroupFill, &fillMode, 1); }
    void SetFillPolygon() { Set(GroupFill, &fillMode, 2); }
    void SetFillLine() { Set(GroupFill, &fillMode, 3); }
    void SetFillBucket() { Set(GroupFill, &fillMode, 4); }
    void SetFillFrame() { Set(GroupFill, &fillMode, 5); }
    void SetFillFrameRect() { Set(GroupFill, &fillMode, 6); }
    // The path group keeps its mode; SetMode chooses it.
    void SetPath() { group = GroupPath; }
    void SetDiv() { group = GroupDiv; }
    void SetSelectRect() { Set(GroupSelect, &selectMode, 0); }
    void SetSelectEllipse() { Set(GroupSelect, &selectMode, 1); }
    void SetSelectPolygon() { Set(GroupSelect, &selectMode, 2); }
    void SetSelectRope() { Set(GroupSelect, &selectMode, 3); }
    void SetSelectWand() { Set(GroupSelect, &selectMode, 4); }
    void SetSelectPen() { Set(GroupSelect, &selectMode, 5); }
    void SetMove() { Set(GroupMove, &moveMode, 0); }
    void SetRot() { Set(GroupMove, &moveMode, 1); }
    void SetViewMove() { Set(GroupView, &viewMode, 0); }
    void SetViewRot() { Set(GroupView, &viewMode, 1); }
    void SetViewSpoit() { Set(GroupView, &viewMode, 2); }
    void SetViewZoomIn() { Set(GroupView, &viewMode, 3); }
    void SetViewZoomOut() { Set(GroupView, &viewMode, 4); }
    void SetViewRuler() { Set(GroupView, &viewMode, 5); }
    void SetText() { group = GroupText; }
    void SetGrad() { group = GroupGrad; }
    // Extension tool n; nothing in the program offers one yet.
    void SetExt(int id) { Set(GroupExt, &extId, id); }

    bool IsBrush() const { return group == GroupBrush; }
    bool IsBrushBrush() const { return Is(GroupBrush, brushMode, 0); }
    bool IsBrushDot() const { return Is(GroupBrush, brushMode, 1); }
    bool IsBrushStamp() const { return Is(GroupBrush, brushMode, 2); }
    bool IsBrushErase() const { return Is(GroupBrush, brushMode, 3); }
    bool IsFill() const { return group == GroupFill; }
    bool IsFillRect() const { return Is(GroupFill, fillMode, 0); }
    bool IsFillEllipse() const { return Is(GroupFill, fillMode, 1); }
    bool IsFillPolygon() const { return Is(GroupFill, fillMode, 2); }
    bool IsFillLine() const { return Is(GroupFill, fillMode, 3); }
    bool IsFillBucket() const { return Is(GroupFill, fillMode, 4); }
    bool IsFillFrame() const { return Is(GroupFill, fillMode, 5); }
    bool IsFillFrameRect() const { return Is(GroupFill, fillMode, 6); }
    bool IsPath() const { return group == GroupPath; }
    bool IsPathVertex() const { return Is(GroupPath, pathMode, 0); }
    bool IsPathAdd() const { return Is(GroupPath, pathMode, 1); }
    bool IsPathDelete() const { return Is(GroupPath, pathMode, 2); }
    bool IsPathPick() const { return Is(GroupPath, pathMode, 3); }
    bool IsDiv() const { return group == GroupDiv; }
    bool IsSelect() const { return group == GroupSelect; }
    bool IsSelectRect() const { return Is(GroupSelect, selectMode, 0); }
    bool IsSelectEllipse() const { return Is(GroupSelect, selectMode, 1); }
    bool IsSelectPolygon() const { return Is(GroupSelect, selectMode, 2); }
    bool IsSelectRope() const { return Is(GroupSelect, selectMode, 3); }
    bool IsSelectWand() const { return Is(GroupSelect, selectMode, 4); }
    bool IsSelectPen() const { return Is(GroupSelect, selectMode, 5); }
    bool IsMove() const { return group == GroupMove; }
    bool IsMoveMove() const { return Is(GroupMove, moveMode, 0); }
    bool IsMoveRot() const { return Is(GroupMove, moveMode, 1); }
    bool IsView() const { return group == GroupView; }
    bool IsViewMove() const { return Is(GroupView, viewMode, 0); }
    bool IsViewRot() const { return Is(GroupView, viewMode, 1); }
    bool IsViewSpoit() const { return Is(GroupView, viewMode, 2); }
    bool IsViewZoomIn() const { return Is(GroupView, viewMode, 3); }
    bool IsViewZoomOut() const { return Is(GroupView, viewMode, 4); }
    bool IsViewRuler() const { return Is(GroupView, viewMode, 5); }
    bool IsText() const { return group == GroupText; }
    bool IsGrad() const { return group == GroupGrad; }
    bool IsExt(int id) const { return Is(GroupExt, extId, id); }

    // Input is placed press by press as the points of a polygon (polyline, polygon brush;
    // polygon selection; polygon, line and polygonal-panel fills).
    bool UIPolygon(int brushDrawMode) const;
    // Input is placed as the points of a curve (curve brush).
    bool UICurve(int brushDrawMode) const;
    // The tool drags out a rectangle or an ellipse.
    bool UIRect() const;
    // The dragged line snaps to horizontal or vertical by Shift (gradation, measuring ruler,
    // panel division).
    bool UIShiftSnap() const;
    // The tool changes the page.
    bool TypeEdit() const;
    // The tool paints with a brush.
    bool TypeBrush() const;
    // A script brush may run for this tool.
    bool TypeBrushScript() const;
    // Brush snap rulers apply.
    bool BrushSnappable() const;
    // Grid and ruler snapping of shapes applies.
    bool ShapeSnappable() const;

    // Set by the brush pipeline at the start of a stroke with an edge brush that keeps its edge
    // while Ctrl is held; cleared at other stroke starts and when Ctrl is released.
    bool keepEdge = false;
    // The selection operation preset: 0 new, 1 add, 2 subtract; it stands in for a held Shift
    // or Ctrl in the selection key tests.
    int32_t selectOp = 0;

private:
    void Set(int32_t g, int32_t* modeField, int32_t mode) {
        group = g;
        *modeField = mode;
    }
    bool Is(int32_t g, int32_t modeField, int32_t mode) const { return group == g && modeField == mode; }
    // The mode field of a group with modes, null for the others.
    template <class Self> static auto ModeField(Self& self, int g) -> decltype(&self.brushMode);

    int32_t group = GroupBrush;
    int32_t brushMode = 0;
    int32_t fillMode = 0;
    int32_t selectMode = 0;
    int32_t pathMode = 0;
    int32_t moveMode = 0;
    int32_t viewMode = 0;
    int32_t extId = 0;
};

// The program's one current tool, alive for the whole run.
CMangaTool* MangaTool();

} // namespace kiln
