/*
 * Draws the snap panel, an off box beside a strip of mode icons and a settings button, and turns
 * clicks into changes of the align object. The strip holds either the brush modes or the shape
 * modes; m_stripMode tells which, and UpdateSnapView switches it to suit the current tool. A click
 * changes the align object and then calls UpdateControl, which refreshes the open document, the
 * button and the caption. It ends in UpdateView, which redraws the two cached images that
 * paintEvent copies to the window.
 */
#include "app/toolpanels/form_align.h"

#include "app/document/document.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/panel_pixels.h"
#include "app/toolpanels/snap_rules.h"
#include "core/control/manga_align.h"
#include "core/control/manga_system.h"
#include "core/view/manga_view.h"
#include "platform/image_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int kAlignClientWidth = 184;
constexpr int kAlignClientHeight = 29;
constexpr int kBrushIcons = 7;
// Position of the shape strip's off icon in kIconNames: 0 is the brush off icon, 1 to 7 the brush
// modes, 8 this one and 9 to 11 the shape modes. UpdateView computes icon indexes from these
// constants, so they have to change together with the table.
constexpr int kShapeOffIcon = 8;
constexpr int kShapeIcons = 3;

// In strip order, each after its off box.
constexpr const char* kIconNames[12] = {
    "ImageAlignBrushOff",     "ImageAlignBrushPara",   "ImageAlignBrushXY",    "ImageAlignBrushFour",
    "ImageAlignBrushConcent", "ImageAlignBrushCircle", "ImageAlignBrushCurve", "ImageAlignBrush3D",
    "ImageAlignShapeOff",     "ImageAlignShapeGrid",   "ImageAlignShapeCm",    "ImageAlignShapeMm"};

} // namespace

TFormAlign::TFormAlign(kiln::CPanelHost& host, const kiln::TFormResource& pictures,
                       const kiln::TDrawingState& drawing)
    : TToolWindow(host, "AlignWindow", false), m_align(drawing.align), m_system(drawing.system),
      m_tool(drawing.tool) {
    for (size_t i = 0; i < m_icons.size(); ++i) {
        m_icons[i] = pictures.Picture(kIconNames[i]);
        kiln::MakeAlphaImage(m_icons[i]);
    }
    m_off.Resize(kOffBox.width(), kOffBox.height());
    m_strip.Resize(kStrip.width(), kStrip.height());
    // Created as a child of the panel, so Qt deletes it along with the window.
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("SpeedButtonBrush"));
    m_button->setGeometry(158, 4, 23, 22);
    m_button->setToolTip(QString::fromWCharArray(L"スナップの中心・角度を設定します"));
    kiln::CImage32 glyph = pictures.Picture("ImageAlignBrushFour");
    kiln::MakeAlphaImage(glyph);
    QImage icon(glyph.width, glyph.height, QImage::Format_ARGB32);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) icon.setPixel(x, y, glyph.PixelGetNC(x, y).Word());
    m_button->setIcon(QPixmap::fromImage(icon));
    connect(m_button, &QToolButton::clicked, this, [this] { BeginSetting(); });
    setFixedSize(kAlignClientWidth, kAlignClientHeight);
}

kiln::TPanelRect TFormAlign::LayoutRect() const {
    kiln::TLayoutSizes sizes;
    // Only the snap panel's size is filled in, because only its rectangle is taken from the
    // layout.
    sizes.snap = {0, 0, width(), height()};
    return kiln::DefaultLayout(m_host.LayoutFrame(), sizes).snap;
}

void TFormAlign::FormCreate() {
    // Set before UpdateControl, which reads it for the caption and the icons.
    m_stripMode = kiln::kSnapStripBrush;
    RestoreWindow();
    UpdateControl();
}

void TFormAlign::UpdateControl() {
    // Null when no document is active; the panel still refreshes itself then.
    kiln::CDocument* child = m_host.DocHost().active.AC();
    const bool enabled = kiln::SnapUpdateControl(m_align, child != nullptr);
    if (child) child->UpdateView();
    m_button->setEnabled(enabled);
    setWindowTitle(QString::fromStdWString(kiln::SnapCaption(m_align, m_stripMode)));
    UpdateView();
}

void TFormAlign::UpdateView() {
    const kiln::CMangaAlign& align = m_align;
    // The icons are blended over what is there, so both images need a fresh background or the
    // previous state would show through.
    m_strip.Fill(m_system.FormColor());
    m_off.Fill(m_system.FormColor());
    const bool brush = m_stripMode == kiln::kSnapStripBrush;
    const int offIcon = brush ? 0 : kShapeOffIcon;
    const int mode = brush ? int(align.Brush()) : int(align.Shape());
    const int cells = brush ? kBrushIcons : kShapeIcons;
    kiln::BlendImage(m_off, m_icons[size_t(offIcon)], 0, 0);
    if (mode != 0) kiln::Off(m_off, 0, 0, kiln::kSnapCell);
    // Mode 0 belongs to the off box and mode n to cell n - 1. Brush mode 3 uses icon 0 + 1 + 2 = 3
    // in cell 2 and is the one left as drawn, while the off box and the other cells go through
    // Off. In the shape strip the first cell uses icon 8 + 1 + 0 = 9.
    for (int cell = 0; cell < cells; ++cell) {
        const int x = cell * kiln::kSnapCell;
        kiln::BlendImage(m_strip, m_icons[size_t(offIcon + 1 + cell)], x, 0);
        if (cell + 1 != mode) kiln::Off(m_strip, x, 0, kiln::kSnapCell);
    }
    update();
}

void TFormAlign::UpdateSnapView() {
    const int wanted = kiln::SnapStripFor(m_tool);
    // A negative answer keeps the strip that is showing. The settings button goes with the brush
    // strip and is hidden for shapes.
    if (wanted >= 0 && wanted != m_stripMode) {
        m_button->setVisible(wanted == kiln::kSnapStripBrush);
        m_stripMode = wanted;
        UpdateView();
    }
    UpdateControl();
}

void TFormAlign::PressOff() {
    kiln::CMangaAlign& align = m_align;
    if (m_stripMode == kiln::kSnapStripBrush)
        align.SetBrush(kiln::AlignBrushNone);
    else
        align.SetShape(kiln::AlignShapeNone);
    // Choosing off also ends a setting that BeginSetting started.
    align.setting = false;
    UpdateControl();
}

// Takes x measured from the strip's left edge. The mode number is cast straight to the enum, so
// the order of the cells has to match the enum values. A result of 0 or less keeps the current
// mode but still ends a running setting.
void TFormAlign::PressStrip(int x) {
    kiln::CMangaAlign& align = m_align;
    const int mode = kiln::SnapStripMode(m_stripMode, x);
    if (mode > 0) {
        if (m_stripMode == kiln::kSnapStripBrush)
            align.SetBrush(kiln::TMangaAlignBrush(mode));
        else
            align.SetShape(kiln::TMangaAlignShape(mode));
    }
    align.setting = false;
    UpdateControl();
}

// Needs an active document. The parallel ruler starts a direction drag in the document, while the
// other settable modes raise the setting flag on the align object. A mode with nothing to set
// changes neither, though the main window is still activated.
void TFormAlign::BeginSetting() {
    kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return;
    kiln::CMangaAlign& align = m_align;
    if (align.Brush() == kiln::AlignBrushPara) {
        double x = 0.0;
        double y = 0.0;
        child->View().GetViewCenter(&x, &y);
        // The direction drag of the parallel ruler starts from its handle at the view's centre.
        child->StartRulerDirection(int(std::trunc(x)), int(std::trunc(y)));
        UpdateControl();
    } else if (kiln::SnapSettable(align.Brush())) {
        align.setting = true;
        align.InitVanish();
        // The curve and its saved copy are cleared together, so a new setting starts without the
        // old points.
        align.curve.clear();
        align.curveSaved.clear();
        UpdateControl();
    }
    if (QWidget* main = m_host.MainWidget()) main->activateWindow();
}

void TFormAlign::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(m_system.FormColor().Word()));
    painter.drawImage(kOffBox.topLeft(), kiln::OpaqueImage(m_off));
    painter.drawImage(kStrip.topLeft(), kiln::OpaqueImage(m_strip));
}

// Clicks outside both boxes do nothing. The strip's left edge is subtracted because PressStrip
// counts from the first cell.
void TFormAlign::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (kOffBox.contains(at))
        PressOff();
    else if (kStrip.contains(at))
        PressStrip(at.x() - kStrip.left());
}
