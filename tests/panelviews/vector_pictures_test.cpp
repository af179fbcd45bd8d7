// The pictures a vector layer keeps (the navigator's overview of it, its layer thumbnail and its
// objects' thumbnails) show its objects where they stand after every road that changes them or
// the overview's size: a resize of the navigator, another page and back, an open, a move, and the
// undo and redo of the move.
#include "core/commands/layer_move_commands.h"
#include "core/commands/shape_fill_commands.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_vector.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/panelviews/manga_navi_view.h"
#include "engine/test_fonts.h"
#include "tests/base/test_files.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace kiln {
namespace {

constexpr int kPageW = 1000, kPageH = 800;
// The black rectangle's centre before and after the move.
constexpr double kHomeX = 250, kHomeY = 200, kMovedX = 750, kMovedY = 500;

// A white page of one vector layer holding a black rectangle, selected, with the navigator
// panel showing it as the panel does: the undo history's revision as its stamp.
struct VectorPage : test::ViewFixture {
    VectorPage() : ViewFixture(kPageW, kPageH, 800, 600) {
        test::UseTestFonts();
        page.checkerBG = false;
        event.Initialize(&view, &tool, &undo, &control);
        event.SetSystem(&system);
        int index = -1;
        layer = page.AddLayerVector(&index, false);
        // As the rectangle tool draws it.
        EventFillRect(&event, kHomeX - 150, kHomeY - 100, 300, 200, 300, 200, Bpp32(0xFF000000), 255);
        layer->VectorSelect({0});
        Show(view, 200);
    }
    void Show(CMangaView& shown, int side) {
        navi.OnResize(&shown, side, side, false, undo.m_revision, false);
    }

    // The page saved as a .wqm and opened into a page of its own, shown in its own view.
    void Reopen() {
        test::TempFolder folder;
        const std::filesystem::path file = folder / "page.wqm";
        CWQDSaveInfo save;
        ASSERT_TRUE(SaveWQMProject(&page, file, &save));
        reopened = std::make_unique<test::ViewFixture>(1, 1, 800, 600);
        CWQDOpenInfo open;
        ASSERT_TRUE(OpenWQMProject(&reopened->page, file, nullptr, &open, nullptr));
        reopened->view.Initialize(&reopened->page);
        reopened->view.ResizeView(800, 600);
        shown = &reopened->view;
    }

    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    CMangaEvent event;
    CMangaNaviView navi;
    CMangaLayer* layer = nullptr;
    std::unique_ptr<test::ViewFixture> reopened;
    // The document the navigator shows.
    CMangaView* shown = &view;
};

// The overview's and the layer thumbnail's pixels at a page point.
TBpp32 OverviewAt(const CMangaEngine& page, double x, double y) {
    const CImage32& p = page.previewImage;
    return p.PixelGet(int(x * p.width / page.width), int(y * p.height / page.height));
}
TBpp32 ThumbAt(const CMangaEngine& page, const CMangaLayer& layer, double x, double y) {
    const CImage32& t = layer.thumb;
    return t.PixelGet(int(x * t.width / page.width), int(y * t.height / page.height));
}

bool ThumbInked(CMangaVector& object) {
    const CImage32& t = object.ShownThumb32();
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (t.PixelGet(x, y).a == 255 && t.PixelGet(x, y).r == 0) return true;
    return false;
}

void ExpectRectangleAt(const CMangaEngine& page, double x, double y, double clearX, double clearY,
                       const char* road) {
    const CMangaLayer& layer = *page.LayerAt(page.LayerCount() - 1);
    EXPECT_EQ(OverviewAt(page, x, y), Bpp32(0xFF000000)) << road << ": the navigator shows the rectangle";
    EXPECT_EQ(OverviewAt(page, clearX, clearY), Bpp32(0xFFFFFFFF)) << road << ": and nothing where it is not";
    EXPECT_EQ(ThumbAt(page, layer, x, y).a, 255) << road << ": the layer thumbnail shows it";
    EXPECT_EQ(ThumbAt(page, layer, clearX, clearY).a, 0) << road << ": and nothing where it is not";
    EXPECT_TRUE(ThumbInked(*layer.vectors[0])) << road << ": the object thumbnail shows it";
}

void Move(VectorPage& p) {
    p.layer->SetMoving(kMovedX - kHomeX, kMovedY - kHomeY);
    ASSERT_NE(EventLayerMove(&p.event, false), 0);
}

void Step(VectorPage& p, TUndoRedoMode mode) {
    int kind = -1;
    ASSERT_NE(UndoRedoAct(mode, nullptr, &p.page, &p.undo, &kind), 0);
}

TEST(VectorPictures, ShowTheObjectsAfterEveryRoad) {
    struct Road {
        const char* name;
        std::function<void(VectorPage&)> take;
        bool moved;
    };
    const Road roads[] = {
        {"resize", [](VectorPage& p) { p.Show(p.view, 300); }, false},
        {"another page and back",
         [](VectorPage& p) {
             test::ViewFixture other(kPageW, kPageH, 800, 600);
             p.Show(other.view, 200);
             p.Show(p.view, 200);
         },
         false},
        {"open", [](VectorPage& p) { p.Reopen(); }, false},
        {"move", [](VectorPage& p) { Move(p); }, true},
        {"undo",
         [](VectorPage& p) {
             Move(p);
             p.Show(p.view, 200);
             Step(p, UndoStep);
         },
         false},
        {"redo",
         [](VectorPage& p) {
             Move(p);
             Step(p, UndoStep);
             p.Show(p.view, 200);
             Step(p, RedoStep);
         },
         true},
    };
    for (const Road& road : roads) {
        VectorPage p;
        road.take(p);
        p.Show(*p.shown, 200);
        const CMangaEngine& page = *p.shown->Page();
        if (road.moved)
            ExpectRectangleAt(page, kMovedX, kMovedY, kHomeX, kHomeY, road.name);
        else
            ExpectRectangleAt(page, kHomeX, kHomeY, kMovedX, kMovedY, road.name);
    }
}

} // namespace
} // namespace kiln
