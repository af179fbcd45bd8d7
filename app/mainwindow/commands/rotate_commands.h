#pragma once
// The rotation commands: the Edit menu's turns and flips of the whole page, and the active
// layer's own quarter, half and free turns. The free turn asks its angle through the rotation
// dialog, which the main window lends once it exists; until then its row is disabled.
#include "core/image/image32.h"

namespace kiln {

class CCommandRegistry;
class CCommandShell;

// What the free turn needs of the rotation dialog.
class CRotateDialog {
public:
    virtual ~CRotateDialog() = default;
    // The box the dialog shows its picture in.
    virtual int PreviewWidth() const = 0;
    virtual int PreviewHeight() const = 0;
    // Shown modally over picture with its degrees at 0: false on Cancel; on OK the angle in
    // radians, counter-clockwise positive, and whether the turn is smoothed.
    virtual bool Ask(const CImage32& picture, double* angle, bool* smooth) = 0;
};

class CRotateCommands {
public:
    explicit CRotateCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);
    void SetDialog(CRotateDialog* dialog) { m_dialog = dialog; }

    // The page turned: 0 right, 1 left, 2 mirrored, 3 flipped upside down, 4 a half turn.
    void Rotate(int kind);
    // The active layer turned: 0 right, 1 left, 2 a half turn. A vector layer is left alone
    // without a record; text and folders record "Layer (Rotate)" and do not turn.
    void RotateLayer(int kind);
    // The active layer turned by the angle the dialog gives; nothing on Cancel or at 0.
    void RotateLayerRad();
    // The same turn by angle radians without the dialog, unsmoothed.
    void RotateLayerRad(double angle);

private:
    void RotateLayerRad(double angle, bool smooth);
    // The menu rows: the page turns, and the layer turns (-1 the free one), before which a layer
    // move in progress is dropped; the menu refresh follows.
    void PageRow(int kind);
    void LayerRow(int kind);

    CCommandShell& m_shell;
    CRotateDialog* m_dialog = nullptr;
};

} // namespace kiln
