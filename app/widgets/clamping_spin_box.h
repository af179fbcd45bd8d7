#pragma once
// A whole-number box whose typed value past its maximum becomes the maximum. Qt's own box refuses
// the keystroke that goes past it, so "300" typed into a box of at most 256 reads 30, a value the
// artist never asked for; here it reads 256, as the arrows and the other fields stop there.
#include <QSpinBox>

class TClampingSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
};
