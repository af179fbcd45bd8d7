/*
 * Runs the View menu on the active document: zoom, turning, onion skin, colour management and
 * background. Register binds the menu rows to the methods, with the small tables turning command
 * ids into step or kind numbers. The methods look up the document at each call and keep no view
 * state of their own. Background changes push their undo record while the page still holds the old
 * value, and colour-management changes share ColorRefresh.
 */
#include "app/mainwindow/commands/view_commands.h"

#include "app/dialogs/form_color_management.h"
#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/main_dialogs.h"
#include "core/base/ui_services.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"
#include "core/view/manga_view.h"

#include <array>

namespace kiln {

namespace {

// Thirds are kept as fractions, so step 2 zooms to 0.3333 rather than 0.33. The rows below refer
// to these by position, so a step inserted here shifts the numbers after it.
constexpr std::array<double, 9> kZoomSteps = {0.125, 0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0, 1.5, 2.0, 3.0};

struct TZoomRow {
    const char* id;
    int step;
};

constexpr TZoomRow kZoomRows[] = {
    {kActionViewConst12, 0},  {kActionViewConst25, 1},  {kActionViewConst33, 2},
    {kActionViewConst50, 3},  {kActionViewConst66, 4},  {kActionViewConst100, 5},
    {kActionViewConst150, 6}, {kActionViewConst200, 7}, {kActionViewConst300, 8},
};

struct TTurnRow {
    const char* id;
    int kind;
};

// The kind is an index into kTurns. Kind 1, upright, has no row here, though SetView accepts it.
constexpr TTurnRow kTurnRows[] = {
    {kActionViewFlip, 0}, {kActionViewFlipInit, 2}, {kActionViewLeft, 3}, {kActionViewRight, 4}};

// The order is part of SetView's contract: kind 3 picks Left and kind 4 picks Right, so entries
// must not be moved without changing the rows and callers.
constexpr TViewTurn kTurns[] = {TViewTurn::Mirror, TViewTurn::Upright, TViewTurn::ClearRotMirror,
                                TViewTurn::Left, TViewTurn::Right};

const char* const kBackgroundLabel = "BG Color";

} // namespace

void CViewCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionViewZoomIn, this, &CViewCommands::ActionViewZoomInExecute));
    registry.Add(Command(kActionViewZoomOut, this, &CViewCommands::ActionViewZoomOutExecute));
    registry.Add(Command(kActionViewFit, this, &CViewCommands::ActionViewFitExecute));
    for (const TZoomRow& row : kZoomRows)
        registry.Add(Command(row.id, this, &CViewCommands::ActionViewConstExecute, row.step));
    registry.Add(Command(kActionViewCMSSettings, this, &CViewCommands::ActionViewCMSSettingsExecute));
    registry.Add(Command(kActionViewCMS, this, &CViewCommands::ActionViewCMSExecute));
    registry.Add(Command(kActionViewCMSCMYK, this, &CViewCommands::ActionViewCMSCMYKExecute));
    registry.Add(Command(kActionViewOnion, this, &CViewCommands::ActionViewOnionExecute));
    TCommand background = Command(kActionViewBGColor, this, &CViewCommands::DoBGColor);
    // Tested at each call, so the dialog may be set after Register has run.
    background.enabled = [this] { return m_bgColorDialog != nullptr; };
    registry.Add(std::move(background));
    for (const TTurnRow& row : kTurnRows) {
        TCommand turn = Command(row.id, this, &CViewCommands::SetView, row.kind);
        // Only mirroring is a lasting on or off state to show; the other rows are single actions
        // and get no check mark.
        if (row.kind == 0)
            turn.checked = [this] {
                CDocument* document = m_shell.ActiveDocument();
                return document && document->View().UseMirror();
            };
        registry.Add(std::move(turn));
    }
    TCommand checker = Command(kActionViewTransBG, this, &CViewCommands::DoTransBG);
    checker.checked = [this] {
        CDocument* document = m_shell.ActiveDocument();
        return document && document->Page().checkerBG;
    };
    registry.Add(std::move(checker));
    // Background Color... gets its row with its dialog.
}

void CViewCommands::ActionViewZoomInExecute() {
    if (CDocument* document = m_shell.ActiveDocument()) document->ZoomIn(true);
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewZoomOutExecute() {
    if (CDocument* document = m_shell.ActiveDocument()) document->ZoomOut(true);
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewFitExecute() {
    if (CDocument* document = m_shell.ActiveDocument()) document->FitWindow();
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewConstExecute(int step) {
    CDocument* document = m_shell.ActiveDocument();
    // Step 5 gives 1.0, which is 100 %. A step outside 0 to 8 leaves the zoom as it was, but the
    // menus still refresh.
    if (document && step >= 0 && step < int(kZoomSteps.size())) document->Zoom(kZoomSteps[size_t(step)]);
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewCMSSettingsExecute() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    CMangaEngineCMS* cms = document->Page().cmsPart.get();
    if (!cms) return;
    // Cancel puts the page's settings and profiles back itself.
    if (m_shell.Dialogs().FormColorManagement().EditPage(cms)) document->SetNeedsSave(true);
    ColorRefresh(*document);
}

void CViewCommands::ActionViewCMSExecute() {
    CDocument* document = m_shell.ActiveDocument();
    CMangaEngineCMS* cms = document ? document->Page().cmsPart.get() : nullptr;
    // A null here covers both no document and a page without colour management, so the document
    // can be dereferenced below.
    if (!cms) return;
    cms->SetEnabled(!cms->Enabled());
    ColorRefresh(*document);
}

void CViewCommands::ActionViewCMSCMYKExecute() {
    CDocument* document = m_shell.ActiveDocument();
    CMangaEngineCMS* cms = document ? document->Page().cmsPart.get() : nullptr;
    if (!cms) return;
    cms->SetCMYKSoftProof(!cms->CMYKSoftProof());
    ColorRefresh(*document);
}

void CViewCommands::ColorRefresh(CDocument& document) {
    CWaitCursor wait;
    // Every cached picture of the page was made through the old transform.
    document.UpdateViewDirty();
    m_shell.Host().status.FormUpdate(muColorView | muToolControl);
}

void CViewCommands::ActionViewOnionExecute() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    {
        CWaitCursor wait;
        CMangaEngine& page = document->Page();
        // A page without an animation part has nothing to switch, yet still goes through the same
        // refresh.
        if (CMangaEngineAnimation* animation = page.animationPart.get())
            animation->enabled = !animation->enabled;
        // Setting the active layer again makes the frame shown follow it.
        page.SetActive(page.ActiveIndex());
        document->View().DisposeScrollCache();
    }
    m_shell.Host().status.FormUpdate(muCanvasView | muNaviResize);
}

void CViewCommands::SetView(int kind) {
    CDocument* document = m_shell.ActiveDocument();
    // The bound comes from the table, so kind 5 or -1 returns before the lookup, without the menu
    // refresh.
    if (!document || kind < 0 || kind >= int(std::size(kTurns))) return;
    {
        CWaitCursor wait;
        document->TurnView(kTurns[kind]);
        // The navigator is told here, inside the wait cursor's block, and the menus refresh once
        // the cursor is back.
        if (CNaviPanel* navi = m_shell.Panels().FormNavi) navi->UpdateView();
    }
    m_shell.AfterSelectMenu();
}

// Shared by the checkerboard and the colour; call it after the page holds its new value. The
// navigator panel may be absent.
void CViewCommands::BackgroundChanged(CDocument& document) {
    document.View().AddDirty();
    if (CNaviPanel* navi = m_shell.Panels().FormNavi) {
        navi->FormResize();
        navi->DoResize(true);
    }
}

void CViewCommands::DoTransBG() {
    if (CDocument* document = m_shell.ActiveDocument()) {
        CMangaEngine& page = document->Page();
        // The record is taken from the page as it stands, so it must come before the flip, or undo
        // would bring back the new state.
        document->History().PushUndoBG(page, kBackgroundLabel);
        page.checkerBG = !page.checkerBG;
        BackgroundChanged(*document);
    }
    m_shell.AfterSelectMenu();
}

void CViewCommands::DoBGColor() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document || !m_bgColorDialog) return;
    CMangaEngine& page = document->Page();
    // Kept before the dialog opens, because its preview overwrites the page's colour.
    const TBpp32 old = page.bgColor;
    m_bgColorDialog->InitColor(old);
    if (m_bgColorDialog->Execute()) {
        // The record keeps the colour from before the dialog, which previewed its own on the page.
        const TBpp32 chosen = page.bgColor;
        // With white before and grey chosen, the page goes grey, white for the record, then grey
        // again. Without the step back, undo would restore grey.
        page.bgColor = old;
        document->History().PushUndoBG(page, kBackgroundLabel);
        page.bgColor = chosen;
        BackgroundChanged(*document);
    } else {
        // No undo record is pushed on Cancel; the dialog removes its own preview.
        m_bgColorDialog->RevertColor();
    }
    m_shell.AfterSelectMenu();
}

} // namespace kiln
