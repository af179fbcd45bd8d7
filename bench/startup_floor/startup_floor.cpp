// The floor of a start: the least a Qt 6 program does to show a main window like ours (a menu
// bar, an MDI area and a status bar over the screen's free area), timed by the start-up benchmark
// to its first paint. It writes "start-up: first paint" to the probe descriptor the benchmark
// names in TOLVEX_STARTUP_PROBE_FD, as the program does, and then runs until it is ended.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <cstdlib>
#include <unistd.h>

namespace {

class CFloorPaintWatch : public QObject {
public:
    explicit CFloorPaintWatch(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || !widget || widget->window() != &m_window) return false;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, [] {
            static const char line[] = "start-up: first paint\n";
            if (const char* fd = std::getenv("TOLVEX_STARTUP_PROBE_FD"))
                if (::write(std::atoi(fd), line, sizeof line - 1) < 0) std::exit(1);
        });
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.setCentralWidget(new QMdiArea(&window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    CFloorPaintWatch watch(window);
    window.show();
    return QApplication::exec();
}
