/*
 * Turns the whole page or its active layer. Menu rows enter through PageRow and LayerRow, which
 * pass the kind on and then refresh the menu; a direct call of Rotate or RotateLayer does not make
 * that AfterSelectMenu call. Page turns run as a document event, while layer turns push their own
 * undo record. The fixed layer turns record first and take the record back on failure, whereas the
 * free turn records through a callback given to the layer's Rotate.
 */
#include "app/mainwindow/commands/rotate_commands.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/mainwindow/commands/canvas_command_frame.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/layer_turn.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "core/commands/command_ids.h"
#include "core/commands/page_commands.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

namespace kiln {

namespace {

constexpr const char* kLayerRotateLabel = "Layer (Rotate)";

} // namespace

void CRotateCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionEditRotateRight, this, &CRotateCommands::PageRow, 0));
    registry.Add(Command(kActionEditRotateLeft, this, &CRotateCommands::PageRow, 1));
    registry.Add(Command(kActionEditRotateMirror, this, &CRotateCommands::PageRow, 2));
    registry.Add(Command(kActionEditRotateUpside, this, &CRotateCommands::PageRow, 3));
    registry.Add(Command(kActionEditRotate180, this, &CRotateCommands::PageRow, 4));

    // The layer panel offers the layer turns on raster layers only.
    const auto onRaster = [this] {
        // A missing document and a page without an active layer both come out as a null layer,
        // which disables the row.
        CDocument* document = m_shell.ActiveDocument();
        const CMangaLayer* layer = document ? document->Page().ActiveLayer() : nullptr;
        return layer && layer->TypeBitmap();
    };
    const auto layer = [&](const char* id, int kind) {
        TCommand row = Command(id, this, &CRotateCommands::LayerRow, kind);
        row.enabled = onRaster;
        return row;
    };
    registry.Add(layer(kActionLayerRotateRight, LayerTurnRight));
    registry.Add(layer(kActionLayerRotateLeft, LayerTurnLeft));
    registry.Add(layer(kActionLayerRotate180, LayerTurnHalf));
    TCommand free = Command(kActionLayerRotateRad, this, &CRotateCommands::LayerRow, -1);
    // The registry keeps this row after Register returns, so onRaster is captured by copy.
    // m_dialog is read at each query, which lets a dialog lent later through SetDialog enable the
    // row.
    free.enabled = [this, onRaster] { return m_dialog && onRaster(); };
    registry.Add(std::move(free));
}

void CRotateCommands::PageRow(int kind) {
    Rotate(kind);
    m_shell.AfterSelectMenu();
}

// The turns settle a dragged layer through DocumentToChange, as every edit of the page does.
void CRotateCommands::LayerRow(int kind) {
    if (kind < 0)
        RotateLayerRad();
    else
        RotateLayer(kind);
    m_shell.AfterSelectMenu();
}

void CRotateCommands::Rotate(int kind) {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    int bits = 0;
    {
        // The inner scope ends the progress before the status display is updated with the bits the
        // event returned.
        CCanvasProgress progress;
        bits = document->Run(EventRotate, kind);
    }
    m_shell.Host().status.FormUpdate(bits);
}

void CRotateCommands::RotateLayer(int kind) {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    CMangaEngine& page = document->Page();
    CMangaLayer* layer = page.ActiveLayer();
    if (!layer || layer->TypeVector()) return;
    {
        CCanvasProgress progress;
        {
            CWaitCursor wait;
            // The record must be taken while the layer still has its old pixels, because TurnLayer
            // changes the layer itself. If it cannot be pushed, the layer stays unturned.
            if (!document->History().PushUndoLayer(layer, page.ActiveIndex(), kLayerRotateLabel)) return;
        }
        if (!TurnLayer(*layer, kind, progress.Callback())) {
            // Takes off the record pushed just above, so that a failed turn leaves no step in the
            // history.
            document->History().DropNewest();
            return;
        }
        page.UpdateCopy();
    }
    AfterCanvasEdit(m_shell, *document, false);
}

void CRotateCommands::RotateLayerRad() {
    CDocument* document = DocumentToChange(m_shell);
    CMangaLayer* layer = document ? document->Page().ActiveLayer() : nullptr;
    if (!m_dialog || !layer) return;
    CImage32 picture;
    LayerRotatePreview(*layer, m_dialog->PreviewWidth(), m_dialog->PreviewHeight(), picture);
    double angle = 0;
    bool smooth = true;
    // An angle of exactly 0 is treated like Cancel, so it pushes no undo record.
    if (!m_dialog->Ask(picture, &angle, &smooth) || angle == 0) return;
    // The overload fetches the document and layer afresh after the modal dialog instead of relying
    // on the pointers held here.
    RotateLayerRad(angle, smooth);
}

void CRotateCommands::RotateLayerRad(double angle) {
    RotateLayerRad(angle, false);
}

void CRotateCommands::RotateLayerRad(double angle, bool smooth) {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    CMangaEngine& page = document->Page();
    CMangaLayer* layer = page.ActiveLayer();
    if (!layer) return;
    {
        // The turned pixels are built aside: Cancel leaves the layer and the history as they were.
        CCanvasProgress progress(true);
        // The undo push is handed to Rotate instead of being made beforehand, so unlike
        // RotateLayer there is no record to drop when it returns false.
        const bool turned = layer->Rotate(angle, smooth, progress.Callback(), RecordWhenWhole([&] {
                                              return document->History().PushUndoLayer(
                                                  layer, page.ActiveIndex(), kLayerRotateLabel);
                                          }));
        if (!turned) return;
        page.UpdateCopy();
    }
    AfterCanvasEdit(m_shell, *document, false);
}

} // namespace kiln
