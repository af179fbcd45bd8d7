#include "app/widgets/screen_cursors.h"

#include "app/widgets/canvas_cursors.h"
#include "app/widgets/program_resources.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>

#include <map>

namespace {

std::map<int, QCursor>& CursorTable() {
    static std::map<int, QCursor> table;
    return table;
}

// Sharp on high-density screens: drawn at the screen's pixel density.
QPixmap RenderCursor(const char* name) {
    QSvgRenderer svg(QStringLiteral(":/cursors/%1.svg").arg(QLatin1String(name)));
    if (!svg.isValid()) return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const int side = qRound(kiln::kCanvasCursorSide * ratio);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The table's cursor of the id, drawn at its first use; the arrow when the id has none or its
// picture does not render.
QCursor TableCursor(int id) {
    std::map<int, QCursor>& table = CursorTable();
    if (const auto it = table.find(id); it != table.end()) return it->second;
    QCursor cursor(Qt::ArrowCursor);
    for (const kiln::TCanvasCursor& entry : kiln::CanvasCursors())
        if (entry.id == id) {
            InitProgramResources();
            if (const QPixmap pixmap = RenderCursor(entry.name); !pixmap.isNull())
                cursor = QCursor(pixmap, entry.hotX, entry.hotY);
        }
    table[id] = cursor;
    return cursor;
}

} // namespace

QCursor ScreenCursor(int id) {
    switch (id) {
    case kiln::kCursorIBeam:
        return Qt::IBeamCursor;
    case kiln::kCursorHourglass:
        return Qt::WaitCursor;
    case kiln::kCursorNo:
        return Qt::ForbiddenCursor;
    default:
        break;
    }
    return TableCursor(id);
}
