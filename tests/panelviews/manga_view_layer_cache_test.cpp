/*
 * Checks that the layer list redraws and presents no more than it must, yet ends up with the
 * surface a full redraw would give. One list lives through a series of changes and keeps its
 * cached rows; after each change a new list with the same settings and replayed pointer input is
 * drawn from nothing and compared byte by byte. The fake window records each presented area, which
 * is how the tests count redrawn bands.
 */
#include "layer_view_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace kiln {
namespace {

// Rows are compared one at a time over width * 4 bytes, so bytes between the end of one row and
// the start of the next don't count.
bool SameBytes(const CImage32& a, const CImage32& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        if (std::memcmp(a.PixelAddressNC(0, y), b.PixelAddressNC(0, y), size_t(a.width) * 4) != 0)
            return false;
    return true;
}

class LayerListCache : public test::LayerListTest {
protected:
    // The pointer as the panel last moved it, and the press under way.
    struct TPointer {
        // -1 stands for a pointer outside the list.
        int x = -1, y = -1;
        bool pressed = false;
        int pressX = 0, pressY = 0;
    };
    // Tests must move through this helper and not call the list directly, or the replay in
    // FreshDrawing would start from a stale position.
    void Move(int x, int y) {
        pointer.x = x;
        pointer.y = y;
        list.OnMouseMove(&canvas, x, y);
    }
    void PressAt(int x, int y) {
        Move(x, y);
        pointer.pressed = true;
        pointer.pressX = x;
        pointer.pressY = y;
        list.OnMouseDown(&window, &canvas, x, y, ButtonLeft, &event);
    }
    // A new list set up as the panel does, given the same pointer, drawn in full.
    void FreshDrawing(CMangaViewLayer& fresh, int height) {
        // A window of its own keeps the second list's drawing out of the areas counted for the
        // first.
        test::FakeWindow other;
        fresh.Initialize(&bar, kTop);
        icons.HandTo(fresh);
        fresh.OnResize(&other, &canvas, 234, height);
        // The press is replayed at its own point before the pointer goes to its present one; in
        // the other order no drag would be under way and no drop marker drawn.
        if (pointer.pressed) {
            fresh.OnMouseMove(&canvas, pointer.pressX, pointer.pressY);
            fresh.OnMouseDown(&other, &canvas, pointer.pressX, pointer.pressY, ButtonLeft, &event);
        }
        fresh.OnMouseMove(&canvas, pointer.x, pointer.y);
        fresh.UpdateView(&other, &canvas);
    }

    TPointer pointer;
};

TEST_F(LayerListCache, AnEyeClickRecomposesAndPresentsOneRow) {
    Move(55, 140); // Clip's eye
    Paint();
    window.areas.clear();
    list.OnMouseDown(&window, &canvas, 55, 140, ButtonLeft, &event);
    ASSERT_EQ(window.areas.size(), 1u);
    // The clipped layer is the fourth row of 40, so only y 120 to 159 is presented, and by the
    // press itself.
    EXPECT_EQ(window.areas[0], NRECT(0, 120, 234, 40));
    EXPECT_EQ(window.last.clientY, kTop);
    EXPECT_EQ(window.last.clientX, 0);

    window.areas.clear();
    Paint(); // nothing changed
    EXPECT_TRUE(window.areas.empty());

    // Another window holds nothing yet: it gets everything.
    test::FakeWindow other;
    list.UpdateView(&other, &canvas);
    ASSERT_EQ(other.areas.size(), 1u);
    EXPECT_EQ(other.areas[0], NRECT(0, 0, 234, 250));
}

TEST_F(LayerListCache, EveryChangeLeavesTheSurfaceAsAFullRedrawWouldDrawIt) {
    constexpr int kHeight = 150; // four rows of six shown: the list scrolls
    MakeList(list, kHeight);
    // Six rows of 40 need 240 pixels and 150 show.
    ASSERT_TRUE(bar.enabled);
    struct Case {
        const char* what;
        std::function<void()> change;
        int bands; // bands presented, -1 when not counted
    };
    // The cases build on one another, so their order matters. Rows side by side are presented as
    // one band: a hover going from y 100 to y 60 touches two neighbours and counts 1, while the
    // selection going from the first row to the fourth counts 2.
    const Case cases[] = {
        {"eye", [&] { page.LayerAt(2)->prop.visible = false; }, 1},
        {"opacity", [&] { page.LayerAt(3)->prop.alpha = 128; }, 1},
        {"name", [&] { page.LayerAt(4)->prop.name = L"Frames"; }, 1},
        {"thumbnail", [&] { page.LayerAt(5)->thumb.PixelSet(3, 3, test::kKeyBlue); }, 1},
        {"selection", [&] { page.SetActive(2); }, 2},
        {"hover", [&] { Move(150, 100); }, 1},
        {"hover to another row", [&] { Move(150, 60); }, 1},
        {"nothing", [] {}, 0},
        {"press for a drag", [&] { PressAt(150, 20); }, -1},
        {"drop marker into a folder", [&] { Move(150, 100); }, -1},
        {"drop marker between rows", [&] { Move(150, 85); }, -1},
        {"drop",
         [&] {
             Release(150, 85);
             pointer.pressed = false;
         },
         -1},
        {"pointer leaves", [&] { Move(-1, -1); }, -1},
        {"scroll", [&] { bar.position = 40; }, 1},
        {"scroll to the bottom", [&] { bar.position = 89; }, 1},
        {"hover after scrolling", [&] { Move(150, 140); }, -1},
        {"detail view off", [&] { list.detailView = false; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Cleared after the change, so that only what the repaint presents is counted, not what
        // the mouse handlers may have shown.
        window.areas.clear();
        Paint();
        if (c.bands >= 0) {
            EXPECT_EQ(int(window.areas.size()), c.bands);
        }
        // The detail setting is copied by hand because FreshDrawing replays only size, icons and
        // pointer.
        CMangaViewLayer fresh;
        fresh.detailView = list.detailView;
        FreshDrawing(fresh, kHeight);
        EXPECT_TRUE(SameBytes(list.Surface(), fresh.Surface()));
    }
    EXPECT_TRUE(undo.CanUndo()) << "the drop moved a layer";
}

} // namespace
} // namespace kiln
