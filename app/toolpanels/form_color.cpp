/*
 * Shows the drawing colour as a picker, two swatches, a transparent box and text labels, and lets
 * the mouse change it. m_control holds the colour; the picker keeps a position of its own that has
 * to follow it. Input changes one or both, then UpdateView redraws the picker, the swatches and
 * the transparent box into images and refreshes the labels; paintEvent merely copies those images.
 * While a stroke is being drawn, resetting and swapping colours are held back.
 */
#include "app/toolpanels/form_color.h"

#include "app/document/document.h"
#include "app/toolpanels/panel_pixels.h"
#include "core/base/config_file.h"
#include "core/base/ui_services.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_update.h"
#include "core/panelviews/colour_texts.h"
#include "platform/image_view.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kColourClientWidth = 196;
constexpr int kColourClientHeight = 159;
// The picker keeps this much of the client's right and bottom edges free.
constexpr int kPickerRightMargin = 5;
constexpr int kPickerBottomMargin = 4;
// The labels end where the picker starts; their texts keep a little clear of it.
constexpr int kLabelTextRoom = TFormColor::kPickerLeft - 8;

// Pixel sizes 11 down to 8 are tried and the first that fits both sample texts is kept; if none
// fits, 8 remains. The room is measured for a label at x 8, so LabelRGB at x 4 has four pixels
// more.
QLabel* Label(QWidget* parent, const char* name, int x, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    label->resize(TFormColor::kPickerLeft - x, 16);
    // The labels stand in a narrow strip left of the picker: the widest text they show must fit
    // in it whole under this desktop's font, so the size steps down until it does.
    QFont font = label->font();
    for (int pixels = 11; pixels >= 8; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(QStringLiteral("[ 100 % ]")) <= kLabelTextRoom &&
            metrics.horizontalAdvance(QStringLiteral("#000000")) <= kLabelTextRoom)
            break;
    }
    label->setFont(font);
    return label;
}

} // namespace

TFormColor::TFormColor(kiln::CPanelHost& host, const kiln::TDrawingState& drawing)
    : TToolWindow(host, "ColorWindow", true), m_control(drawing.control), m_system(drawing.system) {
    setWindowTitle(QString::fromWCharArray(L"カラー"));
    ForwardWheel(true);
    m_labelR = Label(this, "LabelR", 8, 73);
    m_labelG = Label(this, "LabelG", 8, 89);
    m_labelB = Label(this, "LabelB", 8, 105);
    m_labelRGB = Label(this, "LabelRGB", 4, 123);
    m_labelRGB->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches for the mouse release that opens the
    // menu.
    m_labelRGB->installEventFilter(this);
    m_labelDensity = Label(this, "LabelDensity", 6, 139);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu"));
    m_copy = m_popup->addAction(QStringLiteral("Copy"));
    m_copy->setObjectName(QStringLiteral("CopyItem"));
    m_copySharp = m_popup->addAction(QStringLiteral("Copy #"));
    m_copySharp->setObjectName(QStringLiteral("CopySharpItem"));
    m_popup->addSeparator();
    m_set = m_popup->addAction(QStringLiteral("Set"));
    m_set->setObjectName(QStringLiteral("SetItem"));
    connect(m_copy, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdWString(kiln::RGBStr(m_control.Color())));
    });
    connect(m_copySharp, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdWString(L"#" + kiln::RGBStr(m_control.Color())));
    });
    connect(m_set, &QAction::triggered, this, [this] {
        // PrepareClipboardMenu stored m_clipboardColour when the menu opened; Set is enabled only
        // if a colour was found then.
        m_control.SetColor(m_clipboardColour);
        m_host.DocHost().status.FormUpdate(kiln::muSpoit);
    });
    resize(kColourClientWidth, kColourClientHeight);
}

kiln::TPanelRect TFormColor::LayoutRect() const {
    return kiln::DefaultLayout(m_host.LayoutFrame(), kiln::TLayoutSizes{}).colour;
}

// The saved picker type is read only if RestoreWindow succeeds; otherwise type 0 stays.
// ReflectType comes before Init so that the picker has its type and size first.
void TFormColor::FormCreate() {
    m_type = 0;
    if (RestoreWindow()) kiln::ConfigGetNum(Config(), Folder(), "Type", m_type);
    ReflectType();
    Init();
}

void TFormColor::SaveConfig() {
    SaveWindowKeys();
    kiln::ConfigSetNum(Config(), Folder(), "Type", m_picker.Type());
}

// Takes what the margins leave, but at least one pixel each way, so the picker is given no empty
// or negative size. At the starting size of 196 by 159 that is 191 - kPickerLeft by 155 -
// kPickerTop.
QRect TFormColor::PickerBox() const {
    return QRect(kPickerLeft, kPickerTop, std::max(1, width() - kPickerLeft - kPickerRightMargin),
                 std::max(1, height() - kPickerTop - kPickerBottomMargin));
}

bool TFormColor::Stroking() const {
    const kiln::CDocument* child = m_host.DocHost().active.AC();
    return child && child->ButtonPressed();
}

void TFormColor::ReflectType() {
    m_picker.SetType(m_type);
    m_picker.Initialize();
    m_picker.OnResize(PickerBox().width(), PickerBox().height());
}

void TFormColor::SetPickerType(int type) {
    m_type = type;
    ReflectType();
    ColorOperation(0);
}

void TFormColor::Init() {
    if (!Stroking()) {
        m_control.InitColor();
        m_picker.Initialize();
    }
    UpdateCaption();
}

// Has to run after a change of colour, transparency or size: a bare update() would only repaint
// the old images.
void TFormColor::UpdateView() {
    const kiln::TBpp32 panel = m_system.FormColor();
    const kiln::CMangaControl& control = m_control;
    m_picker.UpdateView(panel);
    m_swatches.Resize(kPaintBoxC.width(), kPaintBoxC.height());
    m_swatches.Fill(panel);
    // The swatches and the transparent box get opposite flags, so just one of them is drawn as the
    // one in use.
    kiln::CColorPalette::DrawForeBG(&m_swatches, control.Color(), control.ColorBG(), kPaintBoxC.width(), 25,
                                    !control.transparentColor);
    m_transparent.Resize(kPaintBoxT.width(), kPaintBoxT.height());
    m_transparent.Fill(panel);
    kiln::CColorPalette::DrawToumei(&m_transparent, 2, control.transparentColor);
    update();
    UpdateCaption();
}

void TFormColor::UpdateCaption() {
    const kiln::TBpp32 colour = m_control.Color();
    m_labelR->setText(QString::fromStdWString(kiln::ChannelLabel(L'R', colour.r)));
    m_labelG->setText(QString::fromStdWString(kiln::ChannelLabel(L'G', colour.g)));
    m_labelB->setText(QString::fromStdWString(kiln::ChannelLabel(L'B', colour.b)));
    m_labelRGB->setText(QString::fromStdWString(L"#" + kiln::RGBStr(colour)));
    m_labelDensity->setText(QString::fromStdWString(kiln::DensityLabel(colour)));
}

// Brings the picker and the other panels into line with the colour now in m_control. The palette
// and the options panel may not exist, hence the checks.
void TFormColor::OnSpoit2(bool clearPalette) {
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    m_picker.OnSpoit(m_control.Color());
    UpdateView();
    if (kiln::CPalettePanel* palette = m_host.Panels().FormPalette) palette->TakeColour(clearPalette);
    if (kiln::CToolControlPanel* options = m_host.Panels().FormControl) options->UpdateView();
    kiln::EndWaitCursor(previous);
}

// Op 0 resets the colours, 1 swaps them, and 2 to 4 clear, set and flip transparency. False means
// that nothing was done: a stroke is running or op is unknown.
bool TFormColor::ColorOperation(int op) {
    if (Stroking()) return false;
    kiln::CMangaControl& control = m_control;
    switch (op) {
    case 0:
        control.InitColor();
        m_picker.Initialize();
        break;
    case 1:
        control.SwapColor();
        // The picker swaps along with the control, or it would go on showing the colour that is
        // now in the background.
        m_picker.SwapColor();
        break;
    case 2:
        control.transparentColor = false;
        break;
    case 3:
        control.transparentColor = true;
        break;
    case 4:
        control.transparentColor = !control.transparentColor;
        break;
    default:
        return false;
    }
    UpdateView();
    OnSpoit();
    return true;
}

// Rewrites the menu texts for the moment it opens. If RGBStr gives FF8000, the items read "Copy
// (FF8000)" and "Copy (#FF8000)". Without a readable colour on the clipboard, offer stays empty
// and Set is disabled.
void TFormColor::PrepareClipboardMenu() {
    std::wstring offer;
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty()) {
        if (const auto parsed = kiln::ParseClipboardColour(text.toLatin1().toStdString())) {
            m_clipboardColour = parsed->colour;
            offer = parsed->offer;
        }
    }
    const std::wstring rgb = kiln::RGBStr(m_control.Color());
    m_copy->setText(QString::fromStdWString(L"Copy (" + rgb + L")"));
    m_copySharp->setText(QString::fromStdWString(L"Copy (#" + rgb + L")"));
    m_set->setEnabled(!offer.empty());
    m_set->setText(QString::fromStdWString(offer.empty() ? L"Set" : L"Set (" + offer + L")"));
}

bool TFormColor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_labelRGB && event->type() == QEvent::MouseButtonRelease) {
        PrepareClipboardMenu();
        m_popup->popup(QCursor::pos());
        return true;
    }
    return TToolWindow::eventFilter(watched, event);
}

void TFormColor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(m_system.FormColor().Word()));
    painter.drawImage(PickerBox().topLeft(), kiln::OpaqueImage(m_picker.Surface()));
    painter.drawImage(kPaintBoxC.topLeft(), kiln::OpaqueImage(m_swatches));
    painter.drawImage(kPaintBoxT.topLeft(), kiln::OpaqueImage(m_transparent));
}

void TFormColor::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    m_picker.OnResize(PickerBox().width(), PickerBox().height());
    // The picker's grid holds fewer colours than the artist can choose: the new layout follows the
    // colour, and reading the colour back from the picker would change it.
    m_picker.OnSpoit(m_control.Color());
    UpdateView();
}

// Reads the picker only during a drag in its field or hue. At other times its coarser grid would
// replace the exact colour in m_control.
void TFormColor::TakeDraggedColour() {
    if (m_picker.DraggingField() || m_picker.DraggingHue()) m_control.SetColor(m_picker.GetColor());
}

void TFormColor::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    kiln::CMangaControl& control = m_control;
    if (kPaintBoxC.contains(at)) {
        // While transparent is in use, the first press only goes back to the colours; a second one
        // swaps them.
        if (control.transparentColor) {
            control.transparentColor = false;
        } else if (!Stroking()) {
            control.SwapColor();
            m_picker.SwapColor();
        }
        UpdateView();
        return;
    }
    if (kPaintBoxT.contains(at)) {
        control.transparentColor = true;
        UpdateView();
        return;
    }
    const QPoint local = at - PickerBox().topLeft();
    // The move to the same point lets a press without any movement pick a colour.
    m_picker.OnMouseDown(local.x(), local.y(), kiln::ButtonLeft);
    m_picker.OnMouseMove(local.x(), local.y(), kiln::ButtonLeft);
    TakeDraggedColour();
    UpdateView();
}

void TFormColor::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        // Any held button is passed on as the left one. Points outside the box are passed as well,
        // even negative ones, so a drag can go past the picker's edge.
        const QPoint local = event->position().toPoint() - PickerBox().topLeft();
        m_picker.OnMouseMove(local.x(), local.y(), kiln::ButtonLeft);
        TakeDraggedColour();
    }
    UpdateView();
}

void TFormColor::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint local = event->position().toPoint() - PickerBox().topLeft();
    m_picker.OnMouseUp(local.x(), local.y(), kiln::ButtonLeft);
    UpdateView();
    // The options panel is refreshed once at the end of a drag, not on each move.
    if (kiln::CToolControlPanel* options = m_host.Panels().FormControl) options->UpdateView();
}
