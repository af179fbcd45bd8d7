/*
 * Runs a tool window that shows either a brush list or a pattern list, both moved by one shared
 * scroll bar. FormCreate has to come first: it loads the brushes, hands them to the list view and
 * builds the pattern side. A mouse event goes to the view of the current mode, and when the list
 * view answers that another brush was chosen, ActiveBrushChanged and SetCurrentBrush point the
 * shared drawing state at that entry of m_brushes. Drawing takes two steps: UpdateView has the
 * view render its own surface, and paintEvent later copies that surface to the widget. Mouse code
 * works in client coordinates, which start below the menu bar.
 */
#include "app/toolpanels/form_brush.h"

#include "app/document/document.h"
#include "app/toolpanels/brush_control_rules.h"
#include "app/toolpanels/brush_file_dialogs.h"
#include "app/toolpanels/brush_panel_rules.h"
#include "app/toolpanels/builtin_brushes.h"
#include "app/toolpanels/form_brush_control.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/form_texture_property.h"
#include "app/toolpanels/init_brush.h"
#include "app/toolpanels/panel_mouse_button.h"
#include "app/toolpanels/panel_pixels.h"
#include "app/toolpanels/pattern_dialogs.h"
#include "core/base/config_file.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"
#include "core/brush/brush_list_file.h"
#include "core/brush/brush_script.h"
#include "core/brush/stroke_material_multi.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/pattern_library.h"
#include "core/text/language_index.h"
#include "platform/image_view.h"
#include "platform/qt_paths.h"
#include "platform/scroll_bar_adapter.h"

#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cwctype>
#include <system_error>

namespace {

// The preview box covers client rows 2 to 65, so it fits inside the 70 rows of kBrushHeaderHeight
// with 4 rows left below it.
constexpr int kPreviewX = 2;
constexpr int kPreviewY = 2;
constexpr int kPreviewHeight = 64;
// The preview box keeps this much of the client width free.
constexpr int kPreviewMargin = 5;
constexpr int kGearGrey = 128;
constexpr int kAutoScrollMs = 50;

// The language script brushes name their parameters in.
const char* ScriptLanguage() {
    switch (kiln::SLocale()) {
    case kiln::kLanguageEnglish:
        return "en";
    case kiln::kLanguageChinese:
        return "zh";
    // Any locale other than English or Chinese falls back to Japanese names.
    default:
        return "ja";
    }
}

} // namespace

TFormBrush::TFormBrush(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
                       const kiln::TDrawingState& drawing)
    : TToolWindow(host, "BrushWindow", true), m_drawing(drawing),
      m_listView(std::make_unique<kiln::CMangaBrushListView>()),
      m_tips(std::make_unique<kiln::CStrokeMaterialMulti>()),
      m_textureView(std::make_unique<kiln::CMangaTextureView>()),
      m_currentPattern(std::make_unique<kiln::CCurrentPattern>()) {
    setMouseTracking(true);
    setAcceptDrops(true);
    ForwardWheel(true);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBarY"));
    m_scrollBar->setEnabled(false);
    m_scrollAdapter = std::make_unique<kiln::CScrollBarAdapter>(m_scrollBar);
    // valueChanged fires for moves made by code as well as by the artist, so a setValue redraws by
    // itself; ChangeMode sets m_updating to hold that redraw back.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] {
        UpdateView();
        UpdatePatternListState();
    });
    m_patternHeader = new QWidget(this);
    m_patternHeader->setObjectName(QStringLiteral("PanelPattern"));
    m_patternGroups = new QComboBox(m_patternHeader);
    m_patternGroups->setObjectName(QStringLiteral("ComboBoxPattern"));
    m_patternGroups->setGeometry(2, 2, 170, 20);
    connect(m_patternGroups, &QComboBox::activated, this, &TFormBrush::ComboBoxPatternSelect);
    m_patternHeader->hide();
    m_autoScroll = new QTimer(this);
    m_autoScroll->setInterval(kAutoScrollMs);
    // The timer reads the pointer's position itself, because a pointer held still outside the list
    // sends no move events while the list has to keep scrolling.
    connect(m_autoScroll, &QTimer::timeout, this,
            [this] { AutoScroll(ClientPos(mapFromGlobal(QCursor::pos().toPointF())).y()); });
    m_gear = pictures.Picture("ImageGear12");
    kiln::MakeAlphaImage(m_gear);
    kiln::SetRGB(m_gear, kGearGrey, kGearGrey, kGearGrey);
    BuildMenu();
    resize(175, 440);
    UpdateCaption();
}

// The drawing state must not keep pointing into the list that goes.
TFormBrush::~TFormBrush() {
    // m_drawing is a const copy, but its control is a reference, so the changes made here reach
    // the control shared with the rest of the program.
    kiln::CMangaControl& control = m_drawing.control;
    const auto inList = [this](const kiln::CBrushInfo* brush) {
        return !m_brushes.empty() && brush >= m_brushes.data() && brush < m_brushes.data() + m_brushes.size();
    };
    // The order matters: brushNormal is moved off the list first, so the stroke below is not
    // handed a pointer into the vector that is about to be destroyed.
    if (inList(control.brushNormal)) control.SetBrushNormal(&control.brush);
    if (inList(control.stroke.Info())) control.stroke.SetInfo(control.brushNormal);
}

std::filesystem::path TFormBrush::BrushFile() const {
    return m_host.DocHost().files.SettingsFolder() / "brush.xml";
}

std::filesystem::path TFormBrush::BrushScriptFolder() const {
    // Appending an empty part ends the path with a separator, so it reads as a folder.
    return m_host.DocHost().files.SettingsFolder() / "brush_script" / "";
}

std::filesystem::path TFormBrush::BitmapBrushFolder() const {
    return m_host.DocHost().files.SettingsFolder() / "brush_bitmap" / "";
}

kiln::TPanelRect TFormBrush::TallestBrushControl() const {
    return {0, 0, TFormBrushControl::kClientWidth,
            kiln::TallestBrushControl(m_brushes, TFormBrushControl::kStatusBarHeight)};
}

kiln::TPanelRect TFormBrush::LayoutRect() const {
    kiln::TLayoutSizes sizes;
    sizes.brushControl = TallestBrushControl();
    return kiln::DefaultLayout(m_host.LayoutFrame(), sizes).brush;
}

void TFormBrush::FormCreate() {
    m_mode = kiln::kBrushModeBrushes;
    m_savedBrushScroll = 0;
    const std::filesystem::path sizes = m_host.DocHost().files.SettingsFolder() / "brush_size.xml";
    // The default sizes go in before the file is read, so the list is already filled when
    // OpenBrushSize gets it.
    InitSizeList();
    kiln::OpenBrushSize(sizes, m_sizes);
    // The list view receives the address of m_brushes, so later changes to the list must be made
    // in this same vector.
    m_listView->Initialize(m_scrollAdapter.get(), kBrushHeaderHeight, &m_brushes);
    m_listView->SetIconGear(&m_gear);
    // The brushes first: the default place keeps room for the brush size window of the tallest.
    std::error_code error;
    const std::filesystem::path scripts = BrushScriptFolder();
    // These overloads report failure through the error code instead of throwing; the code is not
    // looked at, so start-up goes on even when a folder cannot be made.
    std::filesystem::create_directories(scripts, error);
    std::filesystem::create_directories(BitmapBrushFolder(), error);
    kiln::CBrushScript::SetRoot(kiln::PathText(scripts));
    kiln::CBrushScript::SetLang(ScriptLanguage());
    int active = 0;
    const std::filesystem::path path = BrushFile();
    if (!kiln::OpenBrush(path, m_brushes, m_listView->groups, &active)) {
        // Only a file that is there but did not load sets the flag; with no file at all it stays
        // false and SaveBrushFile has nothing to put aside.
        m_brushFileUnreadable = std::filesystem::exists(path, error);
        // First start, every brush deleted, or a file we cannot use: the built-in set, its
        // scripts written afresh, with its first brush chosen.
        kiln::InitBrush(m_brushes, scripts);
        active = 0;
    }
    // Clamped after the list has its final content, since a stored index may lie outside the
    // brushes that were actually read.
    m_listView->SetActiveIndex(kiln::ClampActiveBrush(active, int(m_brushes.size())));
    if (RestoreWindow()) {
        kiln::CConfigFile& file = Config();
        kiln::ConfigGetNum(file, Folder(), "PatternViewMode", m_patternViewMode);
        bool preview = true;
        // The preview setting goes through ApplyBrushPreview instead of straight into the member,
        // because the list view keeps its own top and flag that must change with it.
        if (kiln::ConfigGetBool(file, Folder(), "BrushPreview", preview)) ApplyBrushPreview(preview);
        kiln::ConfigGetBool(file, Folder(), "PatternPreview", m_patternPreview);
    }
    CreatePatternSide();
    FormResize();
}

// Keeps three values in step: the panel's flag, the list's top and the list view's flag. Switched
// off, both the list's top and HeaderHeight are 0; switched on, both are 70. If they differed,
// rows would be painted in one place and hit-tested in another.
void TFormBrush::ApplyBrushPreview(bool on) {
    m_brushPreview = on;
    m_listView->top = on ? kBrushHeaderHeight : 0;
    m_listView->previewOn = on;
    FormResize();
}

QScrollBar* TFormBrush::ListAt(const QPoint& at) const {
    // With the brush preview shown, client y 69 still belongs to the header and gives null, while
    // y 70 gives the scroll bar.
    return ClientPos(at).y() >= HeaderHeight() ? m_scrollBar : nullptr;
}

int TFormBrush::HeaderHeight() const {
    // Pattern mode keeps at least the 24 rows of its group box, whereas the brush list may start
    // at 0.
    if (m_mode == kiln::kBrushModePatterns)
        return m_patternPreview ? kPatternHeaderHeight : kPatternHeaderSmall;
    return m_brushPreview ? kBrushHeaderHeight : 0;
}

void TFormBrush::ChangeMode() {
    const int mode = kiln::BrushPanelMode(m_drawing.tool, m_drawing.system.selectPenActive);
    // A negative mode means the current tool has no side of its own here, so the panel stays as it
    // is.
    if (mode >= 0) ChangeMode(mode);
}

void TFormBrush::ChangeMode(int mode) {
    if (mode != m_mode) {
        // The setValue below emits valueChanged at once. The flag makes UpdateView return during
        // that call, so nothing is rendered while the mode is half changed; FormResize at the end
        // lays out and draws the new mode.
        m_updating = true;
        if (mode == kiln::kBrushModePatterns) {
            // Both lists use the one scroll bar, so the brush position is stored before the
            // patterns take it over and is put back on the return.
            m_savedBrushScroll = m_scrollBar->value();
            m_patternHeader->show();
        } else {
            m_patternHeader->hide();
        }
        m_mode = mode;
        // The pattern list is not shown yet: its scroll bar stays off.
        if (mode == kiln::kBrushModeBrushes) m_scrollBar->setValue(m_savedBrushScroll);
        m_updating = false;
        ShowModeMenus();
        UpdateCaption();
    }
    FormResize();
}

void TFormBrush::FormResize() {
    // The lower bound of 1 keeps the view sizes positive in a very small window. At the starting
    // width of 175 the list is 158 wide and the brush preview 170.
    const int listWidth = std::max(1, width() - kScrollBarWidth);
    MainMenuBrush->setGeometry(0, 0, width(), MainMenuBrush->sizeHint().height());
    m_scrollBar->setGeometry(width() - kScrollBarWidth, ClientTop(), kScrollBarWidth, ClientHeight());
    m_patternHeader->setGeometry(0, ClientTop(), listWidth, kPatternHeaderSmall);
    if (m_mode == kiln::kBrushModeBrushes) {
        const int listHeight = std::max(1, ClientHeight() - HeaderHeight());
        m_listView->OnResize(listWidth, listHeight, std::max(1, width() - kPreviewMargin), kPreviewHeight);
        if (m_brushPreview) m_listView->UpdateBrushPreview();
        UpdateView();
        m_listView->UpdateScrollbar();
    } else {
        const int listHeight = std::max(1, ClientHeight() - HeaderHeight());
        m_textureView->OnResize(listWidth, listHeight, std::max(1, listWidth - 4), kPatternPreviewHeight);
        UpdateView();
        m_textureView->UpdateScrollbar();
    }
}

void TFormBrush::UpdateView() {
    // Skipped during a mode change, when the scroll bar, the header and m_mode may not agree yet.
    if (m_updating) return;
    if (m_mode == kiln::kBrushModeBrushes)
        m_listView->UpdateView(this, kiln::BrushListFaded(m_drawing.tool));
    else
        m_textureView->UpdateView(this);
    // Only schedules a paint, so several calls within one event end in a single repaint.
    update();
    UpdateControl();
}

void TFormBrush::UpdateControl() {
    if (m_mode == kiln::kBrushModeBrushes && m_brushes.empty()) return;
    // In brush mode the caption is reset only while no row is hovered; a hovered row leaves the
    // title as it is.
    if (m_mode == kiln::kBrushModePatterns || m_listView->HoverIndex() < 0) UpdateCaption();
}

void TFormBrush::UpdateCaption() {
    setWindowTitle(NStr(m_mode == kiln::kBrushModeBrushes ? 17 : 18));
}

// The bitmap and the area are ignored, because paintEvent takes the pixels from the views'
// surfaces and repaints from those.
void TFormBrush::Present(const kiln::TWindowPixels&, const kiln::NRECT&) {
    update();
}

void TFormBrush::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor panel = QColor::fromRgb(m_drawing.system.FormColor().Word());
    painter.fillRect(rect(), panel);
    // The background is filled before the shift so that it also covers the menu bar strip;
    // everything after it is placed in client coordinates.
    painter.translate(0, ClientTop());
    if (m_mode != kiln::kBrushModeBrushes) {
        painter.drawImage(0, HeaderHeight(), kiln::OpaqueImage(m_textureView->Surface()));
        if (m_patternPreview)
            painter.drawImage(PatternPreviewRect().topLeft(), kiln::OpaqueImage(m_textureView->Preview()));
        return;
    }
    painter.drawImage(0, m_listView->top, kiln::OpaqueImage(m_listView->Surface()));
    if (m_brushPreview) painter.drawImage(kPreviewX, kPreviewY, kiln::OpaqueImage(m_listView->Preview()));
}

QRect TFormBrush::PreviewRect() const {
    // The empty rectangle contains no point, so the mouse handlers can test a position against it
    // without checking whether the preview is shown.
    if (m_mode != kiln::kBrushModeBrushes || !m_brushPreview) return {};
    const kiln::CImage32& preview = m_listView->Preview();
    return {kPreviewX, kPreviewY, preview.width, preview.height};
}

void TFormBrush::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    FormResize();
}

// The result points into m_brushes and goes stale once the vector grows, shrinks or is replaced,
// so fetch it again after such a change instead of keeping it.
kiln::CBrushInfo* TFormBrush::CurrentBrush() {
    const int active = m_listView->ActiveIndex();
    return active >= 0 && active < int(m_brushes.size()) ? &m_brushes[size_t(active)] : nullptr;
}

void TFormBrush::SetCurrentBrush() {
    kiln::CMangaControl& control = m_drawing.control;
    kiln::CBrushInfo* brush = CurrentBrush();
    control.SetBrushNormal(brush ? brush : &control.brush);
    // A picture brush draws with the tips of its picture, named by file name alone.
    // The tips stay loaded while brushes of the same file follow one another (size keys, the
    // property dialog), so a layered document is not read again at every step.
    if (brush && brush->UseBitmapFile()) {
        // Any folder in the stored name is dropped: "a/b/tip.png" is looked up as "tip.png" in the
        // bitmap brush folder.
        const std::filesystem::path tip = BitmapBrushFolder() / kiln::WidePath(brush->tipFile).filename();
        // The type is compared as well as the path, because the same picture is loaded for a given
        // brush type.
        if (tip != m_tipPath || brush->type != m_tipType) LoadBitmapBrush(tip, brush->type);
        // The entry borrows the panel's single tip holder. All picture brushes share it, so
        // loading another tip replaces what they all point at.
        brush->tips = m_tips.get();
    }
    // A script may have changed since the list was read: its parameters are named again, their
    // values kept.
    if (brush && brush->type == kiln::BrushProgram) kiln::CBrushScript::SetParam(brush, false);
    // By this point the entry has its tips and its script parameters, so the control and the
    // panels refreshed below see a complete brush.
    kiln::InitBrush(control, m_drawing.tool);
    kiln::TPanels& panels = m_host.Panels();
    // The other panels and the active document may be absent, so each one is tested before use.
    if (panels.FormBrushControl) {
        panels.FormBrushControl->InitBrush();
        panels.FormBrushControl->UpdateView();
        panels.FormBrushControl->UpdateCaption(0);
    }
    m_drawing.align.InitMark();
    if (kiln::CDocument* child = m_host.DocHost().active.AC()) child->UpdateView();
    if (panels.FormControl) panels.FormControl->EnableDisable();
}

void TFormBrush::ActiveBrushChanged() {
    // Choosing a picture brush may decode a whole file, hence the wait cursor; the cursor in force
    // before is put back at the end.
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    SetCurrentBrush();
    UpdateView();
    UpdateControl();
    kiln::EndWaitCursor(previous);
}

void TFormBrush::mousePressEvent(QMouseEvent* event) {
    const QPoint at = ClientPos(event->position());
    // The preview strip is a box of its own: a press there edits the chosen brush.
    if (m_mode == kiln::kBrushModeBrushes && PreviewRect().contains(at)) {
        if (CurrentBrush()) PropPopupBrush();
        return;
    }
    // When the floating state cannot be ended, the press is dropped here, before the remembered
    // button or either list has changed.
    if (!m_host.EndFloating()) return;
    // Remembered because Qt reports no button in a move event, yet the views need to know which
    // one is held.
    m_pressButton = kiln::LeftOrRightButton(event->button());
    if (m_mode != kiln::kBrushModeBrushes) {
        // The pattern preview box opens the fill.
        if (PatternPreviewRect().contains(at)) {
            PropPopupTexture();
            return;
        }
        // The scroll bar column and the header hold no patterns, so a press there must not reach
        // the view.
        if (at.x() >= width() - kScrollBarWidth || at.y() < HeaderHeight()) return;
        FormUpdate2(m_textureView->OnMouseDown(at.x(), at.y(), m_pressButton));
        UpdatePatternListState();
        UpdateView();
        return;
    }
    if (at.x() >= width() - kScrollBarWidth || at.y() < m_listView->top) return;
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    const kiln::CBrushUpdate result = m_listView->OnMouseDown(at.x(), at.y(), m_pressButton);
    kiln::EndWaitCursor(previous);
    // Kind 1 stands for a newly chosen brush. The release handler also knows kind 2, which opens
    // the brush's properties.
    if (result.kind == 1) ActiveBrushChanged();
    // The timer runs only while the list view counts a press as going on, and the release handler
    // stops it.
    if (m_listView->Pressing()) m_autoScroll->start();
    UpdateView();
}

void TFormBrush::AutoScroll(int y) {
    if (!isVisible() || !m_scrollBar->isEnabled() || m_mode != kiln::kBrushModeBrushes ||
        !m_listView->Pressing())
        return;
    const int header = HeaderHeight();
    const int row = m_listView->HL();
    // With the preview shown, y 69 scrolls one row up, while y from 70 up to and including the
    // client height does nothing. QScrollBar clamps the value, so neither end of the list needs a
    // check.
    if (y < header)
        m_scrollBar->setValue(m_scrollBar->value() - row);
    else if (y > ClientHeight())
        m_scrollBar->setValue(m_scrollBar->value() + row);
    else
        return;
    UpdateView();
}

void TFormBrush::mouseMoveEvent(QMouseEvent* event) {
    if (m_mode == kiln::kBrushModeBrushes) {
        const QPoint at = ClientPos(event->position());
        if (PreviewRect().contains(at))
            setCursor(CurrentBrush() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        else
            unsetCursor();
        // A drag can change the chosen brush too, and the drawing state must then follow its
        // entry.
        if (m_listView->OnMouseMove(at.x(), at.y(), m_pressButton) == 1) ActiveBrushChanged();
    } else {
        const QPoint at = ClientPos(event->position());
        m_textureView->OnMouseMove(at.x(), at.y(), m_pressButton);
    }
    UpdateView();
    UpdateControl();
    // Lets leaveEvent clear the hover once, and only after the pointer has really moved over the
    // panel.
    m_cursorInside = true;
}

void TFormBrush::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped before the mode is checked, so the timer cannot outlive the press even if the panel
    // has switched to patterns meanwhile.
    m_autoScroll->stop();
    if (m_mode != kiln::kBrushModeBrushes) return;
    const QPoint at = ClientPos(event->position());
    const kiln::CBrushUpdate result = m_listView->OnMouseUp(at.x(), at.y(), m_pressButton);
    // Applied before the menu or the dialog opens, so that both work on the brush just chosen.
    if (result.kind == 1) ActiveBrushChanged();
    // Rows scrolled up behind the preview strip are not under the pointer there.
    const bool inList = at.y() >= m_listView->top;
    if (event->button() == Qt::RightButton) {
        bool isGroup = false;
        // GetIndex sets isGroup as well as returning the row. A release on a brush, above the list
        // or on empty space still opens the menu, but with group -1.
        const int row = inList ? m_listView->GetIndex(at.y(), isGroup) : -1;
        OpenGroupMenu(isGroup ? row : -1, event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton && result.kind == 2 && inList) {
        PropPopupBrush();
    }
    UpdateView();
}

void TFormBrush::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = ClientPos(event->position());
    if (m_mode == kiln::kBrushModeBrushes) {
        // The first press on the preview opened the brush's properties already.
        if (PreviewRect().contains(at)) return;
        // The press Qt makes of the double click's tail is swallowed by the list.
        m_listView->OnDoubleClick();
        bool isGroup = false;
        // The tests run from left to right, and isGroup means something only after GetIndex has
        // set it, so it has to be read last. A double click on a group header opens no properties.
        if (at.y() >= m_listView->top && m_listView->GetIndex(at.y(), isGroup) >= 0 && !isGroup)
            PropPopupBrush();
    }
    TToolWindow::mouseDoubleClickEvent(event);
}

void TFormBrush::leaveEvent(QEvent* event) {
    if (m_cursorInside && m_mode == kiln::kBrushModeBrushes) {
        // No move event arrives after the pointer has left, so without this the last row or group
        // would stay marked as hovered.
        m_listView->SetOnIndex(-1);
        m_listView->SetOnIndexGroup(-1);
        UpdateCaption();
        UpdateView();
    }
    m_cursorInside = false;
    TToolWindow::leaveEvent(event);
}

void TFormBrush::SaveConfig() {
    SaveWindowKeys();
    kiln::CConfigFile& file = Config();
    // These keys must match the ones FormCreate reads, or the setting is lost at the next start.
    kiln::ConfigSetNum(file, Folder(), "PatternViewMode", m_patternViewMode);
    kiln::ConfigSetBool(file, Folder(), "BrushPreview", m_brushPreview);
    kiln::ConfigSetBool(file, Folder(), "PatternPreview", m_patternPreview);
}

void TFormBrush::SaveBrushFile() {
    const std::filesystem::path path = BrushFile();
    std::error_code error;
    if (m_brushFileUnreadable) {
        std::filesystem::path kept = path;
        // Adds to the file name itself, giving "brush.xml.bak"; the / operator would make a path
        // below "brush.xml" instead.
        kept += ".bak";
        std::filesystem::rename(path, kept, error);
        // Without its copy the old file stays where it is, untouched.
        if (error) return;
        // The old file is kept once; the list written from now on is the artist's own.
        m_brushFileUnreadable = false;
    }
    if (m_brushes.empty()) {
        // With the file gone, the next start finds nothing to open and brings back the built-in
        // set, without treating it as an unreadable file.
        std::filesystem::remove(path, error);
        return;
    }
    // The chosen index is stored with the list, and FormCreate selects it again after clamping it.
    kiln::SaveBrush(path, m_brushes, m_listView->groups, m_listView->ActiveIndex());
}

void TFormBrush::SaveBrushSizeFile() {
    // An empty size list writes nothing, so a file already on disk keeps its sizes.
    if (m_sizes.empty()) return;
    kiln::SaveBrushSize(m_host.DocHost().files.SettingsFolder() / "brush_size.xml", m_sizes);
}

void TFormBrush::DropFiles(const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) return;
    if (m_mode == kiln::kBrushModeBrushes)
        DropBrushFile(paths.front());
    else
        DropPatterns(paths);
}

void TFormBrush::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the drop only to a widget that accepted the drag, so anything that carries no URLs
    // is turned away here.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormBrush::dropEvent(QDropEvent* event) {
    std::vector<std::filesystem::path> paths;
    for (const std::wstring& path : kiln::DroppedPaths(*event->mimeData()))
        paths.push_back(kiln::WidePath(path));
    // The drop is accepted whether or not the files turn out to be usable, since DropFiles reports
    // nothing back.
    event->acceptProposedAction();
    DropFiles(paths);
}
