#pragma once
// What the canvas command benchmarks share: a document as the canvas runs its commands, the
// page's side a quick run asks for, and memcpy of a number of bytes as the peer of commands that
// must at least write them once.
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace kiln::bench {

// full, or the positive number the environment variable holds (a smaller page for a quick run).
inline int SideFromEnv(const char* variable, int full) {
    const char* side = std::getenv(variable);
    const int n = side ? std::atoi(side) : 0;
    return n > 0 ? n : full;
}

// A page with its view at a window's size, and the dispatcher with its tool, drawing state and
// history. With a system the page and the dispatcher talk to it, as in the program.
struct TCanvasDocument {
    explicit TCanvasDocument(int viewWidth = 1280, int viewHeight = 800, CMangaSystem* system = nullptr)
        : page(nullptr, system) {
        view.Initialize(&page);
        view.ResizeView(viewWidth, viewHeight);
        event.Initialize(&view, &tool, &undo, &control);
        if (system) event.SetSystem(system);
    }
    TCanvasDocument(const TCanvasDocument&) = delete;
    TCanvasDocument& operator=(const TCanvasDocument&) = delete;

    CMangaEngine page;
    CMangaView view;
    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    CMangaEvent event;
};

// memcpy of so many bytes, between buffers written beforehand so that no page fault is timed.
struct TMemcpyPeer {
    explicit TMemcpyPeer(size_t bytes) : from(bytes, 1), to(bytes, 2) {}
    void Run() {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    double MB() const { return double(from.size()) / (1 << 20); }
    std::vector<unsigned char> from, to;
};

} // namespace kiln::bench
