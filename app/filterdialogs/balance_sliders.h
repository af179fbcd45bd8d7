#pragma once
// The three engine-drawn sliders of the colour balance dialog, cyan to red, magenta to green and
// yellow to blue, each from -255 to 255 with one arrow handle at 0, and the rule that binds them:
// unless several channels are allowed, dragging one slider returns the other two to 0. Mouse
// positions are in each slider's own coordinates.
#include "core/filters/color_balance.h"
#include "core/panelviews/multi_track_bar.h"

#include <array>

namespace kiln {

class CBalanceSliders {
public:
    static constexpr int kWidth = 201;
    static constexpr int kHeight = 21;
    static constexpr int kCount = 3;

    CBalanceSliders();

    CMultiTrackBar& Bar(int i) { return m_bars[size_t(i)]; }
    const CMultiTrackBar& Bar(int i) const { return m_bars[size_t(i)]; }

    void Press(int i, int x, int y);
    void Move(int i, int x, int y);
    // True when the release ended a drag: the preview follows it.
    bool Release(int i, int x, int y);
    // Every handle back at 0.
    void Reset();
    // Slider i's value, truncated toward 0.
    int Value(int i) const { return int(m_bars[size_t(i)].Pos(0)); }
    // The amounts: a negative first value is cyan, a positive one red; then magenta or green,
    // then yellow or blue.
    TColorBalance GetBalance() const;

    // Several sliders may stand away from 0 at once.
    bool several = false;

private:
    std::array<CMultiTrackBar, kCount> m_bars;
};

} // namespace kiln
