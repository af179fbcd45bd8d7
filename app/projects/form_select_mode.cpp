/*
 * Lets the user set two selection colours and their opacities. The colours are edited in m_colors,
 * a working copy, while the opacities stay in the sliders until OK, when Ask joins both in its
 * answer. Changes end in UpdateView, which refills the swatches, rewrites the value labels and
 * asks for a repaint. CTrackBarBox ties a slider that draws and tracks itself to a widget: it
 * forwards the mouse, calls onChange and paints the bar's picture.
 */
#include "app/projects/form_select_mode.h"

#include "app/widgets/bitmap_box.h"
#include "app/widgets/colour_chooser_word.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/base/system_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

// The bar is borrowed, not owned, so it has to outlive the widget's painting and mouse handling.
CTrackBarBox::CTrackBarBox(const char* objectName, kiln::CMultiTrackBar* bar, QWidget* parent)
    : QWidget(parent), m_bar(bar) {
    setObjectName(QLatin1String(objectName));
    setFixedSize(bar->Rect().width, bar->Rect().height);
}

void CTrackBarBox::paintEvent(QPaintEvent*) {
    // The bar brings its own picture up to date first; the widget then only copies it.
    m_bar->UpdateView();
    QPainter painter(this);
    painter.drawImage(0, 0, kiln::OpaqueImage(*m_bar));
}

void CTrackBarBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_bar->OnMouseDown(at.x(), at.y());
    if (onChange) onChange();
}

void CTrackBarBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_bar->OnMouseMove(at.x(), at.y());
    // Moves outside a drag still reach the bar but cause no refresh of the form.
    if (m_bar->Dragging() && onChange) onChange();
}

void CTrackBarBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_bar->OnMouseUp(at.x(), at.y());
    if (onChange) onChange();
}

namespace {

// Adds the one handle, index 0, that Ask later sets and reads. It starts at the top of the 0 to
// 255 range.
void InitSlider(kiln::CMultiTrackBar& bar) {
    bar.InitPos(0, 0, TFormSelectMode::kSliderWidth, TFormSelectMode::kSliderHeight);
    bar.InitRange(0, 255, 255);
    bar.AddPos(255);
}

// A group of the swatch and the opacity slider; the group and its two labels carry the names the
// caption rows know them by.
struct TSectionNames {
    const char* heading;
    const char* color;
    const char* opacity;
};

QWidget* Section(const QString& title, const TSectionNames& names, CBitmapBox* swatch, CTrackBarBox* slider,
                 QLabel* value, QWidget* parent) {
    auto* box = Named(new QGroupBox(title, parent), names.heading);
    auto* grid = new QGridLayout(box);
    grid->addWidget(Named(new QLabel(QStringLiteral("色"), box), names.color), 0, 0);
    grid->addWidget(swatch, 0, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("不透明度"), box), names.opacity), 1, 0);
    grid->addWidget(slider, 1, 1);
    grid->addWidget(value, 1, 2);
    return box;
}

} // namespace

TFormSelectMode::TFormSelectMode(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormSelectMode"), QStringLiteral("選択範囲カラー設定"), parent),
      m_swatch(kSwatchSide, kSwatchSide), m_swatch2(kSwatchSide, kSwatchSide) {
    // Both sliders are set up before their CTrackBarBox is made, as its constructor fixes the
    // widget's size from the bar's rectangle.
    InitSlider(m_alpha);
    InitSlider(m_alpha2);
    PaintBox = new CBitmapBox("PaintBox", &m_swatch, kSwatchSide, kSwatchSide, this);
    PaintBox2 = new CBitmapBox("PaintBox2", &m_swatch2, kSwatchSide, kSwatchSide, this);
    PaintBoxAlpha = new CTrackBarBox("PaintBoxAlpha", &m_alpha, this);
    PaintBoxAlpha2 = new CTrackBarBox("PaintBoxAlpha2", &m_alpha2, this);
    LabelAlpha = Named(new QLabel(this), "LabelAlpha");
    LabelAlpha2 = Named(new QLabel(this), "LabelAlpha2");
    for (CBitmapBox* swatch : {PaintBox, PaintBox2}) swatch->setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Section(QStringLiteral("強調表示色 (非選択部)"),
                              {"LabelEmphasis", "LabelColor", "LabelTrans"}, PaintBox, PaintBoxAlpha,
                              LabelAlpha, this));
    layout->addWidget(Section(QStringLiteral("クイックマスク色 (選択ペン)"),
                              {"LabelQuickMask", "LabelQuickColor", "LabelQuickTrans"}, PaintBox2,
                              PaintBoxAlpha2, LabelAlpha2, this));
    AddButtonRow(layout);
    FixSize();
    PaintBoxAlpha->onChange = PaintBoxAlpha2->onChange = [this] { UpdateView(); };
    connect(PaintBox, &CBitmapBox::pressed, this, [this] { PickColor(m_colors.selectColor); });
    connect(PaintBox2, &CBitmapBox::pressed, this, [this] { PickColor(m_colors.quickMaskColor); });
}

std::optional<TSelectModeColors> TFormSelectMode::Ask(const TSelectModeColors& shown) {
    m_colors = shown;
    m_alpha.SetPosForce(0, shown.selectAlpha);
    m_alpha2.SetPosForce(0, shown.quickMaskAlpha);
    UpdateView();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The sliders don't write to m_colors, which still has the opacities Ask was given, so the
    // chosen ones are filled in from the bars here.
    TSelectModeColors chosen = m_colors;
    chosen.selectAlpha = int(m_alpha.Pos(0));
    chosen.quickMaskAlpha = int(m_alpha2.Pos(0));
    return chosen;
}

// colour refers to a field of m_colors, so a pick changes the working copy alone and reaches the
// caller only through Ask's answer on OK. Cancelling the chooser leaves the colour untouched.
void TFormSelectMode::PickColor(kiln::TBpp32& colour) {
    uint32_t chosen = kiln::ChooserWord(colour);
    if (kiln::ColorDialog(kiln::kFullColourChooser, &chosen)) colour = kiln::FromChooserWord(chosen);
    UpdateView();
}

void TFormSelectMode::UpdateView() {
    m_swatch.Fill(m_colors.selectColor);
    m_swatch2.Fill(m_colors.quickMaskColor);
    for (auto [label, bar] : {std::pair{LabelAlpha, &m_alpha}, std::pair{LabelAlpha2, &m_alpha2}}) {
        // The text is compared first, so moving one slider doesn't set the other's label again.
        const QString value = QString::number(int(bar->Pos(0)));
        if (label->text() != value) label->setText(value);
    }
    // update only queues a repaint, so several changes in a row can be painted in one go.
    for (QWidget* box : std::initializer_list<QWidget*>{PaintBox, PaintBox2, PaintBoxAlpha, PaintBoxAlpha2})
        box->update();
}
