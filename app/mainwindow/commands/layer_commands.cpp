#include "app/mainwindow/commands/layer_commands.h"

#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/layer_strip.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/toolpanels/tool_panel_set.h"

namespace kiln {

namespace {

TFormLayer* LayerPanel(CCommandShell& shell) {
    CToolPanelSet* tools = shell.ToolWindows();
    return tools ? dynamic_cast<TFormLayer*>(tools->LayerWindow()) : nullptr;
}

} // namespace

void CLayerCommands::Register(CCommandRegistry& registry) {
    constexpr struct {
        const char* id;
        int kind;
    } kAdds[] = {{"ActionLayerAdd1", 1},       {"ActionLayerAdd8", 8},      {"ActionLayerAdd32", 32},
                 {"ActionLayerAddVector", -1}, {"ActionLayerAddFolder", 0}, {"ActionLayerAddMask", -4},
                 {"ActionLayerAddStencil", -5}};
    for (const auto& add : kAdds)
        registry.Add(Command(add.id, this, &CLayerCommands::ActionLayerAddExecute, add.kind));
    registry.Add(Command("ActionLayerDelete", this, &CLayerCommands::ActionLayerDeleteExecute));
    registry.Add(Command("ActionLayerCombineFolder", this, &CLayerCommands::ActionLayerCombineFolderExecute));
    registry.Add(Command("ActionLayerMergeDown", this, &CLayerCommands::ActionLayerMergeDownExecute));
    registry.Add(Command("ActionLayerProp", this, &CLayerCommands::ActionLayerPropExecute));
    // The strip's flags and colours, as its boxes and the panel's Edit menu run them.
    constexpr struct {
        const char* id;
        void (CLayerStrip::*run)();
    } kStrip[] = {{"ActionLayerProtectAlpha", &CLayerStrip::OnProtectAlpha},
                  {"ActionLayerClipping", &CLayerStrip::OnClipping},
                  {"ActionLayerLock", &CLayerStrip::OnLock},
                  {"ActionLayerFore2Layer", &CLayerStrip::OnFore2Layer},
                  {"ActionLayerLayer2Fore", &CLayerStrip::OnLayer2Fore}};
    for (const auto& strip : kStrip)
        registry.Add({strip.id, [this, run = strip.run](int) {
                          if (TFormLayer* panel = LayerPanel(m_shell)) (panel->Strip().*run)();
                      }});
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
