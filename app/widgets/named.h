#pragma once
// A control named as the caption translators and the tests find it, made in one expression.
#include <QObject>
#include <QRect>

template <class Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Named, at a fixed place on its parent (dialogs laid out as their forms were drawn).
template <class Widget> Widget* Placed(Widget* widget, const char* name, const QRect& place) {
    widget->setGeometry(place);
    return Named(widget, name);
}
