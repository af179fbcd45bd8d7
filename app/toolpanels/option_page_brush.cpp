/*
 * Builds the brush pages' controls and keeps the stamp's two pictures in step with the tool, the
 * mode and the pointer. Most controls are only created here, under the names by which the form
 * finds them; the shape and mode lists also have handlers. Before the form copies its controls,
 * BeforeCopy lends the brush window's current pattern to the drawing state, then redraws.
 * UpdateView repaints both pictures from that same pattern or from the active layer, depending on
 * the stamp mode.
 */
#include "app/toolpanels/option_page_brush.h"

#include "app/document/document.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_control.h"
#include "app/toolpanels/option_page_rules.h"
#include "app/toolpanels/option_widgets.h"
#include "app/toolpanels/stamp_pictures.h"
#include "app/widgets/image_paint_box.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/panelviews/current_pattern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace {

using kiln::TOptionPage;

// Levels run from 0 to 40, so an entry's index in the list is also its level.
constexpr int kStabiliserLevels = 41;
constexpr int kStampModePattern = 1;

} // namespace

// The two pictures are constructed before the body runs, because BuildStamp clears them and hands
// them to the paint boxes.
CBrushOptionPages::CBrushOptionPages(TFormControl& form)
    : CToolOptionPage(form), m_stampSource(kiln::kStampPictureSide, kiln::kStampPictureSide),
      m_stampPoint(kiln::kStampPictureSide, kiln::kStampPictureSide) {
    BuildBrushType();
    BuildBrush();
    BuildErase();
    BuildDot();
    BuildStamp();
}

void CBrushOptionPages::BuildBrushType() {
    QWidget* page = m_form.Page(TOptionPage::BrushType);
    QComboBox* shape = OptionList(page, "ComboBoxBrushType", 20, 26, QRect(4, 3, 177, 22));
    // The activated signal comes from the user's choice only; setting the index from code does not
    // run the handler.
    QObject::connect(shape, &QComboBox::activated, [this](int index) { ComboBoxBrushTypeSelect(index); });
}

void CBrushOptionPages::BuildBrush() {
    QWidget* page = m_form.Page(TOptionPage::Brush);
    OptionLabel(page, "LabelLatency", "手ぶれ補正", QRect(6, 6, 80, 16));
    QComboBox* buffer = OptionList(page, "ComboBoxBrushBuffer", {}, QRect(100, 3, 80, 22));
    for (int level = 0; level < kStabiliserLevels; ++level) buffer->addItem(QString::number(level));
    // Room for every level, so the open list need not scroll.
    buffer->setMaxVisibleItems(kStabiliserLevels);
    buffer->setAttribute(Qt::WA_InputMethodEnabled, false);
    OptionCheck(page, "CheckBoxBrushBezier", "曲線補完", QRect(6, 28, 96, 18));
    OptionCheck(page, "CheckBoxBrushDither", "ディザ", QRect(104, 28, 78, 18));
    OptionCheck(page, "CheckBoxBrushPress", "筆圧適用", QRect(6, 46, 176, 18));
    OptionCheck(page, "CheckBoxBrushAA", "アンチエイリアシング", QRect(6, 64, 176, 18));
}

void CBrushOptionPages::BuildErase() {
    QWidget* page = m_form.Page(TOptionPage::Erase);
    OptionCheck(page, "CheckBoxErasePressureSize", "筆圧サイズ", QRect(6, 4, 175, 20));
    OptionCheck(page, "CheckBoxErasePressureTrans", "筆圧透明度", QRect(6, 24, 175, 20));
    OptionCheck(page, "CheckBoxEraseFade", "ソフトエッジ", QRect(6, 44, 175, 20));
    OptionCheck(page, "CheckBoxEraseDither", "ディザ合成", QRect(6, 64, 175, 20));
}

void CBrushOptionPages::BuildDot() {
    QWidget* page = m_form.Page(TOptionPage::Dot);
    OptionSpin(page, "UpDownDot", QRect(6, 7, 60, 22));
    OptionLabel(page, "LabelDotPixel", "pixel", QRect(72, 10, 60, 16));
}

void CBrushOptionPages::BuildStamp() {
    QWidget* page = m_form.Page(TOptionPage::Stamp);
    OptionLabel(page, "LabelStampMode", "モード", QRect(6, 7, 40, 16));
    QComboBox* mode = OptionList(page, "ComboBoxStampMode", 0, 1, QRect(48, 4, 130, 22));
    mode->setAttribute(Qt::WA_InputMethodEnabled, false);
    QObject::connect(mode, &QComboBox::activated, [this](int index) { ComboBoxStampModeSelect(index); });
    OptionLabel(page, "LabelStampType", "タイプ", QRect(6, 33, 40, 16));
    QComboBox* type = OptionList(page, "ComboBoxStampType", 2, 4, QRect(48, 30, 130, 22));
    type->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Both pictures are cleared before the boxes get them, so there is defined content to paint
    // before the first UpdateView.
    kiln::ClearStampPicture(m_stampSource);
    kiln::ClearStampPicture(m_stampPoint);
    m_stampBoxes[0] = new CImagePaintBox(page, "PaintBoxStamp", m_stampSource);
    m_stampBoxes[0]->setGeometry(48, 58, kiln::kStampPictureSide, kiln::kStampPictureSide);
    m_stampBoxes[1] = new CImagePaintBox(page, "PaintBoxStamp2", m_stampPoint);
    m_stampBoxes[1]->setGeometry(104, 58, kiln::kStampPictureSide, kiln::kStampPictureSide);
}

void CBrushOptionPages::ComboBoxBrushTypeSelect(int index) {
    // An index outside the range from freehand to curve, such as the -1 of an empty selection,
    // leaves the stroke shape as it was.
    if (index >= kiln::CMangaControl::ShapeFreehand && index <= kiln::CMangaControl::ShapeCurve)
        m_form.State().brushShape = index;
}

void CBrushOptionPages::ComboBoxStampModeSelect(int index) {
    m_form.UpdateTimer();
    // The pictures depend on the mode just chosen, so they are redrawn before the brush window may
    // open.
    m_form.UpdateView();
    // Patterns are picked in the brush panel's pattern list.
    TFormBrush* brush = m_form.BrushWindow();
    // Choosing the pattern mode opens the brush window only if it exists and is hidden; a visible
    // one is left as it is. Leaving the pattern mode does not close it.
    if (index == kStampModePattern && brush && !brush->isVisible()) {
        brush->Shown = true;
        brush->show();
    }
}

// Acts only while the normal brush is the tool. With another tool, or no normal brush, the dither
// box and stabiliser list keep their present state.
void CBrushOptionPages::EnableDisable() {
    if (!m_form.Tool().IsBrushBrush()) return;
    const kiln::CBrushInfo* brush = m_form.State().BrushNormal();
    if (!brush) return;
    const kiln::TBrushPageEnables enables = kiln::BrushPageEnables(*brush);
    m_form.EnableControls({"CheckBoxBrushDither"}, enables.dither);
    m_form.EnableControls({"ComboBoxBrushBuffer"}, enables.stabiliser);
}

// Has an effect only for the stamp tool in pattern mode with a brush window present. The mode is
// read from the control itself, since the drawing state has not yet received this copy.
void CBrushOptionPages::BeforeCopy() {
    kiln::CMangaControl& state = m_form.State();
    TFormBrush* brush = m_form.BrushWindow();
    if (!m_form.Tool().IsBrushStamp() || !brush) return;
    if (m_form.Option("ComboBoxStampMode")->Value() != kStampModePattern) return;
    // The brush window brings its pattern up to date first, so the depth and image taken below
    // belong to the current choice.
    brush->UpdateCurrentTexture();
    const kiln::CCurrentPattern& pattern = brush->CurrentPattern();
    // The stamp only reads the pattern; the drawing state's references are not const.
    state.texture32 = nullptr;
    // All three pointers are emptied before one is set, so a change from a 32-bit to an 8-bit
    // pattern leaves only texture8 filled. A depth other than 1, 8 or 32 leaves all three null.
    // The state gets addresses inside the brush window's pattern, not copies, and must not free
    // them.
    state.texture8 = nullptr;
    state.texture1 = nullptr;
    switch (pattern.Depth()) {
    case 1:
        state.texture1 = const_cast<kiln::CImage1*>(&pattern.Ink());
        break;
    case 8:
        state.texture8 = const_cast<kiln::CImage8*>(&pattern.Density());
        break;
    case 32:
        state.texture32 = const_cast<kiln::CImage32*>(&pattern.Colour());
        break;
    default:
        break;
    }
    // Redraws the source picture from the pattern that was just updated.
    UpdateView();
}

// Draws nothing without a document, an active layer or a chosen source point; UpdateView has
// already cleared both pictures, so they then stay blank inside their frames.
void CBrushOptionPages::DrawCopySource() {
    kiln::CDocument* child = m_form.Host().DocHost().active.AC();
    if (!child) return;
    const kiln::CMangaEventMouse& mouse = child->Mouse();
    const kiln::CMangaLayer* layer = child->Page().ActiveLayer();
    if (!mouse.stampSourceSet || !layer) return;
    kiln::DrawStampLayer(m_stampSource, *layer, mouse.stampSourceX, mouse.stampSourceY);
    // Once the first stroke has begun, the point the stamp copies from follows the pointer.
    if (mouse.stampOffsetPending) return;
    // The copy point keeps the pointer's distance from the stroke's target. With the target at x
    // 100, the pointer at 112 and the source at 40, dx is 12 and the second picture is drawn
    // around 52. The cast drops any fraction.
    const int dx = int(mouse.imageX - mouse.stampTargetX);
    const int dy = int(mouse.imageY - mouse.stampTargetY);
    kiln::DrawStampLayer(m_stampPoint, *layer, mouse.stampSourceX + dx, mouse.stampSourceY + dy);
}

// Clears, draws, frames and then repaints, in that order. Clearing first removes the last picture
// whenever a branch draws nothing, and framing comes after the drawing that could cover it. In
// pattern mode the second picture has no content, only its frame.
void CBrushOptionPages::UpdateView() {
    if (!m_form.Tool().IsBrushStamp()) return;
    kiln::ClearStampPicture(m_stampSource);
    kiln::ClearStampPicture(m_stampPoint);
    TFormBrush* brush = m_form.BrushWindow();
    if (m_form.Option("ComboBoxStampMode")->Value() == kStampModePattern) {
        if (brush) kiln::DrawStampPattern(m_stampSource, brush->CurrentPattern());
    } else {
        DrawCopySource();
    }
    kiln::FrameStampPicture(m_stampSource);
    kiln::FrameStampPicture(m_stampPoint);
    // The images changed in memory only; update() asks Qt to paint the boxes again.
    for (CImagePaintBox* box : m_stampBoxes) box->update();
}
