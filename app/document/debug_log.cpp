/*
 * Passes log lines, a status line and a contact line to three sinks that Show sets and Hide
 * clears. The line sink alone decides whether the log counts as shown. Lines from PushKept wait in
 * m_kept until that sink exists, while the stopwatch and the last label texts outlive Hide.
 */
#include "app/document/debug_log.h"

namespace kiln {
namespace {

// Durations are printed as the 32-bit counter's signed difference, so a wrap of the counter
// between start and end still reads as the short time it was.
std::wstring Millis(uint64_t value) {
    // A start at 0xFFFFFFF0 and an end at 0x10 give 32. A difference of 2^31 or more prints as
    // negative.
    return std::to_wstring(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

} // namespace

void CDebugLog::Show(TSink line, TSink status, TSink contacts) {
    m_sink = std::move(line);
    m_status = std::move(status);
    m_contactSink = std::move(contacts);
    if (!m_sink) return;
    for (const std::wstring& kept : m_kept) m_sink(kept);
    // Emptied so that a later Show doesn't repeat them.
    m_kept.clear();
}

void CDebugLog::Hide() {
    m_sink = nullptr;
    m_status = nullptr;
    m_contactSink = nullptr;
}

void CDebugLog::PushString(const std::wstring& line) const {
    if (m_sink) m_sink(line);
}

void CDebugLog::PushKept(const std::wstring& line) {
    if (m_sink)
        m_sink(line);
    else
        m_kept.push_back(line);
}

void CDebugLog::BeginProc() {
    m_start = NTick();
}

void CDebugLog::EndProc(const std::wstring& label) const {
    // The start stays put, so several calls after one BeginProc each give the time since that same
    // start.
    if (m_sink) m_sink(label + Millis(NTick() - m_start) + L" [ms]");
}

void CDebugLog::UpdateLabel(const std::wstring& text) {
    if (!m_sink) return;
    m_label = text;
    if (m_status) m_status(m_label);
}

void CDebugLog::UpdateTouchLabel() {
    if (!m_sink) return;
    std::vector<int> kinds;
    m_touchLabel = m_contacts && m_contacts(kinds) ? ContactLine(kinds) : L"NULL";
    if (m_contactSink) m_contactSink(m_touchLabel);
}

void CDebugLog::FilterPreviewLog(uint64_t work, uint64_t filter, uint64_t view) {
    UpdateLabel(L"[Filter Preview] Work: " + Millis(work) + L" ms   Filter: " + Millis(filter) +
                L" ms   View: " + Millis(view) + L" ms");
}

std::wstring ContactLine(const std::vector<int>& kinds) {
    static constexpr const wchar_t* kWords[] = {L"Finger, ", L"Pen, ",    L"Eraser, ",
                                                L"Left, ",   L"Middle, ", L"Right, "};
    std::wstring line = L"Touch " + std::to_wstring(kinds.size()) + L": ";
    // Kinds index kWords, so {0, 0, 7} gives "Touch 3: Finger, Finger, ".
    for (const int kind : kinds)
        if (kind >= 0 && kind < int(std::size(kWords))) line += kWords[kind];
    return line;
}

} // namespace kiln
