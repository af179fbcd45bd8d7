#pragma once
// Qt's scroll bar as the core's scroll bar field (not owned). Qt counts the range as the
// positions the bar can take and its page step as both the thumb's length and the trough
// click's step; the core counts as Windows does. So Qt's maximum is the core's maximum minus
// the page plus 1, the page is Qt's page step, and a click in the trough is turned into the
// core's large step.
#include "core/base/scroll_bar_field.h"

#include <QObject>
#include <QScrollBar>

namespace kiln {

class CScrollBarAdapter : public QObject, public CScrollBarField {
public:
    explicit CScrollBarAdapter(QScrollBar* bar);

    void SetRange(int minimum, int maximum) override;
    void SetPageSize(int page) override;
    void SetSteps(int smallChange, int largeChange) override;
    int Position() const override { return m_bar->value(); }
    void SetPosition(int position) override { m_bar->setValue(position); }
    void SetVisible(bool visible) override { m_bar->setVisible(visible); }
    void SetEnabled(bool enabled) override { m_bar->setEnabled(enabled); }
    // The bar's own setting, whatever its parents are.
    bool Enabled() const override { return !m_bar->testAttribute(Qt::WA_ForceDisabled); }
    int Maximum() const override { return m_maximum; }
    int PageSize() const override { return m_page; }

private:
    void ApplyRange();
    void OnAction(int action);

    QScrollBar* m_bar;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_page = 10;
    int m_largeChange = 10;
};

} // namespace kiln
