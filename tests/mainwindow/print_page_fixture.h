#pragma once
// A page for the print tests: white, with black rectangles painted on a 32-bit layer.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"

namespace kiln {

class CPrintPage {
public:
    CPrintPage(int width, int height, int dpi) {
        InstallRasterServices();
        page.Initialize(width, height);
        page.SetDpi(dpi);
        int index = -1;
        layer = page.AddLayer32(&index, false, false);
    }
    void Ink(const NRECT& r) {
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) layer->img32.PixelSet(x, y, Bpp32(0xFF000000u));
        layer->OnUpdate();
    }

    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaLayer* layer = nullptr;
};

} // namespace kiln
