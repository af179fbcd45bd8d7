#pragma once
// What a window shows in Japanese or Chinese script: its title and the texts of its labels,
// buttons, group boxes, tabs and list entries, each as "Window object: text". A control counts
// for the window it shows in, not for a window its own window belongs to.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include <string>
#include <vector>

namespace kiln::test {

inline bool EastAsian(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

inline std::vector<std::string> EastAsianTexts(const QWidget& window) {
    std::vector<std::string> found;
    const auto check = [&](const QWidget* control, const QString& text) {
        if (control->window() != &window || !EastAsian(text)) return;
        const QString name = control == &window ? QStringLiteral("title") : control->objectName();
        found.push_back(std::string(window.metaObject()->className()) + " " + name.toStdString() + ": " +
                        text.toStdString());
    };
    check(&window, window.windowTitle());
    for (const QLabel* label : window.findChildren<QLabel*>()) check(label, label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        check(button, button->text());
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) check(box, box->title());
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i) check(tabs, tabs->tabText(i));
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        for (int i = 0; i < list->count(); ++i) check(list, list->itemText(i));
    return found;
}

} // namespace kiln::test
