#pragma once
// A control named as the caption translators and the tests find it, made in one expression.
#include <QObject>

template <class Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
