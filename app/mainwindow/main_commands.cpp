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
#include "app/filterdialogs/filter_lens_dialog.h"
#include "app/filterdialogs/filter_level_dialog.h"
#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "app/filterdialogs/filter_motion_dialog.h"
#include "app/filterdialogs/filter_noise_dialog.h"
#include "app/filterdialogs/filter_poster_dialog.h"
#include "app/filterdialogs/filter_radial_dialog.h"
#include "app/filterdialogs/filter_tonecurve_dialog.h"
#include "app/filterdialogs/filter_unsharp_dialog.h"
#include "app/filterdialogs/filter_wagara_dialog.h"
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

CMainCommands::CMainCommands(TMainForm& form) : m_form(form) {
    m_file.Register(m_registry);
    m_env.Register(m_registry);
    m_env.SetDialog([this]() -> CEnvDialog& { return Dialogs().FormEnv(); }, &m_form.LockOptions());
    m_project.Register(m_registry);
    m_export.Register(m_registry);
    m_print.Register(m_registry);
    m_tablet.Register(m_registry);
    m_edit.Register(m_registry);
    m_imageSize.Register(m_registry);
    m_imageSize.SetDialogs(&Dialogs().ImageSizeDialogs());
    m_cropMerge.Register(m_registry);
    m_rotate.Register(m_registry);
    m_rotate.SetDialog(&Dialogs().RotateDialog());
    m_select.Register(m_registry);
    m_select.SetAmountDialog(&Dialogs().SelectAmountDialog());
    m_select.SetBorderDialog(&Dialogs().SelectBorderDialog());
    m_selectDisplay.Register(m_registry);
    m_selectDisplay.SetColorDialog(&Dialogs().SelectColorDialog());
    m_transform.Register(m_registry);
    m_filter.Register(m_registry);
    // The filters built so far, by code; the Filter menu's other rows stay disabled until theirs come.
    m_filter.SetMonoFilters(FilterMonoY, FilterMonoRGB);
    m_filter.SetExecute(1, [this] { FilterLevelExecute(Host()); });
    m_filter.SetExecute(2, [this] { FilterTonecurveExecute(Host()); });
    m_filter.SetExecute(3, [this] { FilterChannelExecute(Host()); });
    m_filter.SetExecute(4, [this] { FilterARGBExecute(Host()); });
    m_filter.SetExecute(5, [this] { FilterHSVExecute(Host()); });
    m_filter.SetExecute(6, [this] { FilterBalanceExecute(Host()); });
    m_filter.SetExecute(7, [this] { FilterChromaticAbeExecute(Host()); });
    m_filter.SetExecute(10, [this] { FilterPosterExecute(Host()); });
    m_filter.SetExecute(11, [this] { FilterGaussExecute(Host()); });
    m_filter.SetExecute(12, [this] { FilterMotionExecute(Host()); });
    m_filter.SetExecute(13, [this] { FilterRadialExecute(Host()); });
    m_filter.SetExecute(14, [this] { FilterLensExecute(Host()); });
    m_filter.SetExecute(15, [this] { FilterMosaicExecute(Host()); });
    m_filter.SetExecute(16, [this] { FilterNoiseExecute(Host()); });
    m_filter.SetExecute(17, [this] { FilterConcentExecute(Host()); });
    m_filter.SetExecute(18, [this] { FilterRyusenExecute(Host()); });
    m_filter.SetExecute(19, [this] { FilterUniExecute(Host()); });
    m_filter.SetExecute(20, [this] { FilterCloudExecute(Host(), CloudKindCloud); });
    m_filter.SetExecute(21, [this] { FilterCloudExecute(Host(), CloudKindSand); });
    m_filter.SetExecute(22, [this] { FilterWagaraExecute(Host()); });
    m_filter.SetExecute(23, [this] { FilterUnsharpMaskExecute(Host()); });
    m_view.Register(m_registry);
    m_view.SetBackgroundColorDialog(&Dialogs().BackgroundColorDialog(*this));
    m_viewSwitch.Register(m_registry);
    m_grid.Register(m_registry);
    m_grid.SetDialog(&Dialogs().GridDialog());
    m_snap.Register(m_registry);
    m_color.Register(m_registry);
    m_tool.Register(m_registry);
    m_brush.Register(m_registry);
    m_layer.Register(m_registry);
    m_window.Register(m_registry);
    m_help.Register(m_registry);
    m_help.SetAboutBox([this] { Dialogs().AboutBox().exec(); });
    m_developer.Register(m_registry);
    m_devTools.Register(m_registry);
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
    if (!sub || sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return std::nullopt;
    const QRect bounds = sub->geometry();
    return TWindowPlace{bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

void CMainCommands::AfterSelectMenu() {
    m_form.AfterSelectMenu();
}

bool CMainCommands::EndFloating() {
    return m_form.EndFloating();
}

CDocHost& CMainCommands::Host() {
    return m_form;
}

TPanels& CMainCommands::Panels() {
    return m_form.Panels();
}

CToolPanelSet* CMainCommands::ToolWindows() {
    return m_form.ToolWindows();
}

CMainDialogs& CMainCommands::Dialogs() {
    return m_form.Dialogs();
}

void CMainCommands::CreateDocument(const TNewDocument& page) {
    m_form.Workspace().CreateDocument(page);
}

CDocument* CMainCommands::CreateNewChild(std::unique_ptr<CMangaEngine> page) {
    return m_form.Workspace().CreateNewChild(std::move(page));
}

COpenRoad& CMainCommands::OpenRoad() {
    return m_form.OpenRoad();
}

void CMainCommands::CloseActiveDocument() {
    if (QMdiSubWindow* sub = m_form.Workspace().Area()->currentSubWindow()) sub->close();
}

void CMainCommands::Quit() {
    m_form.close();
}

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
