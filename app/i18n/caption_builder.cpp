/*
 * Puts a table's texts on a live form: one walk of the object tree pairs rows with objects, the
 * row's property picks a setter, and the setter writes the text, column headings every time and
 * the rest only where they differ. A setter's answer says whether the object's kind takes the
 * property, not whether anything changed; false or a missing object ends up as a reported name.
 * The Translate overloads add the current language, the search for the forms and, last, the
 * fitting of captions to their controls, which ApplyCaptions alone leaves out.
 */
#include "app/i18n/caption_builder.h"

#include "app/i18n/caption_dump.h"
#include "app/i18n/caption_fit.h"
#include "core/text/language_index.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace kiln {

namespace {

// An entry's text with its key column (after a tab, drawn by Qt in the menu's key column) kept.
bool SetActionText(QAction& action, const QString& caption) {
    const QString old = action.text();
    const qsizetype tab = old.indexOf(QLatin1Char('\t'));
    // The old text from its tab on is carried over: "Open\tCtrl+O" given the caption "Load"
    // becomes "Load\tCtrl+O". Setting the caption alone would drop the key column.
    const QString text = tab < 0 ? caption : caption + old.mid(tab);
    if (text == old) return true;
    action.setText(text);
    return true;
}

// True even when nothing was written, since the caller only asks whether the widget takes such a
// text.
template <typename Widget, typename Get, typename Set>
bool SetIfChanged(Widget* widget, const QString& text, Get get, Set set) {
    if ((widget->*get)() != text) (widget->*set)(text);
    return true;
}

// The tab widget that shows page as one of its tabs, hidden tabs included, and the tab's index.
QTabWidget* TabOf(QWidget& page, int& index) {
    for (QWidget* up = page.parentWidget(); up; up = up->parentWidget()) {
        // A page's direct parent is the tab widget's inner stack, hence the climb. The nearest tab
        // widget decides: for a control deeper inside a page indexOf gives -1, and the answer is
        // null without trying outer tab widgets.
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            index = tabs->indexOf(&page);
            return index >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

// The general QWidget case has to stay last, because menus, buttons, labels and group boxes are
// widgets too. A tab page that is itself a group box therefore gets its own title set, not its
// tab's text.
bool SetCaption(QObject& target, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(&target)) return SetActionText(*action, text);
    if (auto* menu = qobject_cast<QMenu*>(&target)) return SetActionText(*menu->menuAction(), text);
    if (auto* button = qobject_cast<QAbstractButton*>(&target))
        return SetIfChanged(button, text, &QAbstractButton::text, &QAbstractButton::setText);
    if (auto* label = qobject_cast<QLabel*>(&target))
        return SetIfChanged(label, text, &QLabel::text, &QLabel::setText);
    if (auto* group = qobject_cast<QGroupBox*>(&target))
        return SetIfChanged(group, text, &QGroupBox::title, &QGroupBox::setTitle);
    if (auto* page = qobject_cast<QWidget*>(&target)) {
        int index = -1;
        if (QTabWidget* tabs = TabOf(*page, index)) {
            if (tabs->tabText(index) != text) tabs->setTabText(index, text);
            return true;
        }
    }
    return false;
}

bool SetHint(QObject& target, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(&target)) {
        if (action->toolTip() != text) action->setToolTip(text);
        return true;
    }
    if (auto* widget = qobject_cast<QWidget*>(&target))
        return SetIfChanged(widget, text, &QWidget::toolTip, &QWidget::setToolTip);
    return false;
}

// The list is replaced whole and its first item selected, without a change signal: the program
// sets the index, nobody chose it. A list that already holds these items keeps its choice.
bool SetItems(QObject& target, const QStringList& items) {
    auto* combo = qobject_cast<QComboBox*>(&target);
    if (!combo) return false;
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown == items) return true;
    // Covers all three calls below: clearing, filling and selecting can each change the current
    // index and would otherwise signal it.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(0);
    return true;
}

// The column count goes first: a table ignores headings beyond its columns, and a tree would keep
// surplus columns. Three headings on a five-column view leave three columns.
bool SetColumns(QObject& target, const QStringList& headings) {
    if (auto* tree = qobject_cast<QTreeWidget*>(&target)) {
        tree->setColumnCount(int(headings.size()));
        tree->setHeaderLabels(headings);
        return true;
    }
    if (auto* table = qobject_cast<QTableWidget*>(&target)) {
        table->setColumnCount(int(headings.size()));
        table->setHorizontalHeaderLabels(headings);
        return true;
    }
    return false;
}

bool Set(QObject& target, TCaptionProperty property, const QString& text) {
    switch (property) {
    case TCaptionProperty::Title:
        if (auto* widget = qobject_cast<QWidget*>(&target))
            return SetIfChanged(widget, text, &QWidget::windowTitle, &QWidget::setWindowTitle);
        return false;
    case TCaptionProperty::Caption:
        return SetCaption(target, text);
    case TCaptionProperty::Hint:
        return SetHint(target, text);
    case TCaptionProperty::Status:
        if (auto* bar = qobject_cast<QStatusBar*>(&target)) {
            if (bar->currentMessage() != text) bar->showMessage(text);
            return true;
        }
        return false;
    case TCaptionProperty::Items:
        // Empty parts are kept, so "A\n\nB" gives three items and an empty text gives one empty
        // item, not an empty list.
        return SetItems(target, text.split(QLatin1Char('\n')));
    case TCaptionProperty::Columns:
        return SetColumns(target, text.split(QLatin1Char('\n')));
    }
    return false;
}

// The object each row names, nearest first; null where the form has none. One walk of the form
// serves every row, and it ends once every name is found: the controls sit near the top, the
// widgets' own inner parts below them.
std::vector<QObject*> RowTargets(QWidget& form, const TCaptionTable& table, int language) {
    // Each name once, however many rows set it; rows without a text here need no target.
    QHash<QString, qsizetype> slotOf;
    // -1 marks a row that needs no search. Rows naming A, A and B get slots 0, 0 and 1, so two
    // names are looked for.
    std::vector<qsizetype> rowSlot(table.rows.size(), -1);
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const TCaptionRow& row = table.rows[i];
        if (!row.object || !CaptionText(row, language)) continue;
        const QString name = QString::fromLatin1(row.object);
        auto slot = slotOf.constFind(name);
        // The size is read before the insert takes place, so slots run from 0 without gaps and can
        // index found.
        if (slot == slotOf.cend()) slot = slotOf.insert(name, slotOf.size());
        rowSlot[i] = *slot;
    }
    std::vector<QObject*> found(size_t(slotOf.size()), nullptr);
    qsizetype left = slotOf.size();
    QObjectList level = form.children();
    // Goes level by level, so of two objects with one name the shallower wins, and within a level
    // the first met. A name the form lacks keeps left above 0 and costs a walk of the whole tree.
    while (left > 0 && !level.isEmpty()) {
        QObjectList next;
        for (QObject* object : level) {
            next += object->children();
            // Layouts and the widgets' inner parts mostly go unnamed.
            const QString name = object->objectName();
            if (name.isEmpty()) continue;
            const auto slot = slotOf.constFind(name);
            if (slot != slotOf.cend() && !found[size_t(*slot)]) {
                found[size_t(*slot)] = object;
                // Leaves only the inner loop; the outer one then ends on left being 0.
                if (--left == 0) break;
            }
        }
        level = std::move(next);
    }
    std::vector<QObject*> targets(table.rows.size(), nullptr);
    for (size_t i = 0; i < table.rows.size(); ++i)
        targets[i] = !table.rows[i].object ? &form : rowSlot[i] < 0 ? nullptr : found[size_t(rowSlot[i])];
    return targets;
}

// A row for the form itself gets an empty object part, as in "FormBrush.", with the dot kept.
QString TargetName(const TCaptionTable& table, const TCaptionRow& row) {
    return QLatin1String(table.form) + QLatin1Char('.') + QLatin1String(row.object ? row.object : "");
}

} // namespace

std::vector<std::string> ApplyCaptions(QWidget& form, const TCaptionTable& table, int language) {
    std::vector<std::string> missing;
    const std::vector<QObject*> targets = RowTargets(form, table, language);
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const TCaptionRow& row = table.rows[i];
        const wchar_t* text = CaptionText(row, language);
        // Has to come before the target test: a named row without a text in this language has a
        // null target as well, and would be reported as missing.
        if (!text) continue;
        const QString value = QString::fromWCharArray(text);
        if (!targets[i] || !Set(*targets[i], row.property, value)) {
            missing.push_back(TargetName(table, row).toStdString());
            continue;
        }
        // Reached also when the control already showed the text, so a repeated run dumps its rows
        // again.
        if (CaptionDumpOpen()) DumpCaption(TargetName(table, row), value);
    }
    return missing;
}

// Hidden forms are found too, so a form can be translated before it first shows.
QWidget* FindForm(const TCaptionTable& table) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(table.form)) return widget;
    return nullptr;
}

void Translate(QWidget& form, const TCaptionTable& table) {
    for (const std::string& name : ApplyCaptions(form, table, SLocale()))
        qWarning("caption translation: %s not found", name.c_str());
    // Runs after the texts are set, because it measures what the controls now hold.
    FitCaptions(form);
}

void Translate(std::span<const TCaptionTable* const> tables) {
    // One pass over the top-level widgets finds every form: each pass visits every widget.
    QHash<QString, QWidget*> forms;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QString name = widget->objectName();
        // The first widget met keeps the name, as in FindForm; unnamed ones cannot match a table.
        if (!name.isEmpty() && !forms.contains(name)) forms.insert(name, widget);
    }
    for (const TCaptionTable* table : tables) {
        if (QWidget* form = forms.value(QLatin1String(table->form)))
            Translate(*form, *table);
        else
            qWarning("caption translation: form %s not found", table->form);
    }
}

void Translate(const TCaptionTable& table) {
    // A list of one, so a single table gets the same search and the same log line for a missing
    // form.
    const TCaptionTable* one[] = {&table};
    Translate(one);
}

} // namespace kiln
