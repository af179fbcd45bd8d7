/*
 * Stacks two arrow buttons and reports each click through one callback, true for up.
 */
#include "app/widgets/arrow_stepper.h"

#include <QToolButton>

CArrowStepper::CArrowStepper(QWidget* parent, const char* objectName)
    : QWidget(parent), Up(new QToolButton(this)), Down(new QToolButton(this)) {
    setObjectName(QLatin1String(objectName));
    Up->setArrowType(Qt::UpArrow);
    Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Up, Down}) {
        // Holding an arrow down repeats clicked, and so the step.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, b] {
            // Calling an empty std::function would throw.
            if (OnStep) OnStep(b == Up);
        });
    }
}

void CArrowStepper::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    // The lower arrow takes the odd pixel: height 25 splits into 12 and 13.
    Up->setGeometry(0, 0, width(), half);
    Down->setGeometry(0, half, width(), height() - half);
}
