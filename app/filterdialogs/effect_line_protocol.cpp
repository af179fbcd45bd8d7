/*
 * Decides from clock readings and snapshots of the controls when a preview runs and in which form,
 * while the time, the control positions and the drawing come from callbacks. A change leaves a
 * difference or the dragged flag behind, and Tick turns it into one full preview after the quiet
 * time.
 */
#include "app/filterdialogs/effect_line_protocol.h"

namespace kiln {

// The seed is read through the member m_clock, which is declared before m_seed; the parameter is
// already moved from.
CEffectLineProtocol::CEffectLineProtocol(std::function<uint32_t()> clock, std::function<TState()> state,
                                         TPreview preview)
    : m_clock(std::move(clock)), m_state(std::move(state)), m_preview(std::move(preview)), m_seed(m_clock()) {
}

void CEffectLineProtocol::InitState() {
    m_dragged = false;
    m_snapshot = m_state();
    if (m_onSnapshot) m_onSnapshot();
    m_lastChange = m_clock();
}

bool CEffectLineProtocol::StateChanged() const {
    return m_dragged || m_state() != m_snapshot;
}

void CEffectLineProtocol::SliderChanged() {
    if (m_resetting) return;
    Preview(true);
    // Read after the preview, so the time spent drawing does not count as quiet time.
    m_lastChange = m_clock();
}

void CEffectLineProtocol::Touched() {
    if (!m_resetting) m_lastChange = m_clock();
}

void CEffectLineProtocol::Tick() {
    // Unsigned difference: right across the wrap of the millisecond tick.
    if (!StateChanged() || m_clock() - m_lastChange < kQuietMs) return;
    InitState();
    Preview(false);
}

void CEffectLineProtocol::Reset(const std::function<void()>& apply) {
    m_resetting = true;
    apply();
    m_resetting = false;
    Preview(false);
    InitState();
}

void CEffectLineProtocol::Preview(bool fast) {
    const uint32_t start = m_clock();
    // After a full preview of 200 ms fast ones get lineMode true, until a later full preview takes
    // under 151 ms.
    m_preview(fast, fast && m_lastFullMs >= kSlowPreviewMs);
    if (!fast) m_lastFullMs = m_clock() - start;
}

} // namespace kiln
