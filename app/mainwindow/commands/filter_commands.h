#pragma once
// The Filter menu's commands: one row per filter code (filter_codes.h), which keeps the code as
// the one "Last Filter" repeats and then runs what the code was given, and "Last Filter" itself.
// What a code runs (its dialog, or the filter at once) comes from the filters' own libraries
// through SetExecute; a code given nothing stays disabled. Every row re-checks the filter rule
// when it runs, so a key reaches no filter the closed menu would have refused. The monochrome
// codes run FilterMono with the grey filters they are given.
#include "app/mainwindow/menus/filter_codes.h"
#include "core/image/image_tile.h"

#include <array>
#include <functional>

namespace kiln {

class CCommandRegistry;
class CCommandShell;
struct CFilterInfo;

// A grey conversion of a 32-bit image within the info's range and selection mask; false when the
// info's callback asked it to stop.
using TMonoFilter = bool (*)(const CFilterInfo* info, CImageTile32* image);

class CFilterCommands {
public:
    explicit CFilterCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    // What the code runs; an empty function takes it away. False, nothing kept, for a code
    // outside 1..23.
    bool SetExecute(int code, std::function<void()> execute);
    // Also gives the monochrome codes, 8 luminance and 9 average, what they run.
    void SetMonoFilters(TMonoFilter luminance, TMonoFilter average);

    // The code "Last Filter" repeats; 0 before any filter ran.
    int RetryCode() const { return m_retry; }
    // A document is active, the code has something to run and the filter rule lets it run on
    // the active layer now.
    bool MayRun(int code) const;
    // The code is kept before the filter runs, so a dialog closed with Cancel is still the one
    // to repeat; then the after-menu refresh.
    void FilterExecute(int code);
    // The kept code's filter again, the code and the menus left as they are.
    void FilterRetry();

    // The active 32-bit layer turned grey, 0 by luminance, 1 by the mean of R, G and B, as one
    // undo step; other layers, and a kind without its filter, change nothing. The grey pixels are
    // made in a copy under a progress window whose Cancel leaves the layer and the history alone.
    void FilterMono(int kind);

private:
    bool Executable(int code) const;

    CCommandShell& m_shell;
    // By code; [0] stays empty.
    std::array<std::function<void()>, kFilterCodeCount + 1> m_execute;
    int m_retry = 0;
    TMonoFilter m_monoY = nullptr;
    TMonoFilter m_monoRGB = nullptr;
};

} // namespace kiln
