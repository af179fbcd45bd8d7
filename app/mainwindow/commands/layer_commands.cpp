/*
 * Connects the layer commands to the layer panel, which does the work. Register collects all rows
 * in a local list first, so that one loop can wrap each in the same check before it enters the
 * registry. When a row runs, DocumentToChange must yield a document; then the panel is looked up
 * and the operation called on it or on its strip. No panel pointer is kept between calls.
 */
#include "app/mainwindow/commands/layer_commands.h"

#include "app/document/doc_host.h"
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/layer_strip.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/commands/command_ids.h"
#include "core/engine/manga_layer.h"

#include <vector>

namespace kiln {

namespace {

// Null while there are no tool windows, or when the layer window is not a TFormLayer. Each caller
// tests for this and then does nothing.
TFormLayer* LayerPanel(CCommandShell& shell) {
    CToolPanelSet* tools = shell.ToolWindows();
    return tools ? dynamic_cast<TFormLayer*>(tools->LayerWindow()) : nullptr;
}

} // namespace

void CLayerCommands::Register(CCommandRegistry& registry) {
    std::vector<TCommand> rows;
    constexpr struct {
        const char* id;
        int kind;
    } kAdds[] = {{kActionLayerAdd1, 1},       {kActionLayerAdd8, 8},      {kActionLayerAdd32, 32},
                 {kActionLayerAddVector, -1}, {kActionLayerAddFolder, 0}, {kActionLayerAddMask, -4},
                 {kActionLayerAddStencil, -5}};
    // One handler serves every kind; the kind travels with the row as its argument.
    for (const auto& add : kAdds)
        rows.push_back(Command(add.id, this, &CLayerCommands::ActionLayerAddExecute, add.kind));
    rows.push_back(Command(kActionLayerDelete, this, &CLayerCommands::ActionLayerDeleteExecute));
    rows.push_back(
        Command(kActionLayerCombineFolder, this, &CLayerCommands::ActionLayerCombineFolderExecute));
    rows.push_back(Command(kActionLayerMergeDown, this, &CLayerCommands::ActionLayerMergeDownExecute));
    rows.push_back(Command(kActionLayerProp, this, &CLayerCommands::ActionLayerPropExecute));
    // The panel's whole-layer commands that shortcuts reach too.
    constexpr struct {
        const char* id;
        // The lambdas below capture nothing, so they convert to plain function pointers and the
        // table can be constexpr.
        void (*run)(TFormLayer&);
    } kPanel[] = {{kActionLayerDup, [](TFormLayer& panel) { panel.OnDuplicate(); }},
                  {kActionLayerRaster, [](TFormLayer& panel) { panel.OnRasterize(); }},
                  {kActionLayerMask, [](TFormLayer& panel) { panel.OnMask(false); }},
                  {kActionLayerMaskInv, [](TFormLayer& panel) { panel.OnMask(true); }},
                  {kActionLayerMergeFolder, [](TFormLayer& panel) { panel.OnMergeFolder(); }}};
    for (const auto& panel : kPanel)
        rows.push_back({panel.id, [this, run = panel.run](int) {
                            // The pointer is copied into the row because the loop variable is gone
                            // by the time the command runs. The panel is looked up at that moment,
                            // so it need not exist during registration.
                            if (TFormLayer* form = LayerPanel(m_shell)) run(*form);
                        }});
    // The strip's flags and colours, as its boxes and the panel's Edit menu run them.
    constexpr struct {
        const char* id;
        void (CLayerStrip::*run)();
    } kStrip[] = {{kActionLayerProtectAlpha, &CLayerStrip::OnProtectAlpha},
                  {kActionLayerClipping, &CLayerStrip::OnClipping},
                  {kActionLayerLock, &CLayerStrip::OnLock},
                  {kActionLayerFore2Layer, &CLayerStrip::OnFore2Layer},
                  {kActionLayerLayer2Fore, &CLayerStrip::OnLayer2Fore}};
    for (const auto& strip : kStrip)
        rows.push_back({strip.id, [this, run = strip.run](int) {
                            // Calls the stored member function on the strip of whichever panel
                            // exists now.
                            if (TFormLayer* panel = LayerPanel(m_shell)) (panel->Strip().*run)();
                        }});
    // Every row first drops a layer being dragged where it is, so that the operation meets the
    // stack as the artist sees it; none runs under an open transform or filter preview.
    for (TCommand& row : rows) {
        // The row's own function is moved into the wrapper before the wrapper takes its place, so
        // the call inside reaches the original. The check sits here and not in the methods below:
        // code that calls those directly must make it itself.
        row.run = [this, run = std::move(row.run)](int argument) {
            if (DocumentToChange(m_shell)) run(argument);
        };
        registry.Add(std::move(row));
    }
}

void CLayerCommands::ActionLayerAddExecute(int kind) {
    if (TFormLayer* panel = LayerPanel(m_shell)) panel->AddLayer(kind);
}

void CLayerCommands::ActionLayerDeleteExecute() {
    if (TFormLayer* panel = LayerPanel(m_shell)) panel->OnDelete();
}

void CLayerCommands::ActionLayerCombineFolderExecute() {
    if (TFormLayer* panel = LayerPanel(m_shell)) panel->CombineFolder();
}

void CLayerCommands::ActionLayerMergeDownExecute() {
    if (TFormLayer* panel = LayerPanel(m_shell)) panel->OnMergeDown();
}

void CLayerCommands::ActionLayerPropExecute() {
    if (TFormLayer* panel = LayerPanel(m_shell)) panel->OnProp();
}

} // namespace kiln
