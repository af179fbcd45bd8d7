#pragma once
// Sends the key and wheel events of one control to its form instead, so that keys and wheel
// turns on the document window's transform-panel controls reach the canvas.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kiln {

class CHookMessage : public QObject {
public:
    enum : int { HM_Wheel = 1, HM_KeyDown = 2, HM_KeyUp = 4 };

    ~CHookMessage() override;

    // Hooks control until this object or the control goes away; events not in mask stay with it.
    void Set(QWidget* owner, QWidget* control, int mask);
    void SetMask(int mask);
    // Whether a hook sends control's events of the kinds given to its form.
    static bool Redirects(const QWidget* control, int kinds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_control;
    int m_mask = 0;
};

} // namespace kiln
