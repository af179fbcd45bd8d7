#pragma once
// A page without a window for the layer panel's plain halves: an empty stack of a 256 x 256
// page with its undo history, English texts, the program's screen-tone cells.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"

#include <string>

namespace kiln::test {

struct PlainPage {
    PlainPage() {
        InstallRasterServices();
        SetSLocale(kLanguageEnglish);
        page.Initialize(256, 256);
    }
    ~PlainPage() { SetSLocale(kLanguageJapanese); }

    // A layer of the type above the active one, active and the only one selected.
    CMangaLayer* Add(TLayerType type) {
        int index = -1;
        switch (type) {
        case Layer1bpp:
            return page.AddLayer1(&index, false);
        case Layer8bpp:
            return page.AddLayer8(&index, false, 0);
        case Layer64bpp:
            return page.AddLayer64(&index, false, false);
        case LayerVector:
            return page.AddLayerVector(&index, false);
        case LayerText:
            return page.AddLayerText(&index, false);
        case LayerFolder:
            return page.AddLayerFolder(&index, false);
        default:
            return page.AddLayer32(&index, false, false);
        }
    }
    // The newest record's label; empty without one.
    std::string NewestLabel() const {
        const TUndoData* record = undo.NextUndo();
        return record ? record->m_label : std::string();
    }

    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaUndo undo;
};

} // namespace kiln::test
