/*
 * Asks for a gear by diameter, roundness and vertex count and redraws it as the last two change.
 * The size manager keeps the diameter and is told of each edit to the field or its unit, while
 * roundness and count stay in their widgets, where both the preview and GetGear read them.
 * Initialize gives the resolution before the dialog is shown, and GetGear is read after OK.
 */
#include "app/layerpanels/form_object_add_polygon.h"

#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/control/manga_control.h"
#include "core/geometry/shape.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The gear the dialog's settings make, in the drawing colour over a checker; its size is the
// preview's own, whatever the diameter.
class CGearPreview : public QWidget {
public:
    CGearPreview(QWidget* parent, const QSlider* round, const QSpinBox* count,
                 const kiln::CMangaControl& control)
        : QWidget(parent), m_round(round), m_count(count), m_control(control) {
        setFixedSize(100, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        constexpr int kCell = 4;
        // The parity of (x + y) / 4 picks the cell colour: (0, 0) gives 0 and white, (4, 0) gives
        // 1 and grey, (4, 4) gives 2 and white again.
        for (int y = 0; y < height(); y += kCell)
            for (int x = 0; x < width(); x += kCell)
                painter.fillRect(x, y, kCell, kCell,
                                 ((x + y) / kCell) % 2 ? QColor(0xE8, 0xE8, 0xE8) : Qt::white);
        kiln::CShape gear;
        // A radius of 45 about the centre of the 100 pixel square leaves a 5 pixel margin. The
        // ratio must be worked out as in GetGear, or the preview would differ from the gear that
        // is added.
        gear.Gear(50, 50, 45, m_round->value() / 100.0, m_count->value());
        QPolygonF outline;
        for (const kiln::CVector2<double>& point : gear.vertex) outline << QPointF(point.x, point.y);
        painter.setRenderHint(QPainter::Antialiasing, m_control.fillAA);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(m_control.Color().Word()));
        painter.drawPolygon(outline);
    }

private:
    const QSlider* m_round;
    const QSpinBox* m_count;
    const kiln::CMangaControl& m_control;
};

} // namespace

TFormObjectAddPolygon::TFormObjectAddPolygon(const kiln::CMangaControl& control, QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectAddPolygon"), QStringLiteral("多角形"), parent),
      EditR(Named(new QLineEdit(this), "EditR")), ComboBoxUnitR(Named(new QComboBox(this), "ComboBoxUnitR")),
      TrackBarRound(Named(new QSlider(Qt::Horizontal, this), "TrackBarRound")),
      LabelRoundValue(Named(new QLabel(QStringLiteral("50%"), this), "LabelRoundValue")),
      EditNum(Named(new TClampingSpinBox(this), "EditNum")), m_r(EditR), m_unitR(ComboBoxUnitR) {
    ComboBoxUnitR->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    TrackBarRound->setRange(1, 100);
    // Set before the signals are connected, so the label's starting text of 50% has to be kept in
    // step with this value by hand.
    TrackBarRound->setValue(50);
    EditNum->setRange(3, 200);
    EditNum->setValue(5);
    PaintBoxPreview = Named(new CGearPreview(this, TrackBarRound, EditNum, control), "PaintBoxPreview");

    auto* gear = Named(new QWidget, "TabSheetGear");
    auto* fields = new QGridLayout;
    fields->addWidget(Named(new QLabel(QStringLiteral("直径"), gear), "LabelDia"), 0, 0);
    fields->addWidget(EditR, 0, 1);
    fields->addWidget(ComboBoxUnitR, 0, 2);
    fields->addWidget(Named(new QLabel(QStringLiteral("丸み"), gear), "LabelRound"), 1, 0);
    fields->addWidget(TrackBarRound, 1, 1);
    fields->addWidget(LabelRoundValue, 1, 2);
    fields->addWidget(Named(new QLabel(QStringLiteral("角数"), gear), "LabelVertex"), 2, 0);
    fields->addWidget(EditNum, 2, 1);
    auto* row = new QHBoxLayout(gear);
    row->addLayout(fields);
    row->addWidget(PaintBoxPreview);
    auto* pages = Named(new QTabWidget(this), "PageControl");
    pages->addTab(gear, QStringLiteral("歯車"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    AddButtonRow(layout);
    FixSize();

    m_diameter.Init(&m_r, &m_unitR, nullptr, nullptr);
    m_diameter.SetX(kiln::CUnitSizeManager::UnitPixel, 100, m_dpi);
    // textEdited comes from typing and not from setText, so text written into the field by program
    // does not start this again.
    connect(EditR, &QLineEdit::textEdited, this, [this] { m_diameter.OnWidthKeyUp(m_dpi); });
    connect(ComboBoxUnitR, &QComboBox::activated, this, [this] { m_diameter.OnSelectUnitX(m_dpi); });
    connect(TrackBarRound, &QSlider::valueChanged, this, [this](int value) {
        LabelRoundValue->setText(QStringLiteral("%1%").arg(value));
        PaintBoxPreview->update();
    });
    connect(EditNum, &QSpinBox::valueChanged, PaintBoxPreview, qOverload<>(&QWidget::update));
    // Its user titles it at every use, before the first showing.
    TranslateCaptions();
}

// The edit handlers read m_dpi at each call, so the new value must be stored here as well as
// passed to the manager.
void TFormObjectAddPolygon::Initialize(int dpi) {
    m_dpi = dpi;
    m_diameter.SetDpi(dpi);
}

// The diameter is taken in pixels, whatever unit is shown. With a diameter of 100 and the slider
// at 50, the result is radius 50 and ratio 0.5, so an inner radius of 25.
bool TFormObjectAddPolygon::GetGear(double* radius, double* ratio, int* count) const {
    *radius = m_diameter.Width() * 0.5;
    *ratio = TrackBarRound->value() / 100.0;
    *count = EditNum->value();
    return true;
}
