#pragma once
// Builds the mipmap levels and thumbnails a read left for later (CMangaLayer::OnPixelsRead) on a
// thread of its own, one layer after another and each on that thread alone (a low-priority
// helper: it keeps out of the worker pool), so that the window's first zoomed-out drawing of a
// page just opened finds them built. The build of each layer goes through the layer's own
// once-only build, so a reader that needs a layer first builds it itself and the thread then
// finds it done, or the reader waits for the thread's build of it. The thread only builds what
// mirrors pixels: nothing may change the layers or take them away until Settle has returned.
#include <atomic>
#include <thread>
#include <vector>

namespace kiln {

class CMangaLayer;

class CBackgroundLevels {
public:
    CBackgroundLevels() = default;
    ~CBackgroundLevels() { Settle(); }
    CBackgroundLevels(const CBackgroundLevels&) = delete;
    CBackgroundLevels& operator=(const CBackgroundLevels&) = delete;

    // Settles a build still running, then builds the layers in order on a new thread. Without a
    // thread to be had nothing is built: each layer's first reader builds it as before.
    void Start(std::vector<const CMangaLayer*> layers);
    // The layer being built is finished, the others are left to their readers; returns once the
    // thread has ended. Cheap when no build runs.
    void Settle();

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace kiln
