/*
 * Gathers what the menu rules need to know about the window, its tools and the active document
 * into one snapshot. GatherMenuFacts is the full read: it calls WindowFacts for the document
 * windows and PageMenuFacts for the active document, which builds on LayerMenuFacts.
 * LayerMenuFacts can also be called alone, as a smaller read without the tile scan, the engine's
 * checks and the colour management. Whatever is absent, such as a layer, a selection or the tool
 * windows, leaves its facts at their defaults.
 */
#include "app/mainwindow/menus/menu_facts.h"

#include "app/mainwindow/commands/vector_clip_host.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/main_form.h"
#include "app/mainwindow/open/open_road.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/clipboard_services.h"
#include "core/base/parallel.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/progress_hooks.h"
#include "core/control/ui_values.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "platform/clipboard.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kiln {

namespace {

// Stops at the first tile the mask holds; a mask without rows or columns gives false.
bool AnyTile(const CImageTile8& mask) {
    for (int row = 0; row < mask.Rows(); ++row)
        for (int col = 0; col < mask.Cols(); ++col)
            if (mask.Tile(col, row)) return true;
    return false;
}

void WindowFacts(TMainForm& form, TMenuFacts& facts) {
    const CDocument* active = form.AC();
    const std::vector<CDocument*> windows = form.Workspace().DocWindows();
    for (size_t k = 0; k < windows.size(); ++k) {
        facts.windowTitles.push_back(windows[k]->ShownTitle());
        // The index follows the order of DocWindows, the same order ActivateDocWindow counts in,
        // so it also picks the window's title from the list. With no active document it keeps its
        // default.
        if (windows[k] == active) facts.activeWindow = int(k);
    }
    const QMdiSubWindow* sub = form.Workspace().Area()->currentSubWindow();
    // The titles are already gathered; only the two facts about the current sub-window's placing
    // keep their defaults.
    if (!sub) return;
    const CMainConfig& config = form.Config();
    const QRect bounds = sub->geometry();
    // Tested with a mask because the state can carry other flags, such as Qt::WindowActive, which
    // do not matter here.
    facts.windowNormal = !(sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    // All four values must match, so a window moved by one pixel no longer counts as standing at
    // its stored bounds.
    facts.windowAtStoredBounds = bounds.x() == config.ChildLeft && bounds.y() == config.ChildTop &&
                                 bounds.width() == config.ChildWidth && bounds.height() == config.ChildHeight;
}

} // namespace

TPageMenuFacts LayerMenuFacts(CDocument& document) {
    CMangaEngine& engine = document.Page();
    TPageMenuFacts page;
    page.transform = document.TransformMode();
    page.layerCount = engine.LayerCount();
    page.selectedLayers = engine.layers.selected_count();
    // Without an active layer hasLayer stays false and the type, lock and vector count say
    // nothing, so rules ask hasLayer first, as LayerDepth does.
    if (const CMangaLayer* layer = engine.ActiveLayer()) {
        page.hasLayer = true;
        page.layerType = layer->type;
        page.layerLocked = layer->prop.locked;
        page.vectorCount = int(layer->vectors.count());
    }
    if (const CMangaSelect* selection = engine.ActiveSelect())
        page.selectionOutline = !selection->m_ants.data.empty();
    return page;
}

TPageMenuFacts PageMenuFacts(CDocument& document) {
    CMangaEngine& engine = document.Page();
    TPageMenuFacts page = LayerMenuFacts(document);
    page.title = document.Title();
    page.doc = document.MenuFacts();
    if (const CMangaSelect* selection = engine.ActiveSelect()) {
        // The allocated area, the presence of a tile and the outline read in LayerMenuFacts are
        // three separate facts about one selection; a rule must choose the one it means.
        page.selection = !selection->m_image.AllocatedRect().IsNull();
        page.selectionTile = AnyTile(selection->m_image);
        page.selectionKind = selection->m_type;
    }
    page.canTransformLayer = engine.CanTransformLayer();
    page.canLayerToSelect = engine.CanLayerToSelect();
    page.canFillLayer = engine.CanFillLayer();
    page.canClearLayer = engine.CanClearLayer();
    page.checker = engine.checkerBG;
    // A page without an animation part counts as having onion skin off.
    page.onion = engine.animationPart && engine.animationPart->enabled;
    // Without a colour management part the four facts below keep their defaults.
    if (CMangaEngineCMS* cms = engine.cmsPart.get()) {
        page.cmsCanTransformDisp = cms->CanTransformDisp();
        page.cmsEnabled = cms->Enabled();
        page.cmsCanTransformCMYK = cms->CanTransformCMYK();
        page.cmsSoftProof = cms->CMYKSoftProof();
    }
    return page;
}

// No progress window at all counts as none shown. FiltersMayRun refuses every filter while this is
// true.
bool ProgressShown() {
    const CProgressWindow* progress = ProgressWindow();
    return progress && progress->Visible();
}

// The menu's name decides only which clipboard facts are read; everything else is gathered alike
// for each menu.
TMenuFacts GatherMenuFacts(TMainForm& form, std::string_view menu) {
    TMenuFacts facts;
    const CMainConfig& config = form.Config();
    facts.tabletApi = config.TabletAPI;
    facts.tabletMode = config.TabletMode;
    facts.tabletHQ = config.TabletHQ;
    facts.langIndex = config.LangIndex;

    facts.projectWindowShown = form.Dialogs().ProjectWindowShown();
    facts.progressShown = ProgressShown();
    facts.recentFolders = form.OpenRoad().RecentFolders().count;
    facts.lastFilter = form.Commands().Filter().RetryCode();
    facts.devViewMode = form.Commands().Developer().ViewMode();
    facts.debugLogShown = form.DebugLog().Visible();
    facts.debugLayerId = DebugLayerID();
    facts.multiThread = NMultiThread();
    // Reading the clipboard asks its owner, and XML is parsed whole: only where shown.
    if (menu == "FileItem" || menu == "EditItem") {
        CClipboardServices* clipboard = ClipboardServices();
        // Without clipboard services the answer is no image.
        facts.clipboardImage = clipboard && clipboard->HoldsImage();
    }
    if (menu == "EditItem") {
        // For other menus these two keep their defaults, so a rule outside the Edit menu cannot
        // rely on them.
        facts.clipboardXML = ClipboardIsXML();
        facts.clipboardVector = ClipboardHoldsVectorObjects();
    }

    const TDrawingState& drawing = form.Drawing();
    facts.tool = drawing.tool;
    const CMangaSystem& system = drawing.system;
    facts.selectPenActive = system.selectPenActive;
    facts.selectDisplay = system.selectDisplay;
    facts.fitOnOpen = system.fitZoom;
    facts.rulerShown = system.rulerShow;
    facts.gridShown = system.grid.shown;
    facts.pixelGridShown = system.gridZoomEnabled;
    facts.brushSizeShown = system.brushSizeShow;
    facts.layerPreview = system.layerPreview;
    facts.transparentColor = drawing.control.transparentColor;
    const CMangaAlign& align = drawing.align;
    facts.brushSnap = align.Brush();
    facts.shapeSnap = align.Shape();
    facts.rulerSetting = align.setting;
    facts.curvePoints = int(align.curve.size());
    facts.curveClosed = align.curveClosed;

    // The set of tool windows can be null, and then the picker, palette and brush facts keep their
    // defaults.
    if (CToolPanelSet* tools = form.ToolWindows()) {
        facts.pickerType = tools->Colour().PickerType();
        facts.paletteLocked = tools->Palette().Locked();
        facts.brushPattern = tools->Brush().HasChosenPattern();
    }

    WindowFacts(form, facts);
    // The page facts are filled only together with the document flag, so a rule must ask
    // facts.document before it trusts facts.page, as FiltersMayRun does.
    if (CDocument* document = form.AC()) {
        facts.document = true;
        facts.page = PageMenuFacts(*document);
    }
    return facts;
}

} // namespace kiln
