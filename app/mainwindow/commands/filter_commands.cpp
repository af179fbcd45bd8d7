/*
 * Runs filters by their code: each code has a slot in m_execute, and a menu row, the repeat
 * command and the enabled state all go through that slot. SetExecute fills the slots, and until
 * then Executable answers false and the row stays disabled. FilterExecute remembers its code in
 * m_retry, which FilterRetry reads later. The two monochrome codes are served here by FilterMono,
 * which works on a copy of the layer's tiles and swaps it in at the end.
 */
#include "app/mainwindow/commands/filter_commands.h"

#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "core/commands/command_ids.h"
#include "core/commands/filter_bracket.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/filter_info.h"

namespace kiln {

namespace {

constexpr int kMonoLuminance = 8;
constexpr int kMonoAverage = 9;

} // namespace

void CFilterCommands::Register(CCommandRegistry& registry) {
    for (const TFilterCode& filter : FilterCodes()) {
        // The lambdas capture the number by value, so they do not depend on the loop's row.
        const int code = filter.code;
        TCommand row;
        row.id = filter.action;
        row.run = [this, code](int) { FilterExecute(code); };
        row.enabled = [this, code] { return MayRun(code); };
        registry.Add(std::move(row));
    }
    TCommand retry = Command(kActionFilterRetry, this, &CFilterCommands::FilterRetry);
    retry.enabled = [this] { return MayRun(m_retry); };
    registry.Add(std::move(retry));
}

bool CFilterCommands::SetExecute(int code, std::function<void()> execute) {
    if (!FindFilterCode(code)) return false;
    m_execute[code] = std::move(execute);
    return true;
}

void CFilterCommands::SetMonoFilters(TMonoFilter luminance, TMonoFilter average) {
    m_monoY = luminance;
    m_monoRGB = average;
    // A null filter becomes an empty function, which Executable reads as nothing to run, so the
    // row is disabled.
    SetExecute(kMonoLuminance, luminance ? std::function<void()>([this] { FilterMono(0); }) : nullptr);
    SetExecute(kMonoAverage, average ? std::function<void()>([this] { FilterMono(1); }) : nullptr);
}

bool CFilterCommands::Executable(int code) const {
    // FindFilterCode goes first because it bounds the index into m_execute; MayRun also relies on
    // it, and on the document test, for the pointers it dereferences.
    return FindFilterCode(code) && m_execute[code] && m_shell.ActiveDocument();
}

bool CFilterCommands::MayRun(int code) const {
    if (!Executable(code)) return false;
    TMenuFacts facts;
    facts.document = true;
    facts.progressShown = ProgressShown();
    facts.page = LayerMenuFacts(*m_shell.ActiveDocument());
    return FilterMayRun(*FindFilterCode(code), facts);
}

void CFilterCommands::FilterExecute(int code) {
    if (!Executable(code) || !DocumentToChange(m_shell)) return;
    m_retry = code;
    m_execute[code]();
    m_shell.AfterSelectMenu();
}

void CFilterCommands::FilterRetry() {
    if (Executable(m_retry) && DocumentToChange(m_shell)) m_execute[m_retry]();
}

void CFilterCommands::FilterMono(int kind) {
    CDocument* document = DocumentToChange(m_shell);
    const TMonoFilter filter = kind == 0 ? m_monoY : kind == 1 ? m_monoRGB : nullptr;
    if (!document || !filter) return;
    CMangaEngine& page = document->Page();
    CMangaLayer* layer = page.ActiveLayer();
    CMangaSelect* select = page.ActiveSelect();
    BeforeProgress(true);
    CImageTile32 grey;
    // A layer of another type or a copy that fails skips the work and falls through to
    // AfterProgress.
    if (layer && layer->type == Layer32bpp && grey.Copy(layer->img32)) {
        CFilterInfo info;
        info.Set(grey, layer->OfsX(), layer->OfsY(), select ? &select->m_image : nullptr, MangaCallback());
        // Once the copy is whole the layer is recorded and takes its cells: that cannot stop.
        if (filter(&info, &grey)) {
            DisableCancelProgress();
            if (document->Run(EventFilterBefore, kind == 0 ? "Filter (Mono/Y)" : "Filter (Mono/RGB)")) {
                // The swap has to stand between the two events: the first records the layer while
                // it still has its old pixels. When that event answers false, the grey copy is
                // dropped and the layer is unchanged.
                layer->img32.SwapCells(grey);
                document->Run(EventFilterAfter);
            }
        }
    }
    // Runs on every path that passed BeforeProgress, including a cancelled filter, so the pair
    // stays balanced.
    AfterProgress();
    document->FormResize();
}

} // namespace kiln
