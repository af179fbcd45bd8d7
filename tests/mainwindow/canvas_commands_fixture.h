#pragma once
// Real document windows for the canvas commands' tests (image and canvas size, crop, merge,
// rotation): pages made through File > New, ink painted by rectangle, the label of the newest
// undo record, and where a layer's content sits on the page.
#include "app/docwindow/mdi_child.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "engine/page_dump.h"
#include "main_form_fixture.h"

#include <cstdint>
#include <string>

namespace kiln {

class CanvasCommandsFixture : public MainFormWithPanelsFixture {
protected:
    CanvasCommandsFixture() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    }
    ~CanvasCommandsFixture() override { SetSLocale(language); }

    TMDIChild& NewPage(TLayerType type, int width, int height, int dpi = 350) {
        TNewDocument page;
        page.width = width;
        page.height = height;
        page.dpi = dpi;
        page.layerType = type;
        form.Workspace().CreateDocument(page);
        auto* document = form.ActiveChild();
        EXPECT_NE(document, nullptr);
        return *document;
    }

    // Ink (opaque black on colour layers) over the rectangle of the layer's store; 8-bit layers
    // take the density given.
    static void Ink(CMangaLayer& layer, const NRECT& r, uint8_t density = 255) {
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) {
                if (layer.type == Layer32bpp) layer.img32.PixelSet(x, y, Bpp32(0xFF000000u));
                if (layer.type == Layer8bpp) layer.img8.PixelSet(x, y, TBpp8{density});
                if (layer.type == Layer1bpp) layer.img1.PixelSet(x, y, TBpp1{1});
            }
        layer.OnUpdate();
    }

    // The layer's content in page coordinates.
    static NRECT ContentOnPage(const CMangaLayer& layer) {
        NRECT r = layer.type == Layer32bpp  ? layer.img32.AllocatedRectDetail()
                  : layer.type == Layer8bpp ? layer.img8.AllocatedRectDetail()
                                            : layer.img1.AllocatedRectDetail();
        if (r.IsNull()) return r;
        r.x += layer.OfsX();
        r.y += layer.OfsY();
        return r;
    }

    static std::string NewestLabel(const CMangaUndo& history) {
        const TUndoData* newest = history.CanUndo() ? history.NextUndo() : nullptr;
        return newest ? newest->m_label : "";
    }

    const int language = SLocale();
};

} // namespace kiln
