/*
 * Writes captions to a text file along two paths that meet in DumpCaption: the caption builder
 * passes each text it sets, and an event filter on the application reads back each window after it
 * shows. Both depend on the one file held by DumpFile, which stays null unless the environment
 * names a file that opens. The filter is installed only in that case, so an ordinary run pays just
 * the null test.
 */
#include "app/i18n/caption_dump.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabBar>

#include <memory>

namespace kiln {

namespace {

std::unique_ptr<QFile>& DumpFile() {
    static std::unique_ptr<QFile> file;
    return file;
}

QString NameOf(const QObject& object) {
    if (!object.objectName().isEmpty()) return object.objectName();
    // A drop-down menu goes by its entry in the menu above it.
    if (const auto* menu = qobject_cast<const QMenu*>(&object);
        menu && !menu->menuAction()->objectName().isEmpty())
        return menu->menuAction()->objectName();
    // Unnamed widgets go by their class, so several of them in one window can share a name in the
    // dump.
    return QString::fromLatin1(object.metaObject()->className());
}

// The texts a widget displays, in the order the artist reads them.
QStringList ShownTexts(const QWidget& widget) {
    QStringList texts;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        texts << label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        texts << button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        texts << group->title();
    else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        // An editable box holds what the artist typed; its list is the program's.
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    }
    if (const auto* menu = qobject_cast<const QMenu*>(&widget))
        for (const QAction* action : menu->actions()) texts << action->text();
    // Also removes menu separators, whose text is empty, so they make no lines.
    texts.removeAll(QString());
    return texts;
}

class CShownWindows : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            // Read once the showing is over: a window sets its captions as it first shows.
            if (widget->isWindow())
                QMetaObject::invokeMethod(
                    this,
                    [shown = QPointer<const QWidget>(widget)] {
                        // The call is queued, so by now the window may be deleted, which leaves
                        // the pointer null, or hidden again; either way there is nothing to read.
                        if (shown && shown->isVisible()) DumpShownWindow(*shown);
                    },
                    Qt::QueuedConnection);
        }
        // The filter sits on the whole application, so it must let each event through; true would
        // swallow it.
        return false;
    }
};

} // namespace

void OpenCaptionDumpFromEnvironment() {
    const QString path = qEnvironmentVariable("TOLVEX_CAPTION_DUMP");
    if (path.isEmpty()) return;
    auto file = std::make_unique<QFile>(path);
    // Append keeps the lines of earlier runs in the same file.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("caption dump: cannot open %s", qPrintable(path));
        return;
    }
    DumpFile() = std::move(file);
    // The application owns the filter and deletes it at its end. Without an application object
    // there are no "shown." lines, though captions are still dumped.
    if (qApp) qApp->installEventFilter(new CShownWindows(qApp));
}

bool CaptionDumpOpen() {
    return DumpFile() != nullptr;
}

void DumpCaption(const QString& target, const QString& text) {
    QFile* file = DumpFile().get();
    if (!file) return;
    QString line = target + QLatin1Char('\t') + text;
    // Comes before the closing line feed is added, which would otherwise be escaped too. Tabs
    // inside a text stay, so a reader must split a line at its first tab only.
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    file->write((line + QLatin1Char('\n')).toUtf8());
    // A scenario reads the file while the program runs.
    file->flush();
}

void DumpShownWindow(const QWidget& window) {
    const QString prefix = QStringLiteral("shown.") + NameOf(window);
    if (!window.windowTitle().isEmpty()) DumpCaption(prefix + QStringLiteral(".title"), window.windowTitle());
    // The window itself comes first, since a menu is its own window and holds its entries. Child
    // windows are left out, as they raise their own Show event.
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisibleTo(&window) && !child->isWindow()) widgets << child;
    for (const QWidget* widget : widgets)
        for (const QString& text : ShownTexts(*widget))
            DumpCaption(prefix + QLatin1Char('.') + NameOf(*widget), text);
}

} // namespace kiln
