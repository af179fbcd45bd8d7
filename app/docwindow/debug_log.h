#pragma once
// The developer's debug log: timing lines and notes from the document windows, the panels and the
// dialogs, and a status label. Only the main window fills it and only its log window shows it;
// everything else writes through the host. Every output does nothing while the log is hidden, so
// the timings cost nothing in an artist's session.
#include <cstdint>
#include <functional>
#include <string>

namespace kiln {

class CDebugLog {
public:
    using TSink = std::function<void(const std::wstring& line)>;

    // The log shows and takes lines into the sink; hidden, it takes none.
    void Show(TSink sink) { m_sink = std::move(sink); }
    void Hide() { m_sink = nullptr; }
    bool Visible() const { return static_cast<bool>(m_sink); }

    void PushString(const std::wstring& line) const;
    // The stopwatch starts also while the log is hidden: it may show before the section ends.
    void BeginProc();
    // The label, the milliseconds since BeginProc and " [ms]".
    void EndProc(const std::wstring& label) const;
    void UpdateLabel(const std::wstring& text);
    const std::wstring& Label() const { return m_label; }

private:
    TSink m_sink;
    uint32_t m_start = 0;
    std::wstring m_label;
};

} // namespace kiln
