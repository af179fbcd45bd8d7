#pragma once
// A named label of a UTF-8 text, as the dialogs' source texts are written.
#include "app/widgets/named.h"

#include <QLabel>

inline QLabel* Utf8Label(const char* name, const char* text, QWidget* parent) {
    return Named(new QLabel(QString::fromUtf8(text), parent), name);
}
