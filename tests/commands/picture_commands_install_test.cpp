// The canvas reaches the panel division, material and clipboard commands through the input
// dispatcher's command table once the program has installed them: the panel-division tool's drag
// cuts the frame it crosses (with Ctrl the parts touch), the material handles' buttons and the
// edit keys act on the page.
#include "commands/command_fixture.h"
#include "commands/fake_clipboard.h"
#include "core/base/key_state.h"
#include "core/commands/picture_commands_install.h"
#include "core/control/event_commands.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The command table and the key state outlive a test, so the fixture puts the table back and
// clears the keys on the way out. The copy in saved is taken in the initializer list, before the
// constructor's body installs anything over it.
struct InstalledToolsFixture : test::CommandFixture {
    InstalledToolsFixture() : saved(EventCommands()) {
        KeyEventClear();
        InstallPictureCommands();
    }
    ~InstalledToolsFixture() {
        KeyEventClear();
        SetEventCommands(saved);
    }

    // A drag of the active tool between page points.
    void DragOnPage(double x0, double y0, double x1, double y1) {
        // The mouse handlers take client points, so the page points go through the view first.
        double cx0, cy0, cx1, cy1;
        view.ImageToClient(x0, y0, &cx0, &cy0);
        view.ImageToClient(x1, y1, &cx1, &cy1);
        event.OnMouseDown(&window, ButtonLeft, cx0, cy0, 1.0);
        event.OnMouseMove(&window, ButtonLeft, cx1, cy1, 1.0);
        event.OnMouseUp(&window, ButtonLeft, cx1, cy1, 1.0);
    }

    TEventCommands saved;
};

TEST(InstalledToolCommands, ThePanelDivisionToolCutsTheFrameItCrosses) {
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "with Ctrl" : "without Ctrl");
        InstalledToolsFixture f;
        CMangaLayer* layer = f.Add(LayerVector);
        f.page.AddVector(layer, 0)->SetFrameRect(20, 20, 200, 150, 1);
        // With divEnv off the tool options' gap applies, here 6 with unit 0, which is pixels.
        f.control.divEnv = false;
        f.control.divWidth = 6;
        f.control.divWidthUnit = 0;
        f.tool.SetDiv();
        // Ctrl is set in the key state and also sent to the dispatcher. It is never released here;
        // the fixture's destructor clears it before the next round.
        if (ctrl) {
            KeyEventDown(KeyCtrl);
            f.event.OnKeyDown(&f.window, KeyCtrl);
        }
        // Starts above the frame's top at 20 and ends below its bottom at 170, because a line that
        // ends inside cuts nothing.
        f.DragOnPage(120, 5, 120, 200);
        ASSERT_EQ(layer->vectors.count(), 2);
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Div Frame");
        const NRECT left = layer->vectors[0]->m_box, right = layer->vectors[1]->m_box;
        // The frame spans x 20 to 220 and is cut at 120. Without Ctrl each part gives up half the
        // gap, 3 pixels: 20 to 117 and 123 to 220, both 97 wide. With Ctrl both are 100 wide and
        // meet at 120.
        EXPECT_EQ(left, NRECT(20, 20, ctrl ? 100 : 97, 150));
        EXPECT_EQ(right, NRECT(ctrl ? 120 : 123, 20, ctrl ? 100 : 97, 150));
    }
}

TEST(InstalledToolCommands, MaterialButtonsAndEditKeysReachTheirCommands) {
    InstalledToolsFixture f;
    test::CFakeClipboard clipboard;
    CMangaLayer* layer = f.Add(Layer32bpp);
    test::CommandFixture::Paint32(layer, NRECT(0, 0, 64, 64), 0xFF102030);
    for (int x : {0, 10, 20}) {
        CMangaLayerOverlayProp frame;
        frame.x0 = x, frame.y0 = 0, frame.x1 = x + 5.0, frame.y1 = 5;
        layer->materials.AddFrame(frame, true, true);
    }
    // These references hold because the test never undoes: an undo can put a copy of the layer in
    // its place.
    auto& list = layer->materials.materials;
    const TEventCommands& table = EventCommands();

    ASSERT_NE(table.lowerMaterial, nullptr);
    table.lowerMaterial(&f.event, "Lower");
    // The frame added last, at index 2, was the active one; lowering takes it to 1 and raising
    // brings it back.
    EXPECT_EQ(list.active(), 1);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Lower");
    table.upperMaterial(&f.event, "Upper");
    EXPECT_EQ(list.active(), 2);
    table.deleteMaterial(&f.event, "Delete Material");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Delete Material");

    f.Select(NRECT(8, 8, 16, 16));
    table.copy(&f.event);
    EXPECT_EQ(clipboard.picture32.width, 16);
    EXPECT_EQ(table.cut(&f.event), 0x121);
    // The point (10, 10) lies in both the painted square and the selection, so zero alpha shows
    // that the cut cleared it.
    EXPECT_EQ(layer->img32.PixelGet(10, 10).a, 0);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Cut");
}

} // namespace
} // namespace kiln
