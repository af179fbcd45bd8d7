/*
 * Serves as the link between the menu commands and the main window: the constructor hands the menu
 * classes their dialogs and filter functions, and the remaining methods answer the commands'
 * requests by passing them to the form, its workspace or its hook. Most filter rows are wrapped so
 * that the active document is looked up when the row is chosen, not when it is set up. Requests
 * for the tool windows first complete a start that is still under way.
 */
#include "app/mainwindow/main_commands.h"

#include "app/filterdialogs/effect_line_parallel_dialog.h"
#include "app/filterdialogs/effect_line_radial_dialog.h"
#include "app/filterdialogs/effect_line_urchin_dialog.h"
#include "app/filterdialogs/filter_argb_dialog.h"
#include "app/filterdialogs/filter_balance_dialog.h"
#include "app/filterdialogs/filter_channel_dialog.h"
#include "app/filterdialogs/filter_chromatic_dialog.h"
#include "app/filterdialogs/filter_cloud.h"
#include "app/filterdialogs/filter_gauss_dialog.h"
#include "app/filterdialogs/filter_hsv_dialog.h"
#include "app/filterdialogs/filter_japanese_pattern_dialog.h"
#include "app/filterdialogs/filter_lens_dialog.h"
#include "app/filterdialogs/filter_level_dialog.h"
#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "app/filterdialogs/filter_motion_dialog.h"
#include "app/filterdialogs/filter_noise_dialog.h"
#include "app/filterdialogs/filter_poster_dialog.h"
#include "app/filterdialogs/filter_radial_dialog.h"
#include "app/filterdialogs/filter_tonecurve_dialog.h"
#include "app/filterdialogs/filter_unsharp_dialog.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/main_form.h"
#include "app/mainwindow/main_hook.h"
#include "app/projects/about_box.h"
#include "app/projects/form_env.h"
#include "core/engine/manga_engine.h"
#include "core/filters/monochrome.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kiln {

CMainCommands::CMainCommands(TMainForm& form, const TDrawingState& drawing)
    : m_form(form), m_drawing(drawing) {
    // The menu classes registered their rows as they were made; they get the main window's dialogs.
    m_menus.Env().SetDialog([this]() -> CEnvDialog& { return Dialogs().FormEnv(); }, &m_form.LockOptions());
    // These setters take addresses, so the dialog objects have to live as long as the menus that
    // use them.
    m_menus.ImageSize().SetDialogs(&Dialogs().ImageSizeDialogs());
    m_menus.Rotate().SetDialog(&Dialogs().RotateDialog());
    m_menus.Select().SetAmountDialog(&Dialogs().SelectAmountDialog());
    m_menus.Select().SetBorderDialog(&Dialogs().SelectBorderDialog());
    m_menus.SelectDisplay().SetColorDialog(&Dialogs().SelectColorDialog());
    // The filters built so far, by code; the Filter menu's other rows stay disabled until theirs come.
    CFilterCommands& filter = m_menus.Filter();
    // The two monochrome filters are given as plain functions, which is why codes 8 and 9 have no
    // SetExecute below.
    filter.SetMonoFilters(FilterMonoY, FilterMonoRGB);
    // A Filter row's dialog runs on the active document and is owned by the main window.
    const auto onActive = [this](auto execute) {
        // The function is copied into the stored lambda, since onActive's parameter ends with the
        // call. Without an active document, choosing the row does nothing.
        return [this, execute] {
            if (CDocument* document = m_form.AC()) execute(*document, Host().status, &m_form);
        };
    };
    // Turns a function that also needs the drawing control into one with the three arguments
    // onActive passes, so the two wrappers can be nested. The control is read from m_drawing when
    // the filter runs.
    const auto withControl = [this](auto execute) {
        return [this, execute](CDocument& document, CStatusSink& status, QWidget* owner) {
            execute(document, status, owner, m_drawing.control);
        };
    };
    filter.SetExecute(1, onActive([](CDocument& document, CStatusSink& status, QWidget* owner) {
                          FilterLevelExecute(document, status, owner);
                      }));
    filter.SetExecute(2, onActive(FilterTonecurveExecute));
    filter.SetExecute(3, onActive(FilterChannelExecute));
    filter.SetExecute(4, onActive(FilterARGBExecute));
    filter.SetExecute(5, onActive(FilterHSVExecute));
    filter.SetExecute(6, onActive(FilterBalanceExecute));
    filter.SetExecute(7, onActive(FilterChromaticAbeExecute));
    filter.SetExecute(10, onActive(FilterPosterExecute));
    filter.SetExecute(11, onActive(FilterGaussExecute));
    filter.SetExecute(12, onActive(FilterMotionExecute));
    filter.SetExecute(13, onActive(FilterRadialExecute));
    filter.SetExecute(14, onActive(FilterLensExecute));
    filter.SetExecute(15, onActive(FilterMosaicExecute));
    filter.SetExecute(16, onActive(FilterNoiseExecute));
    filter.SetExecute(17, onActive(withControl(FilterConcentExecute)));
    filter.SetExecute(18, onActive(withControl(FilterRyusenExecute)));
    filter.SetExecute(19, onActive(withControl(FilterUniExecute)));
    // Cloud and sand share one function and differ by the kind given. It takes neither status nor
    // owner, so these two rows look up the document themselves instead of going through onActive.
    filter.SetExecute(20, [this] {
        if (CDocument* document = m_form.AC())
            FilterCloudExecute(*document, m_drawing.control, CloudKindCloud);
    });
    filter.SetExecute(21, [this] {
        if (CDocument* document = m_form.AC())
            FilterCloudExecute(*document, m_drawing.control, CloudKindSand);
    });
    filter.SetExecute(22, onActive(withControl(FilterWagaraExecute)));
    filter.SetExecute(23, onActive(FilterUnsharpMaskExecute));
    // The dialog gets this object as its shell, because the colours picked go to the active
    // document.
    m_menus.View().SetBackgroundColorDialog(&Dialogs().BackgroundColorDialog(*this));
    m_menus.Grid().SetDialog(&Dialogs().GridDialog());
    // The box is fetched when the Help entry is chosen, and exec() holds the call until it is
    // closed.
    m_menus.Help().SetAboutBox([this] { Dialogs().AboutBox().exec(); });
}

CDocument* CMainCommands::ActiveDocument() const {
    return m_form.AC();
}

std::vector<CDocument*> CMainCommands::DocumentWindows() const {
    return m_form.Workspace().DocWindows();
}

void CMainCommands::FocusDocument(int index) {
    m_form.Workspace().ActivateDocWindow(index);
}

std::optional<TWindowPlace> CMainCommands::ActiveDocumentPlace() const {
    const QMdiSubWindow* sub = m_form.Workspace().Area()->currentSubWindow();
    // A minimised or maximised window's geometry is not its normal place, so it gives no answer,
    // the same as no window at all.
    if (!sub || sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return std::nullopt;
    // The geometry is relative to the parent, so the place is within the document area, not on the
    // screen.
    const QRect bounds = sub->geometry();
    return TWindowPlace{bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

void CMainCommands::AfterSelectMenu() {
    m_form.AfterSelectMenu();
}

bool CMainCommands::EndFloating() {
    return m_form.DocHost().active.EndFloating();
}

TDocHost CMainCommands::Host() {
    return m_form.DocHost();
}

// A command run before the start has finished (from a shortcut, say) makes the tool windows first.
TPanels& CMainCommands::Panels() {
    m_form.RestOfStart().Finish();
    return m_form.Panels();
}

CToolPanelSet* CMainCommands::ToolWindows() {
    // Finish has to come before the lookup, or the set could be asked for too early. Commands that
    // just want a panel's mark come through here too, so they also complete the start.
    m_form.RestOfStart().Finish();
    return m_form.ToolWindows();
}

CMainDialogs& CMainCommands::Dialogs() {
    return m_form.Dialogs();
}

void CMainCommands::CreateDocument(const TNewDocument& page) {
    m_form.Workspace().CreateDocument(page);
}

// The engine's ownership moves on to the workspace; the caller gets back a plain pointer to the
// document and does not own it.
CDocument* CMainCommands::CreateNewChild(std::unique_ptr<CMangaEngine> page) {
    return m_form.Workspace().CreateNewChild(std::move(page));
}

COpenRoad& CMainCommands::OpenRoad() {
    return m_form.OpenRoad();
}

void CMainCommands::CloseActiveDocument() {
    // close() sends a close event, which may be refused, so the document can still be open after
    // this returns. Without a current window nothing happens.
    if (QMdiSubWindow* sub = m_form.Workspace().Area()->currentSubWindow()) sub->close();
}

// Closing the main window also goes through its close event, so quitting can be refused there.
void CMainCommands::Quit() {
    m_form.close();
}

// The tablet and the message log belong to the main window's hook; these three calls keep no state
// of their own.
bool CMainCommands::ResetTablet() {
    return m_form.Hook().ResetTablet();
}

bool CMainCommands::MessageLog() const {
    return m_form.Hook().MessageLog();
}

void CMainCommands::SetMessageLog(bool on) {
    m_form.Hook().SetMessageLog(on);
}

} // namespace kiln
