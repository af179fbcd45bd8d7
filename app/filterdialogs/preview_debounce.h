#pragma once
// When a filter dialog's live preview recomputes. Slider moves only note the time; a timer tick
// runs the preview once the slider has rested longer than the dialog's quiet time, and only for
// a position other than the one last previewed, which is also where the slider goes back when
// the dialog shows again. Times are milliseconds from the caller's clock, so tests step it.
#include <cstdint>

namespace kiln {

class CPreviewDebounce {
public:
    explicit CPreviewDebounce(uint32_t quietMs) : m_quiet(quietMs) {}

    // The position the dialog starts from, as if it had been previewed.
    void Reset(int position) { m_previewed = position; }
    int LastPreviewed() const { return m_previewed; }
    // A slider change at now.
    void Moved(uint32_t now) { m_moved = now; }
    // At a timer tick: true when the preview is to run now for position, which then counts as
    // previewed. Nothing runs while the preview box is unticked.
    bool Tick(uint32_t now, int position, bool previewChecked);

private:
    uint32_t m_quiet;
    uint32_t m_moved = 0;
    int m_previewed = 0;
};

} // namespace kiln
