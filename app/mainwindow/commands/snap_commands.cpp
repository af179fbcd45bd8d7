/*
 * Switches the shared align object between brush ruler modes and shape snaps, strokes the curve
 * ruler, and moves rulers between that object and the active page's saved list. Register ties the
 * two mode tables to DoSnapBrush and SnapShape, and the check marks read the mode back from
 * m_align, so a change made elsewhere shows too. The align panel is told after a change of mode or
 * a loaded ruler. The align state exists without a document, so most modes can be set with none
 * open, while saving, loading and stroking need one.
 */
#include "app/mainwindow/commands/snap_commands.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/commands/brush_shape_command.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_align.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"
#include "core/engine/snap_list.h"

namespace kiln {

namespace {

struct TModeRow {
    const char* id;
    int mode;
};

// Off has no row here: it goes through ActionSnapOffExecute, which clears the shape snap as well.
constexpr TModeRow kBrushModes[] = {
    {kActionSnapBrushPara, AlignBrushPara},     {kActionSnapBrushXY, AlignBrushCross},
    {kActionSnapBrushVanish, AlignBrushVanish}, {kActionSnapBrushRadial, AlignBrushRadial},
    {kActionSnapBrushCircle, AlignBrushCircle}, {kActionSnapBrushCurve, AlignBrushCurve},
    {kActionSnapBrush3D, AlignBrush3D},
};
constexpr TModeRow kShapeModes[] = {
    {kActionSnapShapeGrid, AlignShapeGrid},
    {kActionSnapShapeCm, AlignShapeRulerCm},
    {kActionSnapShapeMm, AlignShapeRulerMm},
};

} // namespace

void CSnapCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionSnapOff, this, &CSnapCommands::ActionSnapOffExecute));
    for (const TModeRow& row : kBrushModes) {
        TCommand command = Command(row.id, this, &CSnapCommands::DoSnapBrush, row.mode);
        // The mode is copied into the check, while the align object is read at each call, so one
        // row loses its mark when another mode takes over.
        command.checked = [this, mode = row.mode] { return m_align.Brush() == mode; };
        registry.Add(std::move(command));
    }
    for (const TModeRow& row : kShapeModes) {
        TCommand command = Command(row.id, this, &CSnapCommands::SnapShape, row.mode);
        command.checked = [this, mode = row.mode] { return m_align.Shape() == mode; };
        registry.Add(std::move(command));
    }
    registry.Add({kActionSnapDraw, [this](int) { DrawCurveSnap(false); }});
    registry.Add({kActionSnapDrawIri, [this](int) { DrawCurveSnap(true); }});
    TCommand save = Command(kActionSnapSave, this, &CSnapCommands::SaveSnap);
    save.enabled = [this] { return Savable(); };
    registry.Add(std::move(save));
    TCommand load = Command(kLoadSnap, this, &CSnapCommands::LoadSnap, 0);
    // The caption looks up the active document at each call, so the entries follow a switch of
    // pages; with no document it is empty.
    load.entryCaption = [this](int index) {
        CDocument* document = m_shell.ActiveDocument();
        return document ? SavedSnapCaption(document->Page().snaps, index) : std::wstring();
    };
    registry.Add(std::move(load));
}

// Off, cross and 3D fall to the default and cannot be saved. For the other five, the setting flag
// must be down, as a ruler still being placed has no final position to keep.
bool CSnapCommands::Savable() const {
    const CMangaAlign& align = m_align;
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

// The kind of ruler is not tested here; the command's enabled check does that through Savable. A
// cancelled name returns before the list is touched.
void CSnapCommands::SaveSnap() {
    CDocument* document = m_shell.ActiveDocument();
    CToolPanelSet* tools = m_shell.ToolWindows();
    if (!document || !tools) return;
    const std::optional<std::wstring> name = tools->Name().AskName(MainStr(39));
    if (!name) return;
    CSnapData snap;
    snap.Get(&m_align);
    snap.name = *name;
    AddSavedSnap(document->Page().snaps, std::move(snap));
}

void CSnapCommands::LoadSnap(int index) {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    std::vector<CSnapData>& snaps = document->Page().snaps;
    // A refused index leaves list and ruler alone. After success the wanted ruler is at the front,
    // so the index passed in may no longer point to it.
    if (!BringSavedSnapFirst(snaps, index)) return;
    snaps.front().Set(&m_align);
    UpdateAlignPanel();
}

void CSnapCommands::UpdateAlignPanel() {
    if (CAlignPanel* align = m_shell.Panels().FormAlign) align->UpdateControl();
}

void CSnapCommands::DoSnapBrush(int mode) {
    // The range check comes before the cast to the enum in the default case: -1 or 8 returns here
    // with nothing changed.
    if (mode < AlignBrushNone || mode > AlignBrush3D) return;
    CMangaAlign& align = m_align;
    CDocument* document = m_shell.ActiveDocument();
    switch (mode) {
    case AlignBrushNone:
        // With a document open, the document itself ends the ruler; the align mode is set directly
        // only when there is none.
        if (document)
            document->StartRulerNone();
        else
            align.SetBrush(AlignBrushNone);
        break;
    case AlignBrushPara:
        if (!document) {
            align.SetBrush(AlignBrushPara);
        } else if (align.setting) {
            // A second Parallel while placing only ends the placing and keeps the mode. It redraws
            // here because the shared redraw below leaves Parallel out.
            align.setting = false;
            document->UpdateView();
        } else {
            // Where the tool state machine last saw the pointer, in page pixels.
            const CMangaEventMouse& mouse = document->Mouse();
            document->StartRulerDirection(int(mouse.imageX), int(mouse.imageY));
        }
        break;
    case AlignBrushCurve:
        // A curve being drawn stays in the making.
        align.SetBrush(AlignBrushCurve);
        break;
    default:
        // Picking another ruler ends a placing under way, which would otherwise carry over into
        // the new mode.
        if (document) align.setting = false;
        align.SetBrush(TMangaAlignBrush(mode));
        break;
    }
    // The canvas shows the ruler of the new mode.
    if (document && mode != AlignBrushNone && mode != AlignBrushPara) document->UpdateView();
    UpdateAlignPanel();
}

void CSnapCommands::ActionSnapOffExecute() {
    DoSnapBrush(AlignBrushNone);
    m_align.SetShape(AlignShapeNone);
    // DoSnapBrush already refreshed the panel, but before the shape snap was cleared, so it needs
    // a second refresh.
    UpdateAlignPanel();
}

void CSnapCommands::SnapShape(int mode) {
    // Mode 0 is refused too, so this method cannot turn the shape snap off; ActionSnapOffExecute
    // does that.
    if (mode < AlignShapeGrid || mode > AlignShapeRulerMm) return;
    m_align.SetShape(TMangaAlignShape(mode));
    UpdateAlignPanel();
}

void CSnapCommands::DrawCurveSnap(bool taper) {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    {
        // The inner block ends the wait cursor before the after-menu refresh runs.
        CWaitCursor wait;
        document->Run(EventFillBrush, m_align.curve, taper, true);
        m_shell.Host().status.FormUpdate(muLayerResize | muCanvasView | muNaviResize);
    }
    m_shell.AfterSelectMenu();
}

} // namespace kiln
