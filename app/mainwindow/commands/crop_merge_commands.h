#pragma once
// The Edit menu's Crop (the canvas cut down to the selection) and Merge Layer (the page
// flattened into one layer through the rasterize options). Each records the whole page first
// and keeps the marching ants still while the layers are replaced.
namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaSystem;
class CRenderCommands;

class CCropMergeCommands {
public:
    CCropMergeCommands(CCommandShell& shell, CMangaSystem& system, CRenderCommands& render)
        : m_shell(shell), m_system(system), m_render(render) {}
    void Register(CCommandRegistry& registry);

    // Asks whether what ends outside the new canvas is deleted (either answer crops), then
    // records "Trimming" and crops to the selection's bounds. Nothing without a selection.
    void EditTrim();
    // Records "Combine Layers" and replaces the page by its flattened picture; nothing when the
    // options are cancelled.
    void EditLayerCombine();
    // The menu rows: the command, then the menu refresh.
    void ActionEditCropExecute();
    void ActionEditLayerMergeExecute();

private:
    CCommandShell& m_shell;
    CMangaSystem& m_system;
    CRenderCommands& m_render;
};

} // namespace kiln
