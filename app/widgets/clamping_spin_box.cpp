/*
 * Checks the text at each edit: a whole number above the maximum is replaced by the maximum, and
 * everything else goes to QSpinBox's own rules.
 */
#include "app/widgets/clamping_spin_box.h"

QValidator::State TClampingSpinBox::validate(QString& text, int& pos) const {
    QString number = text;
    if (number.startsWith(prefix())) number.remove(0, prefix().size());
    if (number.endsWith(suffix())) number.chop(suffix().size());
    bool whole = false;
    // Read in 64 bits, so that a number too large for int is still recognised and clamped.
    const qlonglong typed = locale().toLongLong(number.trimmed(), &whole);
    if (whole && typed > maximum()) {
        text = prefix() + textFromValue(maximum()) + suffix();
        // The cursor goes after the last digit, before the suffix.
        pos = int(text.size() - suffix().size());
        return QValidator::Acceptable;
    }
    return QSpinBox::validate(text, pos);
}
