#pragma once
// The Snap menu's commands: the brush ruler's modes (Off ends placing a ruler, Parallel starts
// placing one at the pointer or stops the placing under way), the shape snaps, strokes of the
// current brush along the curve ruler, and the page's saved rulers: Save... keeps the current
// brush ruler under a name with the page, and the entries under it bring one back.
namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaAlign;

class CSnapCommands {
public:
    CSnapCommands(CCommandShell& shell, CMangaAlign& align) : m_shell(shell), m_align(align) {}
    void Register(CCommandRegistry& registry);

    // Brush snap mode 0 (off) to 7 (3D); other values change nothing.
    void DoSnapBrush(int mode);
    // Brush and shape snaps off.
    void ActionSnapOffExecute();
    // Shape snap mode 1 (grid) to 3 (millimetre ruler).
    void SnapShape(int mode);
    // The current brush stroked once along the curve ruler, tapering in and out with taper.
    void DrawCurveSnap(bool taper);
    // Asks a name and puts the current brush ruler first in the active page's list; the page is
    // not marked as changed (the list goes with its next save).
    void SaveSnap();
    // The page's ruler at the index becomes the current brush ruler and the first of the list.
    void LoadSnap(int index);

private:
    // A brush ruler is placed and of a kind a page keeps, on an active page.
    bool Savable() const;
    void UpdateAlignPanel();

    CCommandShell& m_shell;
    CMangaAlign& m_align;
};

} // namespace kiln
