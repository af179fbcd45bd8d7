// CMainDocServices: what the document windows, tool windows and dialogs ask of the main window,
// answered from its parts.
#include "app/mainwindow/main_doc_services.h"

#include "app/dialogs/save_option_forms.h"
#include "app/document/transform_question.h"
#include "app/document/update_bits.h"
#include "app/docwindow/mdi_child.h"
#include "app/layerpanels/form_layer.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/main_form.h"
#include "app/projects/form_panel_division.h"
#include "app/toolpanels/tool_panel_set.h"
#include "app/widgets/status_panels.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_update.h"
#include "platform/qt_tablet.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace kiln {

namespace {

// Long enough to read a short sentence.
constexpr int kNoticeMs = 4000;
// Below the main window's menu bar, as far as a default place may go up.
constexpr int kBelowMenuBar = 8;

} // namespace

// One object fills the first six places, each taking it as a different interface. The values are
// matched by position, so their order must follow the fields of TDocHost.
TDocHost CMainDocServices::DocHost() {
    return {*this, *this, *this, *this, *this, *this, m_form.m_input};
}

void CMainDocServices::SetInfoStatus(const std::wstring& text) {
    m_form.m_statusBar->SetPanelText(0, QString::fromStdWString(text));
}

void CMainDocServices::SetHintStatus(const std::wstring& text) {
    m_form.m_statusBar->SetPanelText(1, QString::fromStdWString(text));
}

// A temporary status bar message: it goes away by itself after kNoticeMs, 4 seconds, and a newer
// notice replaces it at once.
void CMainDocServices::ShowNotice(const std::wstring& text) {
    m_form.m_statusBar->showMessage(QString::fromStdWString(text), kNoticeMs);
}

void CMainDocServices::FormUpdate(int bits) {
    m_form.FormUpdate(bits);
}

CDebugLog& CMainDocServices::DebugLog() {
    return m_form.m_debugLog;
}

// Null when no document is active, so the methods below test the result before using it.
CDocument* CMainDocServices::AC() const {
    return m_form.AC();
}

void CMainDocServices::EndFloatingLayerMove() {
    CDocument* document = AC();
    if (!document) return;
    // LayerMoveDone returns the update bits for what it changed. The undo list and tool state bits
    // are added to them, so those two are refreshed even if it returns 0.
    FormUpdate(document->LayerMoveDone() | muUndoList | muToolEnable);
}

void CMainDocServices::CancelFloatingLayerMove() {
    CDocument* document = AC();
    if (!document) return;
    FormUpdate(document->LayerMoveCancel() | muUndoList | muToolEnable);
}

// Ends the unfinished work of the active document in a fixed order: anchor operation, pending
// figure, layer move, then the transform. Only the last step can give false, and the caller should
// then not go on; the earlier steps are already done by then and are not taken back. With no
// document there is nothing to end, so the answer is true.
bool CMainDocServices::EndFloating() {
    CDocument* document = AC();
    if (!document) return true;
    document->EndAnchorOperation();
    document->EndPendingFigure();
    EndFloatingLayerMove();
    return EndTransformAsking(*document);
}

void CMainDocServices::RefreshAll() {
    CDocument* document = AC();
    if (!document) return;
    document->DoResize(false);
    // The panel pointers can be null, so each is tested before it is laid out again.
    const TPanels& panels = m_form.m_panels;
    if (panels.FormNavi) panels.FormNavi->FormResize();
    if (panels.FormLayer) panels.FormLayer->FormResize();
    if (panels.FormObject) panels.FormObject->FormResize();
    FormUpdate(muUndoList);
}

CMainConfig& CMainDocServices::Config() {
    return m_form.m_config;
}

TPanels& CMainDocServices::Panels() {
    return m_form.m_panels;
}

// Gives two sizes: the main window with its frame, and the inside of the MDI area where document
// windows lie. The toolbar's width counts as 0 while there is no toolbar.
TDocPlacementArea CMainDocServices::PlacementArea() const {
    const QRect frame = m_form.frameGeometry();
    const QSize inside = m_form.m_mdi->viewport()->size();
    const TPanels& panels = m_form.m_panels;
    return {frame.width(), frame.height(), panels.FormToolbar ? panels.FormToolbar->FormWidth() : 0,
            inside.width(), inside.height()};
}

int CMainDocServices::DocumentWindowCount() const {
    return m_form.m_workspace.Count();
}

CTablet* CMainDocServices::Tablet() {
    return m_form.m_tablet.get();
}

void CMainDocServices::UpdateIriNuki() {
    m_form.m_drawing.control.UpdateIriNuki(m_form.m_drawing.tool);
}

void CMainDocServices::LockRelease(const std::wstring& path) {
    m_form.m_lock.LockRelease(m_form.m_folders.settings, path);
}

void CMainDocServices::LockAdd(const std::wstring& path) {
    m_form.m_lock.LockAdd(m_form.m_folders.settings, path);
}

void CMainDocServices::AddRecent(const std::wstring& path) {
    m_form.m_openRoad.AddRecent(path);
}

bool CMainDocServices::ProjectPageIncluded(const std::wstring& path) const {
    return m_form.m_dialogs->ProjectPageIncluded(path);
}

void CMainDocServices::UpdateProjectThumb(const std::wstring& path) {
    m_form.m_dialogs->UpdateProjectThumb(path);
}

const std::filesystem::path& CMainDocServices::SettingsFolder() const {
    return m_form.m_folders.settings;
}

bool CMainDocServices::SaveWQMFast() const {
    return m_form.m_commands->Help().SaveWQMFast();
}

std::filesystem::path CMainDocServices::AutoSaveFolder() const {
    return m_form.m_folders.autoSave;
}

// Looks through every open document window, so a document that is already in the workspace and
// asks about its own id gets true.
bool CMainDocServices::AutoSaveIdInUse(const std::string& id) const {
    for (const CDocument* document : m_form.m_workspace.DocWindows())
        if (document->AutoSaveId() == id) return true;
    return false;
}

void CMainDocServices::AutoSaveClean(const std::string& id, bool removeFolder) {
    m_form.m_autoSave.AutoSaveClean(id, removeFolder);
}

CSaveOptionDialogs& CMainDocServices::SaveOptionDialogs() {
    return m_form.m_dialogs->SaveOptions();
}

// Creates the dialog on the first call, so the pointer returned is never null, unlike
// LayerFileImport's, which is null while the layer tool window is not there.
CPanelDivisionDialog* CMainDocServices::PanelDivisionDialog() {
    return &m_form.m_dialogs->FormKomaDiv();
}

CLayerFileImport* CMainDocServices::LayerFileImport() {
    return m_form.m_tools.layer.get();
}

// The frame is the one a window manager put around the shown main window (zero before it shows, and
// without a window manager). The tool windows, made after it shows, are laid out as if theirs were the
// same: openbox gives both one frame, and a thinner one around tool windows only leaves gaps.
TLayoutFrame CMainDocServices::LayoutFrame() const {
    const QRect frame = m_form.frameGeometry();
    // geometry() leaves out the window frame and frameGeometry() includes it, so their differences
    // are the border widths. QRect's right() is left + width - 1 on both sides, so the 1 cancels
    // out: a frame at x 100, 808 wide, ends at 907, and a client at 104, 800 wide, ends at 903,
    // giving 4 on each side.
    const QRect client = m_form.geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The third value is a screen y, not a height: with the client top at 80 and a menu bar 24
    // high it is 80 + 24 + 8 = 112. The fourth spans the whole virtual desktop, so two 1080 high
    // screens stacked give 2160; with no screen it falls back to the frame's height.
    return {{frame.x(), frame.y(), frame.width(), frame.height()},
            m_form.statusBar() ? m_form.statusBar()->height() : 0,
            client.top() + m_form.menuBar()->height() + kBelowMenuBar,
            screen ? screen->virtualGeometry().height() : frame.height(),
            {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
             frame.bottom() - client.bottom()}};
}

QWidget* CMainDocServices::MainWidget() {
    return &m_form;
}

QWidget* CMainDocServices::ActiveDocumentWidget() const {
    return m_form.m_workspace.ActiveChild();
}

// Goes through the same registry as the menus, so a tool window needs only the command's id and
// not the class behind it.
bool CMainDocServices::RunCommand(std::string_view id) {
    return m_form.m_commands->Registry().Run(id);
}

} // namespace kiln
