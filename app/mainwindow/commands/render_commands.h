#pragma once
// The File menu's commands that make pictures of pages: a new document from the clipboard's
// picture, and the active page flattened into a new document or onto the clipboard. The
// flattening leaves its page as it was and pushes no undo record.
#include "app/dialogs/rasterize_options.h"
#include "app/document/drawing_state.h"
#include "core/image/image_tile.h"

namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CRenderCommands {
public:
    CRenderCommands(CCommandShell& shell, const TDrawingState& drawing)
        : m_shell(shell), m_system(drawing.system), m_pages(drawing.pages) {}
    void Register(CCommandRegistry& registry);

    void ActionFileClipboardExecute();
    void ActionFileRasterizeNewExecute();
    void ActionFileRasterizeClipExecute();

    // The active page flattened as the rasterize options ask: 32 or 8 for the image filled,
    // -1 without a document, on Cancel, or when the picture could not be had (said then).
    // *dpi := the page's resolution whenever there is a document.
    int RenderBase(CImageTile32& image32, CImageTile8& image8, int* dpi);

private:
    CCommandShell& m_shell;
    const CMangaSystem& m_system;
    const MarletManager& m_pages;
};

} // namespace kiln
