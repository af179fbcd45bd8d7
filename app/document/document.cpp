/*
 * Binds one page, its canvas view, undo history and input dispatcher into a document and answers
 * the shell's questions from their live state. Input goes to the dispatcher, page changes go
 * through the controller, and whatever needs a widget goes to the window set by ShowIn, which must
 * therefore come first. A page enters blank, from a reader or from recovery, and each of these
 * roads ends by giving it the display profile.
 */
#include "app/document/document.h"

#include "app/document/doc_paths.h"
#include "app/document/doc_placement.h"
#include "app/document/document_window.h"
#include "core/base/display_profile.h"
#include "core/commands/page_commands.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"

#include <fstream>
#include <vector>

namespace kiln {

namespace {

// A display profile larger than this is no profile.
constexpr std::streamoff kMaxProfileBytes = 64 << 20;

// Opened at the end so that tellg gives the size. A missing, empty, oversized or partly read file
// yields an empty vector; a failed tellg answers -1 and is caught by the same test as an empty
// file.
std::vector<char> ReadProfile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {};
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > kMaxProfileBytes) return {};
    std::vector<char> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(bytes.data(), size)) return {};
    return bytes;
}

} // namespace

// The member order in the class matters: NewCanvasView writes m_view while m_child is being
// initialised, so m_view must be declared before it, or its null initialiser would wipe the
// pointer. m_dispatcher is bound from m_child and so has to follow it.
CDocument::CDocument(const TDocHost& host, const TDrawingState& drawing)
    : m_host(host), m_drawing(drawing), m_child(NewCanvasView(&m_view)), m_save(*this, host) {}

CDocument::~CDocument() = default;

std::unique_ptr<CMangaViewBase> CDocument::NewCanvasView(CMangaView** made) {
    auto view = std::make_unique<CMangaView>();
    *made = view.get();
    // Ownership leaves with the return value; the pointer stored through made only observes the
    // view and is valid as long as its owner keeps it.
    return view;
}

CMangaView& CDocument::View() const {
    return *m_view;
}

bool CDocument::InitializePage(const TNewDocument& page) {
    if (!InitializeNewPage(m_child, page)) return false;
    UpdateDisplayProfile();
    return true;
}

void CDocument::AdoptPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path) {
    if (!page) return;
    // The title has to be set before the move below empties the pointer. With an empty path the
    // page keeps the title it came with.
    if (!path.empty()) page->title = path;
    m_child.SetCore(std::move(page));
    UpdateDisplayProfile();
}

void CDocument::TakeRecoveredPage(std::unique_ptr<CMangaEngine> page, const std::string& id,
                                  const std::wstring& path) {
    AdoptPage(std::move(page), path);
    m_autoSaveId = id;
    m_needsSave = true;
}

// The profile is kept in the page's own cmsPart, so a replaced page needs this call again. Without
// a remembered path the page's profile stays as it is.
void CDocument::UpdateDisplayProfile() {
    const std::filesystem::path path = NDisplayProfilePath();
    if (path.empty()) return;
    const std::vector<char> bytes = ReadProfile(path);
    Page().cmsPart->OpenProfileDisp(bytes.data(), bytes.size());
}

bool CDocument::ButtonPressed() const {
    return Mouse().pressed;
}

const CMangaEventMouse& CDocument::Mouse() const {
    return m_dispatcher.Mouse();
}

const CMangaSystem* CDocument::Settings() const {
    return m_dispatcher.System();
}

bool CDocument::NoKeyHeld() const {
    return m_dispatcher.NoKeydown();
}

bool CDocument::KeyModeIdle() const {
    return m_dispatcher.KeyMode() == KeyModeNone;
}

int CDocument::KeyDown(uint16_t key) {
    return m_dispatcher.OnKeyDown(ViewWindow(), key);
}

int CDocument::KeyUp(uint16_t key) {
    return m_dispatcher.OnKeyUp(ViewWindow(), key);
}

void CDocument::ShowToolCursor() {
    Window().UpdateCursor(m_dispatcher.Cursor());
}

void CDocument::ResetInputStates() {
    m_dispatcher.InitStates(true);
}

void CDocument::SetTablet(CTablet* tablet) {
    m_dispatcher.SetTablet(tablet);
}

bool CDocument::MovePending() const {
    const CMangaEventMouse& mouse = Mouse();
    // One pending flag is enough, and they can outlast the press: ButtonPressed may already be
    // false while a move still waits.
    return mouse.layerMovePending || mouse.partMovePending || mouse.layerRotatePending;
}

bool CDocument::TransformMode() const {
    return View().TransformMode();
}

bool CDocument::FilterPreview() const {
    return View().Filter().Shown();
}

bool CDocument::Busy() const {
    return Window().InProgress() || FilterPreview();
}

bool CDocument::StrokeRunning() const {
    return m_dispatcher.Brush().drawing;
}

// Unlike Busy, this reads the page's own busy flag and the brush stroke, and leaves the window's
// progress display out.
TDocBusyState CDocument::BusyState() const {
    TDocBusyState state;
    state.pageBusy = Page().busy;
    state.filterPreview = FilterPreview();
    state.strokeInProgress = StrokeRunning();
    return state;
}

bool CDocument::TransformEnabled() const {
    return View().Floating().TransformEnabled();
}

TDocMenuFacts CDocument::MenuFacts() const {
    const CMangaView& view = View();
    TDocMenuFacts facts;
    // The document's own test, stricter than the controller's: a stored step does not count while
    // a polygon is pending or a button is held.
    facts.canUndo = CanUndo();
    facts.canRedo = CanRedo();
    facts.meshTransform = view.Floating().TypeMesh();
    facts.canDraftDelete = Run(CanDraftDelete);
    facts.mirror = view.UseMirror();
    facts.rotatedOrMirrored = view.UseRM();
    facts.updateViewFast = view.UpdateViewFastEnabled();
    return facts;
}

void CDocument::EndAnchorOperation() {
    m_dispatcher.Anchor().EndOperation();
}

// Polygon points and a held button belong to a gesture still in progress, which a step through the
// history would cut into.
bool CDocument::CanUndo() const {
    return m_child.CanUndo() && m_dispatcher.Polygon().empty() && !ButtonPressed();
}

bool CDocument::CanRedo() const {
    return m_child.CanRedo() && m_dispatcher.Polygon().empty() && !ButtonPressed();
}

bool CDocument::InHandMode() const {
    const int mode = m_dispatcher.KeyMode();
    return mode == KeyModeHandMove || mode == KeyModeHandRot;
}

std::wstring CDocument::Title() const {
    return Page().title;
}

// The numbered name is for display only: Title and the page keep the plain placeholder, which is
// what this comparison relies on.
std::wstring CDocument::ShownTitle() {
    const std::wstring& title = Page().title;
    return title == kUntitled ? m_untitled.Name() : title;
}

void CDocument::NewAutoSaveId(int64_t nowSeconds) {
    m_autoSaveId = MakeAutoSaveId(nowSeconds, m_host.autoSaves);
}

} // namespace kiln
