#pragma once
// A pair of small up and down arrows beside a field, endless: each press says which way, and
// the owner changes its field by its own step.
#include <QWidget>

#include <functional>

class QToolButton;

class CArrowStepper : public QWidget {
public:
    CArrowStepper(QWidget* parent, const char* objectName);

    std::function<void(bool up)> OnStep;
    QToolButton* Up;
    QToolButton* Down;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
