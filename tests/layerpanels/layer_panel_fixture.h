#pragma once
// The layer panel's parts on the offscreen platform: a fake main window with its panel table, a
// real document window as the active one, and small helpers that build its layer stack.
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "document/fake_doc_host.h"
#include "docwindow/standalone_doc_window.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kiln {

class LayerPanelFixture : public ::testing::Test {
protected:
    LayerPanelFixture() {
        TestApp();
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        AM()->Control()->InitColor();
        host.area = {1600, 1000, 200};
        host.windows = 1;
    }
    ~LayerPanelFixture() override {
        host.active = nullptr;
        document.reset();
    }

    // A document window with a blank 32-bit page becomes the active one.
    void OpenDocument() {
        document = std::make_unique<TStandaloneDocWindow>(host, host.drawing);
        document->FormCreate();
        document->resize(600, 400);
        document->show();
        TNewDocument page;
        page.width = 400;
        page.height = 300;
        ASSERT_TRUE(document->Document().InitializePage(page));
        document->FirstView(false);
        document->Document().SetReady();
        document->FormResize();
        host.active = &document->Document();
    }

    CMangaEngine& Page() { return document->PageRef(); }
    CMangaUndo& History() { return document->Document().History(); }
    // A layer of the type above the active one, active and the only one selected.
    CMangaLayer* Add(TLayerType type) {
        int index = -1;
        switch (type) {
        case Layer1bpp:
            return Page().AddLayer1(&index, false);
        case Layer8bpp:
            return Page().AddLayer8(&index, false, 0);
        case Layer64bpp:
            return Page().AddLayer64(&index, false, false);
        case LayerVector:
            return Page().AddLayerVector(&index, false);
        case LayerText:
            return Page().AddLayerText(&index, false);
        case LayerFolder:
            return Page().AddLayerFolder(&index, false);
        default:
            return Page().AddLayer32(&index, false, false);
        }
    }
    // The label of the newest undo record; empty when there is none.
    std::string NewestLabel() {
        const TUndoData* record = History().NextUndo();
        return record ? record->m_label : std::string();
    }

    CFakeDocHost host;
    std::unique_ptr<TMDIChild> document;
};

} // namespace kiln
