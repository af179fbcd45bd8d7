/*
 * Draws outlines in pairs of passes, each under a CPenPass that sets the pen for one scope and
 * then restores the painter. Rectangles are built from ViewDrawLine, while ellipses and polygons
 * run their own passes. ViewDrawPreviews picks the function by kind and cuts coordinates to whole
 * pixels.
 */
#include "platform/outline_drawing.h"

#include <QPainter>
#include <QPolygon>

#include <cstdlib>

namespace kiln {

namespace {

// The pen of one pass, restored when the pass is drawn.
class CPenPass {
public:
    CPenPass(QPainter* painter, Qt::GlobalColor colour) : m_painter(painter) {
        m_painter->save();
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        // Width 0 makes a cosmetic pen: one pixel wide whatever the painter's scale.
        m_painter->setPen(QPen(colour, 0));
        m_painter->setBrush(Qt::NoBrush);
    }
    ~CPenPass() { m_painter->restore(); }

private:
    QPainter* m_painter;
};

// One pixel down for a box or line wider than it is high, else one pixel right.
QPoint WhiteShift(int dx, int dy) {
    // A 10 by 3 line shifts down, a 3 by 10 one right; a tie such as 5 by 5 goes right.
    return std::abs(dx) > std::abs(dy) ? QPoint(0, 1) : QPoint(1, 0);
}

} // namespace

void ViewDrawLine(QPainter* painter, int x1, int y1, int x2, int y2) {
    const QPoint shift = WhiteShift(x1 - x2, y1 - y2);
    {
        CPenPass black(painter, Qt::black);
        painter->drawLine(x1, y1, x2, y2);
    }
    CPenPass white(painter, Qt::white);
    painter->drawLine(QPoint(x1, y1) + shift, QPoint(x2, y2) + shift);
}

void ViewDrawRect(QPainter* painter, int x, int y, int width, int height) {
    // Each edge picks its own shift, so for (0, 0, 10, 5) the white edges lie at y 1 and 6 and at
    // x 1 and 11.
    ViewDrawLine(painter, x, y, x + width, y);
    ViewDrawLine(painter, x, y + height, x + width, y + height);
    ViewDrawLine(painter, x, y, x, y + height);
    ViewDrawLine(painter, x + width, y, x + width, y + height);
}

void ViewDrawEllipse(QPainter* painter, int left, int top, int right, int bottom) {
    // QRect counts its second corner as inside, hence the 1 taken off: 0 to 10 gives a width of
    // 10.
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    {
        CPenPass black(painter, Qt::black);
        painter->drawEllipse(box);
    }
    CPenPass white(painter, Qt::white);
    painter->drawEllipse(box.translated(WhiteShift(right - left, bottom - top)));
}

void ViewDrawPolygon(QPainter* painter, const std::vector<QPointF>& points) {
    QPolygon line;
    for (const QPointF& p : points) line << QPoint(int(p.x()), int(p.y())); // toward zero
    {
        // White goes first here, so black stays on top where the two lines cross.
        CPenPass white(painter, Qt::white);
        painter->drawPolyline(line.translated(1, 1));
    }
    CPenPass black(painter, Qt::black);
    painter->drawPolyline(line);
}

void ViewDrawPreviews(QPainter* painter, const std::vector<TPreviewShape>& shapes) {
    for (const TPreviewShape& shape : shapes) {
        const std::vector<CVector2d>& p = shape.points;
        switch (shape.kind) {
        case TPreviewShape::Line:
            // A line without exactly two points draws nothing.
            if (p.size() == 2) ViewDrawLine(painter, int(p[0].x), int(p[0].y), int(p[1].x), int(p[1].y));
            break;
        case TPreviewShape::Rect:
            if (p.size() == 2) ViewDrawRect(painter, int(p[0].x), int(p[0].y), int(p[1].x), int(p[1].y));
            break;
        case TPreviewShape::Ellipse:
            if (p.size() == 2) ViewDrawEllipse(painter, int(p[0].x), int(p[0].y), int(p[1].x), int(p[1].y));
            break;
        case TPreviewShape::Polygon: {
            std::vector<QPointF> points;
            for (const CVector2d& v : p) points.emplace_back(v.x, v.y);
            ViewDrawPolygon(painter, points);
            break;
        }
        }
    }
}

} // namespace kiln
