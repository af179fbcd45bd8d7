/*
 * Turns plain values from the undo history, the view and the timing bench into the navigator's
 * captions, button states and log lines. The functions keep no state of their own; the ring
 * remembers past repaint times between calls, and reading the hand log empties the bench.
 */
#include "app/toolpanels/navi_panel_rules.h"

#include "core/base/manga_bench.h"
#include "core/engine/manga_undo.h"

#include <numeric>

namespace kiln {

namespace {

std::wstring Slot(const CMangaBench& bench, int slot) {
    return std::to_wstring(bench.Ms(slot));
}

std::wstring StepText(const wchar_t* arrows, const TUndoData* step) {
    // A missing step and a step without a label both give empty text, so the arrows do not stand
    // alone.
    if (!step || step->m_label.empty()) return {};
    return arrows + std::wstring(step->m_label.begin(), step->m_label.end());
}

} // namespace

// The sum always divides by all eight slots, unused ones counting as 0. After Clear, a first
// repaint of 16 ms gives a mean of 2 and the caption "2 [ms] / 500 [fps] ". The zero test also
// guards the division.
std::wstring CNaviFrameRing::Add(unsigned long long ms) {
    m_index = (m_index + 1) % int(m_ms.size());
    m_ms[size_t(m_index)] = ms;
    const unsigned long long mean = std::accumulate(m_ms.begin(), m_ms.end(), 0ULL) / m_ms.size();
    if (mean == 0) return {};
    return std::to_wstring(mean) + L" [ms] / " + std::to_wstring(1000 / mean) + L" [fps] ";
}

TNaviControls NaviControls(const CMangaUndo* history, double zoom, bool rotatedOrMirrored) {
    TNaviControls c;
    if (!history) return c;
    c.zoomDefault = zoom != 1.0;
    c.rotationDefault = rotatedOrMirrored;
    c.undoText = StepText(L"<< ", history->NextUndo());
    c.redoText = StepText(L">> ", history->NextRedo());
    return c;
}

bool NaviTakesChanges(const TNaviDirtyState& state) {
    return state.document && !state.busy && !state.transformFloating && state.dirty;
}

std::vector<std::wstring> TakeHandLog(CMangaBench& bench) {
    std::vector<std::wstring> lines{L"rsz tmp " + Slot(bench, 10) + L", rsz show " + Slot(bench, 11) +
                                        L", vector " + Slot(bench, 12) + L" , draw show " + Slot(bench, 13),
                                    L"show tmp " + Slot(bench, 14) + L", tmp dest " + Slot(bench, 15) +
                                        L", post " + Slot(bench, 16),
                                    L""};
    // The slots are cleared only after the lines have taken their values.
    bench.ClearUV();
    return lines;
}

} // namespace kiln
