#pragma once
// For the tests of edits the artist may stop: a progress that asks to stop at its n-th report
// (never for 0), under a clock that jumps a second at every read so that the throttle lets every
// report through, and what the history holds, to compare before and after a stop.
#include "core/base/progress.h"
#include "core/base/tick.h"
#include "core/engine/manga_undo.h"

#include <cstdint>
#include <string>

namespace kiln::test {

class CStopAtReport {
public:
    explicit CStopAtReport(int stopAt) {
        s_reports = 0;
        s_stopAt = stopAt;
        NSetTickSource(&Jump);
    }
    ~CStopAtReport() { NSetTickSource(nullptr); }
    CStopAtReport(const CStopAtReport&) = delete;
    CStopAtReport& operator=(const CStopAtReport&) = delete;

    static TProgressCallback Callback() { return &Report; }
    static int Reports() { return s_reports; }

private:
    static uint32_t Jump() { return s_tick += 1000; }
    static bool Report(CProgressCallbackInfo) { return ++s_reports != s_stopAt; }

    static inline uint32_t s_tick = 0;
    static inline int s_reports = 0;
    static inline int s_stopAt = 0;
};

// The history as the Edit menu and the history list see it.
struct THistory {
    uint64_t revision = 0;
    bool canUndo = false, canRedo = false;
    std::string undoLabel, redoLabel;
    uint64_t bytes = 0;
    bool operator==(const THistory&) const = default;
};

inline THistory History(const CMangaUndo& undo) {
    THistory h{undo.m_revision, undo.CanUndo(), undo.CanRedo(), "", "", undo.Size()};
    if (undo.NextUndo()) h.undoLabel = undo.NextUndo()->m_label;
    if (undo.NextRedo()) h.redoLabel = undo.NextRedo()->m_label;
    return h;
}

} // namespace kiln::test
