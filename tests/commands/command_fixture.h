#pragma once
// A document as the edit commands meet it: a page of 256 x 256 on a real canvas view, with its
// dispatcher, tool, drawing state and undo history, the raster services and 3D scenes of the
// program installed and English texts. Pages are built by small helpers; undo and redo run
// through UndoRedoAct as the Edit menu runs them.
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/filters/raster_services.h"
#include "core/scene3d/vector_scene3d.h"
#include "core/text/language_index.h"
#include "engine/page_dump.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln::test {

struct CommandFixture : ViewFixture {
    explicit CommandFixture(int w = 256, int h = 256) : ViewFixture(w, h, 640, 480) {
        InstallRasterServices();
        InstallScene3D();
        SetSLocale(kLanguageEnglish);
        event.Initialize(&view, &tool, &undo, &control);
        event.SetSystem(&system);
    }
    ~CommandFixture() { SetSLocale(kLanguageJapanese); }
    CommandFixture(const CommandFixture&) = delete;
    CommandFixture& operator=(const CommandFixture&) = delete;

    // A layer of the type added above the active one (at the top level), active and the only
    // one selected.
    CMangaLayer* Add(TLayerType type) {
        int index = -1;
        switch (type) {
        case Layer1bpp:
            return page.AddLayer1(&index, false);
        case Layer8bpp:
            return page.AddLayer8(&index, false, 0);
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
    // A layer added into the folder (directly below it, as its top member).
    CMangaLayer* AddInto(CMangaLayer* folder, TLayerType type) {
        page.SetActive(page.layers.index_of(folder));
        int index = -1;
        CMangaLayer* layer =
            type == Layer32bpp ? page.AddLayer32(&index, true, false) : page.AddLayer8(&index, true, 0);
        return layer;
    }
    static void Paint32(CMangaLayer* layer, const NRECT& r, uint32_t colour) {
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) layer->img32.PixelSet(x, y, Bpp32(colour));
        layer->OnUpdate();
    }
    static void Paint8(CMangaLayer* layer, const NRECT& r, uint8_t density) {
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) layer->img8.PixelSet(x, y, Bpp8(density));
        layer->OnUpdate();
    }
    static void Paint1(CMangaLayer* layer, const NRECT& r) {
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) layer->img1.PixelSet(x, y, TBpp1{1});
        layer->OnUpdate();
    }
    // The current selection becomes the rectangle (255 inside), of the rectangle kind.
    void Select(const NRECT& r) {
        CMangaSelect* select = page.ActiveSelect();
        select->m_image.Clear();
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x) select->m_image.PixelSet(x, y, Bpp8(255));
        select->m_type = SelectRect;
        select->m_mipmap.Resize();
        select->OnUpdate();
    }
    // The current selection's value at (x, y).
    int Selected(int x, int y) { return page.ActiveSelect()->m_image.PixelGet(x, y).v; }
    // The bounds of the current selection's pixels holding exactly the value.
    NRECT SelectedBounds(int value) {
        NRECT r;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x)
                if (Selected(x, y) == value) r.Add(x, y);
        return r;
    }
    // Selects exactly the listed layers, the last one active.
    void SelectLayers(std::initializer_list<int> indexes) {
        page.layers.clear_selection();
        for (int i : indexes) page.layers.set_selected(i, true);
        page.layers.set_active(*(indexes.end() - 1));
    }

    // The page of most command tests, bottom to top: 0 a 32-bit layer painted blue at
    // (16, 16, 64, 48), 1 an 8-bit layer of density 200 at (100, 100, 40, 40), 2 a 1-bit layer
    // inked at (30, 150, 50, 20), 3 a 32-bit layer inside 4 a folder, 5 a 32-bit layer painted
    // green at (120, 30, 80, 60), active.
    void BuildBase() {
        Paint32(Add(Layer32bpp), NRECT(16, 16, 64, 48), 0xFF204080);
        Paint8(Add(Layer8bpp), NRECT(100, 100, 40, 40), 200);
        Paint1(Add(Layer1bpp), NRECT(30, 150, 50, 20));
        CMangaLayer* folder = Add(LayerFolder);
        Paint32(AddInto(folder, Layer32bpp), NRECT(60, 60, 30, 30), 0xFFC03020);
        page.SetActive(page.layers.index_of(folder));
        Paint32(Add(Layer32bpp), NRECT(120, 30, 80, 60), 0xFF00AA00);
        ASSERT_EQ(page.LayerCount(), 6);
        ASSERT_EQ(page.LayerAt(4)->type, LayerFolder);
        ASSERT_EQ(page.LayerAt(3)->parentId, page.LayerAt(4)->id);
        ASSERT_EQ(page.LayerAt(5)->parentId, -1);
        ASSERT_EQ(page.ActiveIndex(), 5);
    }
    // A vector layer on top holding a rectangle and a triangle, both selected.
    CMangaLayer* AddVectorLayer() {
        CMangaLayer* layer = Add(LayerVector);
        page.AddVector(layer, 0)->SetRect(40, 40, 30, 20);
        page.AddVector(layer, 1)->SetPolygon({{100, 100}, {160, 100}, {100, 140}}, false, 1.0);
        layer->vectors.set_selected(0, true);
        layer->vectors.set_selected(1, true);
        return layer;
    }

    int Undo() { return UndoRedoAct(UndoStep, nullptr, &page, &undo, &kind); }
    int Redo() { return UndoRedoAct(RedoStep, nullptr, &page, &undo, &kind); }
    TPageDump Dump() const { return DumpPage(page); }

    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    CMangaEvent event;
    FakeWindow window;
    // The record kind of the last undo or redo step.
    int kind = -1;
};

} // namespace kiln::test
