/*
 * Walks the flat table once and rebuilds the menu tree from the entry levels. An entry followed by
 * a deeper one opens a menu; any other goes into the menu open one level above it, as a separator
 * or, through Bind, as an action.
 */
#include "app/mainwindow/main_menu_builder.h"

#include "app/mainwindow/main_menu_table.h"

#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

#include <array>

namespace {

QString Caption(const kiln::TMainMenuEntry& entry) {
    return QString::fromWCharArray(entry.caption.ja);
}

void Bind(QAction* action, const kiln::TMainMenuEntry& entry, QObject* handlers) {
    action->setObjectName(QLatin1String(entry.name));
    action->setProperty(kMenuHandlerProperty, QByteArray(entry.handler));
    if (!entry.handler) {
        action->setEnabled(false);
    } else {
        // The slot is looked up by name when the action fires, so it must be invokable. The lambda
        // keeps only the pointer to the name, which must live as long as the connection.
        const char* slot = entry.handler;
        QObject::connect(action, &QAction::triggered, handlers,
                         [handlers, slot] { QMetaObject::invokeMethod(handlers, slot); });
    }
    if (*entry.caption.ja == L'\0') action->setVisible(false);
}

} // namespace

void BuildMainMenu(QMenuBar* bar, QObject* handlers) {
    const auto table = kiln::MainMenuTable();
    // The open menu of each level: [0] a menu of the bar, [1] a submenu of it.
    std::array<QMenu*, 2> open{};
    for (size_t i = 0; i < table.size(); ++i) {
        const kiln::TMainMenuEntry& entry = table[i];
        // A level 0 entry has no parent, so a deeper entry must follow it: the last two branches
        // use parent unchecked.
        QMenu* parent = entry.level > 0 ? open[entry.level - 1] : nullptr;
        // Levels 0, 1, 2, 1 at the table's end make the second entry a submenu in open[1] and the
        // fourth a plain entry of open[0].
        const bool submenu = i + 1 < table.size() && table[i + 1].level > entry.level;
        if (submenu) {
            QMenu* menu = parent ? parent->addMenu(Caption(entry)) : bar->addMenu(Caption(entry));
            menu->menuAction()->setObjectName(QLatin1String(entry.name));
            open[entry.level] = menu;
        } else if (kiln::IsSeparator(entry)) {
            QAction* separator = parent->addSeparator();
            if (entry.name) {
                separator->setObjectName(QLatin1String(entry.name));
                separator->setVisible(false);
            }
        } else {
            Bind(parent->addAction(Caption(entry)), entry, handlers);
        }
    }
}
