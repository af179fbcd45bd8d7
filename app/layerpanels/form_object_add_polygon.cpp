#include "app/layerpanels/form_object_add_polygon.h"

#include "app/widgets/dialog_placement.h"
#include "app/widgets/named.h"
#include "core/control/manga_control.h"
#include "core/control/marlet_manager.h"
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

using kiln::InterfaceCaption;

namespace {

// The gear the dialog's settings make, in the drawing colour over a checker; its size is the
// preview's own, whatever the diameter.
class CGearPreview : public QWidget {
public:
    CGearPreview(QWidget* parent, const QSlider* round, const QSpinBox* count)
        : QWidget(parent), m_round(round), m_count(count) {
        setFixedSize(100, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        constexpr int kCell = 4;
        for (int y = 0; y < height(); y += kCell)
            for (int x = 0; x < width(); x += kCell)
                painter.fillRect(x, y, kCell, kCell,
                                 ((x + y) / kCell) % 2 ? QColor(0xE8, 0xE8, 0xE8) : Qt::white);
        kiln::CShape gear;
        gear.Gear(50, 50, 45, m_round->value() / 100.0, m_count->value());
        QPolygonF outline;
        for (const kiln::CVector2<double>& point : gear.vertex) outline << QPointF(point.x, point.y);
        const kiln::CMangaControl* control = kiln::AM()->Control();
        painter.setRenderHint(QPainter::Antialiasing, control->fillAA);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(control->Color().Word()));
        painter.drawPolygon(outline);
    }

private:
    const QSlider* m_round;
    const QSpinBox* m_count;
};

} // namespace

TFormObjectAddPolygon::TFormObjectAddPolygon(QWidget* parent)
    : CFixedDialog(QStringLiteral("FormObjectAddPolygon"),
                   InterfaceCaption({L"多角形", L"Polygon", L"多边形"}), parent),
      EditR(Named(new QLineEdit(this), "EditR")), ComboBoxUnitR(Named(new QComboBox(this), "ComboBoxUnitR")),
      TrackBarRound(Named(new QSlider(Qt::Horizontal, this), "TrackBarRound")),
      LabelRound(Named(new QLabel(QStringLiteral("50%"), this), "LabelRound")),
      EditNum(Named(new QSpinBox(this), "EditNum")), m_r(EditR), m_unitR(ComboBoxUnitR) {
    BitBtnCancel->setText(InterfaceCaption({L"キャンセル", L"Cancel", L"取消"}));
    ComboBoxUnitR->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    TrackBarRound->setRange(1, 100);
    TrackBarRound->setValue(50);
    EditNum->setRange(3, 200);
    EditNum->setValue(5);
    PaintBoxPreview = Named(new CGearPreview(this, TrackBarRound, EditNum), "PaintBoxPreview");

    auto* fields = new QGridLayout;
    fields->addWidget(Named(new QLabel(InterfaceCaption({L"直径", L"Diameter", L"直径"}), this), "LabelR"), 0,
                      0);
    fields->addWidget(EditR, 0, 1);
    fields->addWidget(ComboBoxUnitR, 0, 2);
    fields->addWidget(
        Named(new QLabel(InterfaceCaption({L"丸み", L"Round", L"圆度"}), this), "LabelRoundCaption"), 1, 0);
    fields->addWidget(TrackBarRound, 1, 1);
    fields->addWidget(LabelRound, 1, 2);
    fields->addWidget(Named(new QLabel(InterfaceCaption({L"角数", L"Vertex", L"角数"}), this), "LabelNum"), 2,
                      0);
    fields->addWidget(EditNum, 2, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(fields);
    row->addWidget(PaintBoxPreview);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(InterfaceCaption({L"歯車", L"Gear", L"齿轮"}), this));
    layout->addLayout(row);
    AddButtonRow(layout);
    FixSize();

    m_diameter.Init(&m_r, &m_unitR, nullptr, nullptr);
    m_diameter.SetX(kiln::CUnitSizeManager::UnitPixel, 100, m_dpi);
    connect(EditR, &QLineEdit::textEdited, this, [this] { m_diameter.OnWidthKeyUp(m_dpi); });
    connect(ComboBoxUnitR, &QComboBox::activated, this, [this] { m_diameter.OnSelectUnitX(m_dpi); });
    connect(TrackBarRound, &QSlider::valueChanged, this, [this](int value) {
        LabelRound->setText(QStringLiteral("%1%").arg(value));
        PaintBoxPreview->update();
    });
    connect(EditNum, &QSpinBox::valueChanged, PaintBoxPreview, qOverload<>(&QWidget::update));
}

void TFormObjectAddPolygon::Initialize(int dpi) {
    m_dpi = dpi;
    m_diameter.SetDpi(dpi);
}

bool TFormObjectAddPolygon::GetGear(double* radius, double* ratio, int* count) const {
    *radius = m_diameter.Width() * 0.5;
    *ratio = TrackBarRound->value() / 100.0;
    *count = EditNum->value();
    return true;
}
