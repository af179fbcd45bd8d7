/*
 * Times repaints of a target's view with its caches and multithreading switched on and off. Both
 * benchmarks check the target first, change shared switches, collect a line per step through Timed
 * and put the threading setting back. The order of steps matters, because each repaint finds the
 * caches as the one before left them.
 */
#include "app/devtools/view_update_runs.h"

#include "app/devtools/bench_span.h"
#include "core/base/parallel.h"
#include "core/base/tick.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/view/manga_view.h"

namespace kiln {
namespace {

constexpr const char* kNoDocument = "No Active Child";

// Runs the step and answers its line.
template <class Step> std::string Timed(const char* label, Step step) {
    const uint32_t start = NTick();
    step();
    // Unsigned subtraction stays right when the tick counter wraps between the readings: from
    // 0xFFFFFFF0 to 0x10 gives 32.
    return BenchLine(label, uint32_t(NTick() - start));
}

std::string RepaintWithMerged(const char* label, const TViewUpdateTarget& t, bool cached) {
    return Timed(label, [&] {
        // The switch stays as set here; RunUpdateViewMBench puts the old value back at its end.
        t.page.mergedPart->enabled = cached;
        t.view.UpdateView(&t.window);
    });
}

// The four repaints from dirty caches to the scroll cache switched off.
void ScrollCachePasses(const TViewUpdateTarget& t, std::vector<std::string>& lines) {
    // Marked dirty only once, so the first repaint meets dirty caches and the two after it use
    // what it left.
    t.view.AddDirty();
    const auto repaint = [&] { t.view.UpdateView(&t.window); };
    lines.push_back(Timed("No SC: ", repaint));
    lines.push_back(Timed("SC: ", repaint));
    lines.push_back(Timed("SC: ", repaint));
    t.system.useScrollCache = false;
    lines.push_back(Timed("SC Disabled: ", repaint));
    // Switched on again so that the multithreaded round also starts with the scroll cache in use.
    t.system.useScrollCache = true;
}

} // namespace

std::vector<std::string> RunUpdateViewMBench(const TViewUpdateTarget* target) {
    if (!target || !target->page.mergedPart) return {kNoDocument};
    const TViewUpdateTarget& t = *target;
    CMangaEngineMerged& merged = *t.page.mergedPart;
    const bool wasCached = merged.enabled;
    const bool wasMultiThread = NMultiThread();
    std::vector<std::string> lines;
    merged.enabled = true;
    lines.push_back(Timed("merged: ", [&] {
        int percent = 0;
        // BuildMerged answers false while work is left, so the line covers the whole build and the
        // repaints below start from a finished merge.
        while (!merged.BuildMerged(&percent)) {
        }
    }));
    NSetMultiThread(false);
    lines.push_back(RepaintWithMerged("no cache: ", t, false));
    lines.push_back(RepaintWithMerged("cached: ", t, true));
    NSetMultiThread(true);
    lines.push_back(RepaintWithMerged("no cache (MT): ", t, false));
    lines.push_back(RepaintWithMerged("cached (MT): ", t, true));
    merged.enabled = wasCached;
    NSetMultiThread(wasMultiThread);
    // An untimed repaint after both settings are back, so the window ends up drawn under them.
    t.view.UpdateView(&t.window);
    return lines;
}

std::vector<std::string> RunUpdateViewSCBench(const TViewUpdateTarget* target) {
    if (!target) return {kNoDocument};
    const TViewUpdateTarget& t = *target;
    // Checked before any switch is changed, so this early return has nothing to restore.
    if (t.page.VisibleVectorObjectNum() > 0) return {"Bad Test Data"};
    const bool wasMultiThread = NMultiThread();
    std::vector<std::string> lines{"Single Thread"};
    NSetMultiThread(false);
    ScrollCachePasses(t, lines);
    lines.push_back("");
    lines.push_back("Multi Thread");
    NSetMultiThread(true);
    ScrollCachePasses(t, lines);
    NSetMultiThread(wasMultiThread);
    return lines;
}

} // namespace kiln
