#pragma once
// What a window shows on the target a caption row names, read back the way an artist sees it, and
// the case tables the caption tests compare it with.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace kiln {

// One caption as each interface language shows it.
struct TShownCaption {
    const char* form;
    const char* object; // null for the window title
    const wchar_t* ja;
    const wchar_t* en;
    const wchar_t* zh;

    // The text in the language (0 ja, 1 en, 2 zh).
    QString In(int language) const {
        return QString::fromWCharArray(language == 1 ? en : language == 2 ? zh : ja);
    }
};

// The title of the window (object null), or the text of the named action, menu, button, label,
// group box, status bar, edit box, combo box or list box (its items, one per line) or tab page.
inline QString ShownCaption(QWidget& window, const char* object) {
    if (!object) return window.windowTitle();
    QObject* target = window.findChild<QObject*>(QLatin1String(object));
    if (auto* menu = qobject_cast<QMenu*>(target)) target = menu->menuAction();
    if (auto* action = qobject_cast<QAction*>(target)) return action->text();
    if (auto* button = qobject_cast<QAbstractButton*>(target)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(target)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(target)) return group->title();
    if (auto* bar = qobject_cast<QStatusBar*>(target)) return bar->currentMessage();
    if (auto* edit = qobject_cast<QLineEdit*>(target)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items.join(QLatin1Char('\n'));
    }
    if (auto* list = qobject_cast<QListWidget*>(target)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items.join(QLatin1Char('\n'));
    }
    if (auto* page = qobject_cast<QWidget*>(target))
        for (QWidget* up = page->parentWidget(); up; up = up->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) return tabs->tabText(tabs->indexOf(page));
    return QStringLiteral("(no %1)").arg(QLatin1String(object));
}

} // namespace kiln
