#pragma once
// A named combo box offering values that may also be typed; typed text stays out of the list.
#include "app/widgets/named.h"

#include <QComboBox>
#include <QStringList>

inline QComboBox* EditableCombo(const char* name, const QStringList& items, QWidget* parent) {
    auto* box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    return box;
}
