/*
 * Builds the option pages' check boxes, labels, lists and number boxes. Each control is
 * constructed with the page as its Qt parent, so the page deletes it and the returned pointer is
 * only borrowed.
 */
#include "app/toolpanels/option_widgets.h"

#include "app/i18n/message_tables.h"
#include "core/panelviews/tool_option_table.h"
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

QCheckBox* OptionCheck(QWidget* page, const char* name, const char* caption, const QRect& place) {
    return Placed(new QCheckBox(QString::fromUtf8(caption), page), name, place);
}

QLabel* OptionLabel(QWidget* page, const char* name, const char* caption, const QRect& place) {
    return Placed(new QLabel(QString::fromUtf8(caption), page), name, place);
}

QComboBox* OptionList(QWidget* page, const char* name, int first, int last, const QRect& place) {
    auto* list = Placed(new QComboBox(page), name, place);
    // Both ends count: first 5 and last 7 give three items, and the item at index i shows text
    // first + i. A last below first leaves the list empty.
    for (int id = first; id <= last; ++id) list->addItem(QString::fromStdWString(kiln::ControlStr(id)));
    return list;
}

QComboBox* OptionList(QWidget* page, const char* name, std::initializer_list<const char*> items,
                      const QRect& place) {
    auto* list = Placed(new QComboBox(page), name, place);
    for (const char* item : items) list->addItem(QString::fromUtf8(item));
    return list;
}

QComboBox* GapLevelList(QWidget* page, const char* name, const QRect& place) {
    auto* list = Placed(new QComboBox(page), name, place);
    // GapSize alone sets the number of items: the loop ends at the first level whose gap is not
    // above 0, and an item's index equals its level.
    for (int level = 0; kiln::GapSize(true, level) > 0; ++level)
        list->addItem(QStringLiteral("%1 px").arg(kiln::GapSize(true, level)));
    return list;
}

QSpinBox* OptionSpin(QWidget* page, const char* name, const QRect& place) {
    return Placed(new TClampingSpinBox(page), name, place);
}
