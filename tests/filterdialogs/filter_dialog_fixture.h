#pragma once
// The filter dialogs on the offscreen platform: a fake main window whose debug log is shown (its
// lines counted), and a real document window as the active one, which counts its repaints from
// the page.
#include "app/filterdialogs/filter_target.h"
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
#include "document/fake_doc_host.h"
#include "docwindow/standalone_doc_window.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class TRepaintCountingChild : public TStandaloneDocWindow {
public:
    using TStandaloneDocWindow::TStandaloneDocWindow;
    void UpdateViewDirty() override {
        ++repaints;
        TMDIChild::UpdateViewDirty();
    }
    int repaints = 0;
};

// A preview against the layer after OK, over the window's part of the page.
struct TWindowCheck {
    int differing = 0; // pixels where the preview showed other bytes than OK wrote
    int changed = 0;   // pixels OK changed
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
        document = std::make_unique<TRepaintCountingChild>(host, host.drawing);
        document->FormCreate();
        document->resize(700, 500);
        document->show();
        TNewDocument page;
        page.width = width;
        page.height = height;
        ASSERT_TRUE(document->Document().InitializePage(page));
        document->FirstView(false);
        document->Document().SetReady();
        document->FormResize();
        host.active = &document->Document();
    }

    // A document opened while the kept form of its kind is up to be run again: the form is handed
    // it, as the command's next run would.
    template <class Form> void OpenDocumentFor(int width = 600, int height = 400) {
        OpenDocument(width, height);
        Form::Form(Doc(), host, nullptr);
    }
    // The open document, and the run a Filter command hands a dialog on it.
    CDocument& Doc() { return document->Document(); }
    CFilterTarget Target() { return {Doc(), host}; }
    CMangaEngine& Page() { return document->PageRef(); }
    CMangaUndo& History() { return document->Document().History(); }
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
    // A 1500 x 1200 page at 100 % scrolled into its middle (further right and down by past), so
    // that a filter of what the window shows reads pixels beyond every edge of it; answers the
    // window's part of the page.
    NRECT OpenScrolledDocument(int past = 0) {
        OpenDocument(1500, 1200);
        document->View().SetViewAt(400.0 + past, 350.0 + past, 0, 0);
        document->UpdateView();
        const NRECT shown = document->View().ShownClient();
        EXPECT_TRUE(shown.x > 300 && shown.y > 300 && shown.Right() < 1200 && shown.Bottom() < 900);
        return shown;
    }
    // Blots of ink in both directions, of several colours and alphas (densities on 8 bits).
    static void PaintBlots(CMangaLayer& layer) {
        for (int y = 0; y < layer.Height(); ++y)
            for (int x = 0; x < layer.Width(); ++x) {
                if ((x / 9 + y / 7) % 3) continue;
                if (layer.type == Layer8bpp)
                    layer.img8.PixelSet(x, y, TBpp8{uint8_t(x + y)});
                else
                    layer.img32.PixelSet(x, y,
                                         TBpp32{uint8_t(x), uint8_t(y), 160, uint8_t(x % 5 ? 255 : 90)});
            }
        layer.OnUpdate();
    }
    // Runs preview, keeps the work image of the active layer's depth, runs ok and compares the two
    // within the window's part r of a page shown at 100 %; then undoes the filter.
    TWindowCheck PreviewAgainstOk(const NRECT& r, const std::function<void()>& preview,
                                  const std::function<void()>& ok) {
        CMangaLayer& layer = *Page().ActiveLayer();
        const bool deep = layer.type == Layer32bpp;
        CImageTile32 original32, previewed32;
        CImageTile8 original8, previewed8;
        EXPECT_TRUE(deep ? original32.Copy(layer.img32) : original8.Copy(layer.img8));
        preview();
        EXPECT_TRUE(deep ? previewed32.Copy(ViewFilter().work32) : previewed8.Copy(ViewFilter().work8));
        ok();
        TWindowCheck check;
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) {
                const uint32_t was = deep ? original32.PixelGet(x, y).Word() : original8.PixelGet(x, y).v;
                const uint32_t seen = deep ? previewed32.PixelGet(x, y).Word() : previewed8.PixelGet(x, y).v;
                const uint32_t now = deep ? layer.img32.PixelGet(x, y).Word() : layer.img8.PixelGet(x, y).v;
                check.differing += seen != now;
                check.changed += was != now;
            }
        document->UndoRedoAct(0);
        return check;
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
