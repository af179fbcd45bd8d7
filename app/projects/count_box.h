#pragma once
// A named spin box for a count or a gap, with its range and starting value.
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/named.h"

#include <QSpinBox>

inline QSpinBox* CountBox(const char* name, int low, int high, int value, QWidget* parent) {
    auto* box = Named(new TClampingSpinBox(parent), name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}
