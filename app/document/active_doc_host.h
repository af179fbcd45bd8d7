#pragma once
// The active document window as the main window sees it: which one it is, and the floating work
// over it that must end before another window or panel acts on it.
namespace kiln {

class CDocument;

class CActiveDocHost {
public:
    virtual ~CActiveDocHost() = default;

    // The active document window, or null.
    virtual CDocument* AC() const = 0;
    // Commit or drop a floating layer move of the active document window.
    virtual void EndFloatingLayerMove() = 0;
    virtual void CancelFloatingLayerMove() = 0;
    // Ends an anchor drag, a floating layer move and a transform of the active document window;
    // false when the transform stays open.
    virtual bool EndFloating() = 0;
    // Lays the active document window and the panels out again.
    virtual void RefreshAll() = 0;
};

} // namespace kiln
