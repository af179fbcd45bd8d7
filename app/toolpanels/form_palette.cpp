/*
 * Draws the swatch grid and the foreground colour box, and turns mouse input into colour choices
 * and palette edits. The view works on the very vector of swatches the book holds for the shown
 * slot, so its changes land in the book directly; the code here then calls MarkEdited for that
 * slot. Mouse events go to the view, whose answers pass through FormUpdate to the shared control
 * and on to the colour and tool option panels. FormCreate must run before the panel is used, as it
 * hands the view its scroll bar and swatches.
 */
#include "app/toolpanels/form_palette.h"

#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/toolpanels/form_palette_prop.h"
#include "app/toolpanels/panel_mouse_button.h"
#include "core/base/config_file.h"
#include "core/control/main_config.h"
#include "core/control/main_config_keys.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "platform/image_view.h"
#include "platform/scroll_bar_adapter.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr int kPaletteClientWidth = 205;
constexpr int kPaletteClientHeight = 74;
constexpr int kComboWidth = 58;

QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& caption, int x) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setGeometry(x, 2, 20, 20);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Paints the outermost pixel on all four sides, inside the image, so an 18 x 18 box keeps 16 x 16
// pixels of colour.
void FrameBlack(kiln::CImage32& image) {
    const kiln::TBpp32 black = kiln::Bpp32(0xFF000000);
    const int w = image.width, h = image.height;
    image.Fill(0, 0, w, 1, black);
    image.Fill(0, h - 1, w, 1, black);
    image.Fill(0, 0, 1, h, black);
    image.Fill(w - 1, 0, 1, h, black);
}

// Compares colours and names in order. The four-iterator std::equal also answers false when the
// counts differ, so a removed or added swatch counts as a change.
bool SameSwatches(const std::vector<kiln::CMangaPalette>& a, const std::vector<kiln::CMangaPalette>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.color == y.color && x.name == y.name; });
}

} // namespace

TFormPalette::TFormPalette(kiln::CPanelHost& host, const kiln::TDrawingState& drawing)
    : TToolWindow(host, "PaletteWindow", true), m_control(drawing.control), m_system(drawing.system),
      m_dialog(std::make_unique<TFormPaletteProp>(host.MainWidget())) {
    setWindowTitle(QString::fromWCharArray(L"パレット"));
    ForwardWheel(true);
    setMouseTracking(true);
    m_add = SpeedButton(this, "SpeedButtonAdd", QStringLiteral("+"), 2);
    m_delete = SpeedButton(this, "SpeedButtonDelete", QStringLiteral("-"), 22);
    m_labelName = new QLabel(QStringLiteral("NONAME"), this);
    m_labelName->setObjectName(QStringLiteral("LabelName"));
    m_labelName->move(66, 6);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboBox"));
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("ScrollBar"));
    m_bar->setEnabled(false);
    m_barAdapter = std::make_unique<kiln::CScrollBarAdapter>(m_bar);
    // The default runner is modal and reports OK as true; SetDialogRunner can replace it.
    m_runDialog = [](TFormPaletteProp& dialog) { return dialog.exec() == QDialog::Accepted; };
    connect(m_add, &QToolButton::clicked, this, &TFormPalette::SpeedButtonAddClick);
    connect(m_delete, &QToolButton::clicked, this, &TFormPalette::SpeedButtonDeleteClick);
    connect(m_bar, &QScrollBar::valueChanged, this, [this] { UpdateView(); });
    resize(kPaletteClientWidth, kPaletteClientHeight);
}

// Defined here because the header only forward-declares the scroll bar adapter and the dialog, and
// unique_ptr needs their full types to delete them.
TFormPalette::~TFormPalette() = default;

kiln::TPanelRect TFormPalette::LayoutRect() const {
    return kiln::DefaultLayout(m_host.LayoutFrame(), {}).palette;
}

void TFormPalette::FormCreate() {
    // UpdateCombo puts back the index it found, which is -1 for the still empty box, so the first
    // slot is chosen explicitly afterwards to match m_slot.
    m_combo->blockSignals(true);
    UpdateCombo();
    m_combo->setCurrentIndex(0);
    m_combo->blockSignals(false);
    m_view.Initialize(m_barAdapter.get(), kPanelHeight, &Shown());
    if (RestoreWindow()) {
        bool locked = false;
        kiln::ConfigGetBool(Config(), Folder(), "Locked", locked);
        m_view.locked = locked;
    }
    m_book.Load(m_host.DocHost().files.SettingsFolder());
    LayOut();
    UpdateView();
    UpdateControl();
    connect(m_combo, &QComboBox::activated, this, &TFormPalette::ComboBoxSelect);
}

// Places the children from the current size and passes the view the area left for swatches. At the
// starting width of 205 the combo box begins at 205 - 58 - 3 = 144 and the name label gets 144 -
// 66 - 2 = 76 pixels. The lower bounds keep a very small window from producing negative sizes, and
// the view gets at least 1 x 1.
void TFormPalette::LayOut() {
    const int barWidth = m_bar->sizeHint().width();
    m_combo->setGeometry(width() - kComboWidth - 3, 2, kComboWidth, 21);
    m_labelName->resize(std::max(m_combo->x() - m_labelName->x() - 2, 0), 16);
    m_bar->setGeometry(width() - barWidth, kPanelHeight, barWidth, std::max(height() - kPanelHeight, 0));
    m_view.OnResize(std::max(width() - barWidth, 1), std::max(height() - kPanelHeight, 1));
}

// Redraws the swatch surface and the colour box into memory, then asks for a repaint; paintEvent
// only copies them. Changes to the swatches, the foreground colour or the scroll position show
// only after this has run.
void TFormPalette::UpdateView() {
    // The swatches and the current colour are shown as the active page's colour management shows
    // them; without a document they are shown as stored.
    kiln::CDocument* child = m_host.DocHost().active.AC();
    kiln::CMangaEngineCMS* cms = child ? child->Page().cmsPart.get() : nullptr;
    m_view.UpdateView(this, cms);
    m_current.Resize(kPaintBox.width(), kPaintBox.height());
    m_current.Fill(m_control.Color());
    if (cms) cms->TransformAuto(&m_current);
    // A one-pixel black frame around the colour, drawn after the display transform so it stays black.
    FrameBlack(m_current);
    update();
}

// Both arguments can be ignored because paintEvent draws the view's whole surface.
void TFormPalette::Present(const kiln::TWindowPixels&, const kiln::NRECT&) {
    update();
}

// Two names can show at once: the label has the selected swatch's name, the window title that of
// the swatch under the pointer. The title falls back to the panel's own caption when the hover
// index is -1 or beyond the shown palette.
void TFormPalette::UpdateControl() {
    m_delete->setEnabled(m_view.DeleteEnabled());
    const kiln::CMangaPalette* active = m_view.DeleteEnabled() ? m_view.ActivePalette() : nullptr;
    m_labelName->setText(active ? QString::fromStdWString(active->name) : QString());
    const int hover = m_view.HoverIndex();
    const std::vector<kiln::CMangaPalette>& shown = m_book.Palette(m_slot);
    setWindowTitle(QString::fromStdWString(hover >= 0 && hover < int(shown.size()) ? shown[size_t(hover)].name
                                                                                   : kiln::PaletteStr(0)));
}

void TFormPalette::UpdateCombo() {
    // Read before clear(), which resets the current index.
    const int chosen = m_combo->currentIndex();
    const kiln::CMainConfig& config = m_host.DocHost().window.Config();
    m_combo->clear();
    for (int i = 0; i < kiln::kPaletteSlots; ++i) {
        const std::wstring& label = config.PaletteLabel[size_t(i)];
        // A slot whose label is empty in the settings gets its default name.
        m_combo->addItem(QString::fromStdWString(label.empty() ? kiln::kPaletteDefaults[i] : label));
    }
    m_combo->setCurrentIndex(chosen);
}

// The view is pointed at the new slot's vector before anything redraws, otherwise it would go on
// editing the previous palette. With no colour panel to notify, the panel refreshes itself and
// drops the selection, whose index belonged to the old palette.
void TFormPalette::ComboBoxSelect(int slot) {
    if (slot < 0 || slot >= kiln::kPaletteSlots) return;
    m_slot = slot;
    m_view.Initialize(m_barAdapter.get(), kPanelHeight, &Shown());
    if (kiln::CColorPanel* colour = m_host.Panels().FormColor)
        colour->OnSpoit();
    else
        TakeColour(true);
}

// The old selection is dropped, if asked, before the view is given the current foreground colour.
void TFormPalette::TakeColour(bool clearSelection) {
    if (clearSelection) m_view.ClearIndex();
    m_view.SetColor(m_control.Color());
    UpdateView();
    UpdateControl();
}

void TFormPalette::SetActive(int index) {
    if (index < 0 || index >= int(Shown().size())) return;
    m_control.SetColor(Shown()[size_t(index)].color);
    kiln::TPanels& panels = m_host.Panels();
    if (kiln::CColorPanel* colour = panels.FormColor) colour->OnSpoit2(false);
    if (kiln::CToolControlPanel* options = panels.FormControl) options->UpdateView();
    // Set after the other panels have been told, so this index stands even if their updates touch
    // the view's selection. The grid is not redrawn here; the press handler and the add button
    // call UpdateView afterwards.
    m_view.SetActiveIndex(index);
    UpdateControl();
}

// Carries out what the view made of a mouse event. Kind 1 selects swatch index as the foreground,
// kind 2 takes swatch colorIndex as the background and leaves the selection alone; other kinds do
// nothing. Indexes outside the shown palette are ignored.
void TFormPalette::FormUpdate(const kiln::CPaletteUpdate& update) {
    if (update.kind == 1) {
        SetActive(update.index);
    } else if (update.kind == 2 && update.colorIndex >= 0 && update.colorIndex < int(Shown().size())) {
        m_control.SetColorBG(Shown()[size_t(update.colorIndex)].color);
        kiln::TPanels& panels = m_host.Panels();
        if (kiln::CColorPanel* colour = panels.FormColor) colour->UpdateView();
        if (kiln::CToolControlPanel* options = panels.FormControl) options->UpdateView();
        UpdateView();
    }
}

// The new swatch starts from the current foreground colour and joins the palette only after OK, so
// a cancel changes nothing. It goes to the end: if the palette then holds five swatches, index 4
// is selected and its colour, as edited in the dialog, becomes the foreground.
void TFormPalette::SpeedButtonAddClick() {
    kiln::CMangaPalette swatch;
    swatch.color = m_control.Color();
    m_dialog->Fill(swatch.name, swatch.color);
    if (!RunDialog()) return;
    swatch.name = m_dialog->Name();
    swatch.color = kiln::ChannelsFromTexts(swatch.color, m_dialog->ChannelTexts());
    Shown().push_back(swatch);
    m_book.MarkEdited(m_slot);
    // The number of swatches has changed, so the view is sized again before the new one is
    // selected and drawn.
    LayOut();
    SetActive(int(Shown().size()) - 1);
    UpdateView();
}

void TFormPalette::SpeedButtonDeleteClick() {
    if (!m_view.DeleteEnabled()) return;
    m_view.EraseActive();
    // The erase went straight into the book's vector, so the book has to be told of it.
    m_book.MarkEdited(m_slot);
    LayOut();
    UpdateView();
    UpdateControl();
}

// The swatch is changed in place, and only after OK. It keeps its position, and the foreground
// colour is not touched here even if the swatch is the selected one.
void TFormPalette::EditHovered() {
    m_view.OnDoubleClick();
    const int hover = m_view.HoverIndex();
    if (hover < 0 || hover >= int(Shown().size())) return;
    kiln::CMangaPalette& swatch = Shown()[size_t(hover)];
    m_dialog->Fill(swatch.name, swatch.color);
    if (!RunDialog()) return;
    swatch.name = m_dialog->Name();
    swatch.color = kiln::ChannelsFromTexts(swatch.color, m_dialog->ChannelTexts());
    m_book.MarkEdited(m_slot);
    UpdateView();
    UpdateControl();
}

bool TFormPalette::RunDialog() {
    // An empty runner counts as a cancel; calling an empty std::function would throw.
    return m_runDialog && m_runDialog(*m_dialog);
}

void TFormPalette::SetLocked(bool locked) {
    m_view.locked = locked;
}

void TFormPalette::SaveConfig() {
    SaveWindowKeys();
    kiln::ConfigSetBool(Config(), Folder(), "Locked", m_view.locked);
    m_book.Save(m_host.DocHost().files.SettingsFolder());
}

// Gives the middle of the swatch in window coordinates, with the scroll position taken off. For a
// side of 16 and 10 columns, index 23 is column 3, row 2, so unscrolled its centre is (3 * 16 + 8,
// 25 + 2 * 16 + 8) = (56, 65). Taking at least one column avoids a division by zero.
QPoint TFormPalette::SwatchCentre(int index) const {
    const int side = m_view.W();
    const int columns = std::max(m_view.Columns(), 1);
    return {(index % columns) * side + side / 2,
            kPanelHeight + (index / columns) * side + side / 2 - m_view.BarPos()};
}

QScrollBar* TFormPalette::ListAt(const QPoint& at) const {
    return at.y() >= kPanelHeight ? m_bar : nullptr;
}

// The right and bottom limits are exclusive, and both the scroll bar and the strip above the grid
// are outside.
bool TFormPalette::InSwatches(QPoint at) const {
    return at.x() >= 0 && at.x() < m_bar->x() && at.y() >= kPanelHeight && at.y() < height();
}

void TFormPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(m_system.FormColor().Word()));
    painter.drawImage(0, kPanelHeight, kiln::OpaqueImage(m_view.Surface()));
    painter.drawImage(kPaintBox.topLeft(), kiln::OpaqueImage(m_current));
}

void TFormPalette::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    LayOut();
    UpdateView();
}

// The button is remembered because a Qt move event reports no button of its own; later moves and
// the release pass this one to the view.
void TFormPalette::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Any button but the right one picks as the left one does.
    m_pressButton = kiln::LeftOrRightButton(event->button());
    // A pen's tap can press where no move went before it: the swatch under it is the hovered one.
    m_view.OnMouseMove(at.x(), at.y(), m_pressButton);
    FormUpdate(m_view.OnMouseDown(at.x(), at.y(), m_pressButton));
    UpdateView();
}

void TFormPalette::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Taken before the view handles the move, which can change it.
    const int hovered = m_view.HoverIndex();
    FormUpdate(m_view.OnMouseMove(at.x(), at.y(), m_pressButton));
    m_cursorInside = InSwatches(at);
    // The hover and drag marks are all a move changes: the grid is drawn again only when the
    // pointer reaches another swatch, not at every move across one.
    if (m_view.HoverIndex() == hovered) return;
    UpdateView();
    UpdateControl();
}

void TFormPalette::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A copy, not a reference: dropping a dragged swatch reorders this same vector. Comparing
    // afterwards marks the slot edited only when the release really changed something, so a plain
    // click leaves it unmarked.
    const std::vector<kiln::CMangaPalette> before = Shown();
    FormUpdate(m_view.OnMouseUp(at.x(), at.y(), m_pressButton));
    if (!SameSwatches(before, Shown())) m_book.MarkEdited(m_slot);
    UpdateView();
    UpdateControl();
}

void TFormPalette::mouseDoubleClickEvent(QMouseEvent* event) {
    // The double click stands in for its second press, which the view swallows after the edit.
    if (event->button() == Qt::LeftButton && InSwatches(event->position().toPoint())) EditHovered();
    mousePressEvent(event);
}

void TFormPalette::leaveEvent(QEvent* event) {
    TToolWindow::leaveEvent(event);
    // When the last move was already outside the grid there is no hover to clear here. Otherwise
    // index -1 removes the mark and UpdateControl puts the panel's caption back in the title.
    if (!m_cursorInside) return;
    m_cursorInside = false;
    m_view.SetOnIndex(-1);
    UpdateView();
    UpdateControl();
}
