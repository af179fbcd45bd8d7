#pragma once
// The filter dialogs on the offscreen platform: a fake main window whose debug log is shown (its
// lines counted), and a real document window as the active one, which counts its repaints from
// the page.
#include "app/docwindow/mdi_child.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"
#include "core/view/manga_view_install.h"
#include "docwindow/fake_doc_host.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiln {

class TRepaintCountingChild : public TMDIChild {
public:
    using TMDIChild::TMDIChild;
    void UpdateViewDirty() override {
        ++repaints;
        TMDIChild::UpdateViewDirty();
    }
    int repaints = 0;
};

class FilterDialogFixture : public ::testing::Test {
protected:
    FilterDialogFixture() {
        TestApp();
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        host.area = {1600, 1000, 200};
        host.windows = 1;
        host.debugLog.Show([this](const std::wstring& line) { log.push_back(line); });
    }
    ~FilterDialogFixture() override {
        host.active = nullptr;
        document.reset();
    }

    // A document window with a blank width x height page at zoom 1 becomes the active one.
    void OpenDocument(int width = 600, int height = 400) {
        document = std::make_unique<TRepaintCountingChild>(host);
        document->FormCreate();
        document->resize(700, 500);
        document->show();
        TNewDocument page;
        page.width = width;
        page.height = height;
        ASSERT_TRUE(document->InitializePage(page));
        document->FirstView(false);
        document->SetReady();
        document->FormResize();
        host.active = document.get();
    }

    CMangaEngine& Page() { return document->PageRef(); }
    CMangaUndo& History() { return document->History(); }
    CMangaViewFilter& ViewFilter() { return document->ViewFilter(); }
    // A layer of the type above the active one, active.
    CMangaLayer* Add(TLayerType type) {
        int index = -1;
        switch (type) {
        case Layer1bpp:
            return Page().AddLayer1(&index, false);
        case Layer8bpp:
            return Page().AddLayer8(&index, false, 0);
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
    // Stripes of ink, so that a blur shows everywhere.
    static void PaintStripes(CMangaLayer& layer) {
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x) {
                if ((x / 6) % 2) continue;
                if (layer.type == Layer8bpp)
                    layer.img8.PixelSet(x, y, TBpp8{200});
                else
                    layer.img32.PixelSet(x, y, TBpp32{40, 80, 160, 255});
            }
        layer.OnUpdate();
    }
    // The debug log's lines that begin with prefix.
    int LogLines(const std::wstring& prefix) const {
        int n = 0;
        for (const std::wstring& line : log) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    std::string NewestLabel() {
        const TUndoData* record = History().NextUndo();
        return record ? record->m_label : std::string();
    }

    CFakeDocHost host;
    std::unique_ptr<TRepaintCountingChild> document;
    std::vector<std::wstring> log;
};

} // namespace kiln
