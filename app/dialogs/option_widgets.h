#pragma once
// Binding an option dialog's check boxes to the ticks and enabled states of its rules.
#include "app/dialogs/option_check.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace kiln {

inline void ShowCheck(QCheckBox* box, const TOptionCheck& check) {
    const QSignalBlocker block(box);
    box->setChecked(check.checked);
    box->setEnabled(check.enabled);
}

inline void TakeCheck(const QCheckBox* box, TOptionCheck& check) {
    check.checked = box->isChecked();
}

} // namespace kiln
