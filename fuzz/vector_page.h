#pragma once
// A 64 x 64 page with one vector layer, for the harnesses that read vector objects. 3D scenes
// are installed once per process, and fontconfig (text objects are rendered through it) frees
// its set at exit. Fontconfig also keeps patterns in storage the leak checker cannot follow,
// and one such report would stop a long run: this header defines the checker's default
// suppressions, so a harness program includes it once.
#include "core/engine/manga_engine.h"
#include "core/scene3d/vector_scene3d.h"

#include <cstdlib>

#include <fontconfig/fontconfig.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kiln::fuzz {

struct VectorPage {
    VectorPage() {
        static const bool installed = [] {
            InstallScene3D();
            std::atexit([] { FcFini(); });
            return true;
        }();
        (void)installed;
        page.Initialize(64, 64, Layer32bpp);
        int index = 0;
        layer = page.AddLayerVector(&index, false);
    }

    CMangaEngine page{nullptr, nullptr};
    // Null when the layer could not be made.
    CMangaLayer* layer = nullptr;
};

} // namespace kiln::fuzz
