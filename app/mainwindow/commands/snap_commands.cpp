#include "app/mainwindow/commands/snap_commands.h"

#include "app/docwindow/doc_window.h"
#include "app/docwindow/panels.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/control/manga_align.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/snap_list.h"

namespace kiln {

void CSnapCommands::Register(CCommandRegistry& registry) {
    TCommand save = Command("SaveSnap", this, &CSnapCommands::SaveSnap);
    save.enabled = [this] { return Savable(); };
    registry.Add(std::move(save));
    TCommand load = Command("LoadSnap", this, &CSnapCommands::LoadSnap, 0);
    load.entryCaption = [this](int index) {
        CDocWindow* document = m_shell.ActiveDocument();
        return document ? SavedSnapCaption(document->Page().snaps, index) : std::wstring();
    };
    registry.Add(std::move(load));
}

bool CSnapCommands::Savable() const {
    const CMangaAlign& align = *AM()->Align();
    switch (align.Brush()) {
    case AlignBrushPara:
    case AlignBrushVanish:
    case AlignBrushRadial:
    case AlignBrushCircle:
    case AlignBrushCurve:
        return !align.setting && m_shell.ActiveDocument();
    default:
        return false;
    }
}

void CSnapCommands::SaveSnap() {
    CDocWindow* document = m_shell.ActiveDocument();
    CToolPanelSet* tools = m_shell.ToolWindows();
    if (!document || !tools) return;
    const std::optional<std::wstring> name = tools->Name().AskName(MainStr(39));
    if (!name) return;
    CSnapData snap;
    snap.Get(AM()->Align());
    snap.name = *name;
    AddSavedSnap(document->Page().snaps, std::move(snap));
}

void CSnapCommands::LoadSnap(int index) {
    CDocWindow* document = m_shell.ActiveDocument();
    if (!document) return;
    std::vector<CSnapData>& snaps = document->Page().snaps;
    if (!BringSavedSnapFirst(snaps, index)) return;
    snaps.front().Set(AM()->Align());
    if (CAlignPanel* align = m_shell.Panels().FormAlign) align->UpdateControl();
}

} // namespace kiln
