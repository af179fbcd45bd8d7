#include "platform/scroll_bar_adapter.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

CScrollBarAdapter::CScrollBarAdapter(QScrollBar* bar) : QObject(bar), m_bar(bar) {
    connect(bar, &QAbstractSlider::actionTriggered, this, &CScrollBarAdapter::OnAction);
    ApplyRange();
}

void CScrollBarAdapter::SetRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    ApplyRange();
}

void CScrollBarAdapter::SetPageSize(int page) {
    m_page = std::max(page, 0);
    ApplyRange();
}

void CScrollBarAdapter::SetSteps(int smallChange, int largeChange) {
    m_bar->setSingleStep(smallChange);
    m_largeChange = largeChange;
}

void CScrollBarAdapter::ApplyRange() {
    // A page larger than the range leaves nothing to scroll: the bar stays at its minimum.
    const int64_t last = int64_t(m_maximum) - std::max(m_page, 1) + 1;
    m_bar->setPageStep(m_page);
    m_bar->setRange(m_minimum, int(std::max<int64_t>(last, m_minimum)));
}

void CScrollBarAdapter::OnAction(int action) {
    // Called before the move takes effect: the trough click moves by the large step instead.
    if (action == QAbstractSlider::SliderPageStepAdd)
        m_bar->setSliderPosition(m_bar->value() + m_largeChange);
    else if (action == QAbstractSlider::SliderPageStepSub)
        m_bar->setSliderPosition(m_bar->value() - m_largeChange);
}

} // namespace kiln
