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

} // namespace

bool LoadScreenCursors() {
    InitProgramResources();
    bool all = true;
    for (const kiln::TCanvasCursor& entry : kiln::CanvasCursors()) {
        const QPixmap pixmap = RenderCursor(entry.name);
        if (pixmap.isNull()) {
            all = false;
            continue;
        }
        CursorTable()[entry.id] = QCursor(pixmap, entry.hotX, entry.hotY);
    }
    return all;
}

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
    const auto it = CursorTable().find(id);
    return it == CursorTable().end() ? QCursor(Qt::ArrowCursor) : it->second;
}
