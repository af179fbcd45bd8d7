#pragma once
// When an effect-line dialog (radial, parallel, sea-urchin lines) previews, without Qt. A slider
// move previews at once in the fast form; the timer makes a full preview once the controls differ
// from the snapshot of the last full preview (or a drag ended) and more than 800 ms have passed
// since the last change. Once a full preview took 151 ms or more, fast previews draw one-pixel
// lines. Reset moves the controls silently and ends with one full preview. The seed lives as long
// as the form, so reopening shows the same lines until Init Random renews it. Times come from the
// caller's clock, so tests step it.
#include <cstdint>
#include <functional>
#include <vector>

namespace kiln {

class CEffectLineProtocol {
public:
    static constexpr uint32_t kQuietMs = 801;
    static constexpr uint32_t kSlowPreviewMs = 151;

    // Draws a preview: fast or full, and in the fast form with one-pixel lines.
    using TPreview = std::function<void(bool fast, bool lineMode)>;
    // The positions of the controls the snapshot watches.
    using TState = std::vector<int>;

    CEffectLineProtocol(std::function<uint32_t()> clock, std::function<TState()> state, TPreview preview);

    // Set when the snapshot is taken (the parallel lines dialog clears its status text then).
    void OnSnapshot(std::function<void()> hook) { m_onSnapshot = std::move(hook); }

    // The low 32 bits of the clock at creation and at each NewSeed.
    uint32_t Seed() const { return m_seed; }
    void NewSeed() { m_seed = m_clock(); }

    // The snapshot of the controls; clears the dragged flag and counts as the last change.
    void InitState();
    // A drag ended or a control differs from the snapshot.
    bool StateChanged() const;
    // A slider moved: unless Reset is moving it, a fast preview at once, then the last change.
    void SliderChanged();
    // The wave number is being changed: unless Reset, only the last change (the timer previews).
    void Touched();
    // A drag on the paint box: a fast preview now, a full one from the timer after it ends.
    void Dragged() { Preview(true); }
    void DragEnded() { m_dragged = true; }
    // At a timer tick: the snapshot and a full preview when the state changed and the quiet
    // time is over.
    void Tick();
    void FullPreview() { Preview(false); }
    // Moves the controls by apply with the slider handlers muted, then one full preview and the
    // snapshot.
    void Reset(const std::function<void()>& apply);
    bool Resetting() const { return m_resetting; }
    uint32_t LastFullPreviewMs() const { return m_lastFullMs; }

private:
    void Preview(bool fast);

    std::function<uint32_t()> m_clock;
    std::function<TState()> m_state;
    TPreview m_preview;
    std::function<void()> m_onSnapshot;
    TState m_snapshot;
    uint32_t m_seed;
    uint32_t m_lastChange = 0;
    uint32_t m_lastFullMs = 0;
    bool m_dragged = false;
    bool m_resetting = false;
};

} // namespace kiln
