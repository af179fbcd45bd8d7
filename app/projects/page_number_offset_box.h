#pragma once
// The spin box of a nombre's offset, inward or upward, in the range the nombre dialogs allow.
#include "app/widgets/clamping_spin_box.h"
#include "app/widgets/named.h"

#include <QSpinBox>

inline QSpinBox* NombreOffsetBox(const char* name, QWidget* parent) {
    auto* box = Named(new TClampingSpinBox(parent), name);
    box->setRange(-1000, 1000);
    return box;
}
