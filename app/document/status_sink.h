#pragma once
// What a document window, a panel or a dialog tells the main window: the status bar's texts, the
// developer's log and the update bits of a change, for the panels and the active window to follow.
#include <string>

namespace kiln {

class CDebugLog;

class CStatusSink {
public:
    virtual ~CStatusSink() = default;

    // The info and hint texts; a text equal to the one shown changes nothing.
    virtual void SetInfoStatus(const std::wstring& text) = 0;
    virtual void SetHintStatus(const std::wstring& text) = 0;
    // A line over the status panels for a few seconds, which their steady updates do not
    // overwrite: why a command just refused to run.
    virtual void ShowNotice(const std::wstring& text) = 0;
    // Refreshes the panels and the active document window that the TMangaUpdate bits name.
    virtual void FormUpdate(int bits) = 0;
    // The developer's log of timings; what is written while it is hidden goes nowhere.
    virtual CDebugLog& DebugLog() = 0;
};

} // namespace kiln
