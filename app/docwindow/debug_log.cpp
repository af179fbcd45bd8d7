/*
 * Sends log lines and section timings to the sink and keeps a status label, ignoring all three
 * while no sink is set.
 */
#include "app/docwindow/debug_log.h"

#include "core/base/tick.h"

namespace kiln {

void CDebugLog::PushString(const std::wstring& line) const {
    if (m_sink) m_sink(line);
}

void CDebugLog::BeginProc() {
    m_start = NTick();
}

void CDebugLog::EndProc(const std::wstring& label) const {
    if (m_sink) m_sink(label + std::to_wstring(NTick() - m_start) + L" [ms]");
}

void CDebugLog::UpdateLabel(const std::wstring& text) {
    if (m_sink) m_label = text;
}

} // namespace kiln
