#pragma once
// The developer's debug log: timing lines and notes from the document windows, the panels and the
// dialogs, a status line and the line of contacts down on the active document. Only the main
// window fills it and only its log window shows it; everything else writes through the host.
// Every output does nothing while the log is hidden, so the timings cost nothing in an artist's
// session.
#include "core/base/tick.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiln {

class CDebugLog {
public:
    using TSink = std::function<void(const std::wstring& line)>;
    // The contact kinds down on the active document, in list order; false without a document.
    using TContacts = std::function<bool(std::vector<int>& kinds)>;

    // The log shows and takes lines into the sink, the status and contact lines into theirs;
    // hidden, it takes none.
    void Show(TSink line, TSink status = nullptr, TSink contacts = nullptr);
    void Hide();
    bool Visible() const { return static_cast<bool>(m_sink); }
    void SetContactSource(TContacts contacts) { m_contacts = std::move(contacts); }

    void PushString(const std::wstring& line) const;
    // A line from before anyone could open the log (the start-up timeline): pushed now while
    // shown, else kept until the log first shows and pushed before anything else.
    void PushKept(const std::wstring& line);
    // The stopwatch starts also while the log is hidden: it may show before the section ends.
    // Before the first start it counts from the log's creation.
    void BeginProc();
    // The label, the milliseconds since BeginProc and " [ms]".
    void EndProc(const std::wstring& label) const;
    void UpdateLabel(const std::wstring& text);
    const std::wstring& Label() const { return m_label; }
    // The contact line of the active document ("NULL" without one).
    void UpdateTouchLabel();
    const std::wstring& TouchLabel() const { return m_touchLabel; }
    // A live preview's three timings, in milliseconds, as the status line.
    void FilterPreviewLog(uint64_t work, uint64_t filter, uint64_t view);

private:
    TSink m_sink;
    TSink m_status;
    TSink m_contactSink;
    TContacts m_contacts;
    std::vector<std::wstring> m_kept;
    uint32_t m_start = NTick();
    std::wstring m_label;
    std::wstring m_touchLabel;
};

// "Touch n: " and a word per finger, pen, eraser or mouse button; other kinds count but add none.
std::wstring ContactLine(const std::vector<int>& kinds);

} // namespace kiln
