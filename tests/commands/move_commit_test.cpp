// The move tool's drags committed through the layer commands, as the document window commits
// them (Enter, a save, a menu command): one record each, the pixels where they were shown, and
// an undo that takes back the move alone.
#include "commands/command_fixture.h"
#include "core/commands/layer_commands_install.h"
#include "core/control/event_commands.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

struct MoveToolFixture : test::CommandFixture {
    MoveToolFixture() : saved(EventCommands()) {
        InstallLayerCommands();
        tool.SetMove();
        layer = Add(Layer32bpp);
        Paint32(layer, NRECT(40, 40, 20, 20), 0xFF0000FF);
    }
    ~MoveToolFixture() { SetEventCommands(saved); }

    // A drag between page points, through client points of the view.
    void Drag(double x0, double y0, double x1, double y1) {
        double cx0, cy0, cx1, cy1;
        view.ImageToClient(x0, y0, &cx0, &cy0);
        view.ImageToClient(x1, y1, &cx1, &cy1);
        event.OnMouseDown(&window, ButtonLeft, cx0, cy0, 1.0);
        event.OnMouseMove(&window, ButtonLeft, (cx0 + cx1) / 2, (cy0 + cy1) / 2, 1.0);
        event.OnMouseMove(&window, ButtonLeft, cx1, cy1, 1.0);
        event.OnMouseUp(&window, ButtonLeft, cx1, cy1, 1.0);
    }
    NRECT Block() const { return layer->img32.AllocatedRectDetail(); }

    TEventCommands saved;
    CMangaLayer* layer = nullptr;
};

TEST(MoveCommitTest, DragsCommitAsOneMoveThatUndoesAlone) {
    MoveToolFixture f;
    f.Drag(50, 50, 80, 50);
    f.Drag(100, 100, 170, 110);
    EXPECT_TRUE(f.event.Mouse().layerMovePending);
    EXPECT_EQ(f.event.Mouse().OnLayerMoveDone(), 0x123);
    EXPECT_EQ(f.Block(), NRECT(140, 50, 20, 20));
    EXPECT_EQ(f.layer->prop.movingX, 0.0) << "strokes land under the pen again";
    // The eyedropper reads the moved place.
    EXPECT_EQ(f.page.PixelGetDetail(145, 55, false, false).Word(), 0xFF0000FFu);
    EXPECT_EQ(f.page.PixelGetDetail(45, 45, false, false).Word(), 0xFFFFFFFFu);
    EXPECT_EQ(f.undo.m_revision, 1u);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Move Layer");
    f.Undo();
    EXPECT_EQ(f.Block(), NRECT(40, 40, 20, 20));
}

TEST(MoveCommitTest, ASelectedPartCommitsMovedAndNothingIsLost) {
    MoveToolFixture f;
    f.Select(NRECT(40, 40, 10, 20));
    f.Drag(45, 45, 145, 45);
    ASSERT_TRUE(f.event.Mouse().partMovePending);
    EXPECT_EQ(f.event.Mouse().OnLayerMoveDone(), 0x123);
    EXPECT_EQ(f.layer->img32.PixelGet(145, 45).Word(), 0xFF0000FFu);
    EXPECT_EQ(f.layer->img32.PixelGet(45, 45).a, 0);
    EXPECT_EQ(f.layer->img32.PixelGet(55, 45).Word(), 0xFF0000FFu);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Move Selected");
    f.Undo();
    EXPECT_EQ(f.Block(), NRECT(40, 40, 20, 20));
    EXPECT_EQ(f.layer->img32.PixelGet(145, 45).a, 0);
}

TEST(MoveCommitTest, TurnedObjectsCommitWithARecord) {
    MoveToolFixture f;
    CMangaLayer* vectors = f.AddVectorLayer();
    const CVector2<double> before = vectors->vectors[1]->m_vertex[1];
    f.tool.SetRot();
    f.Drag(100, 200, 160, 200);
    EXPECT_NE(vectors->vectors[1]->m_vertex[1].x, before.x);
    f.event.Mouse().OnLayerMoveDone();
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Rotate Layer");
    const int index = f.page.layers.index_of(vectors);
    f.Undo();
    // The layer comes back whole from its record.
    const CMangaVector& turned = *f.page.LayerAt(index)->vectors[1];
    EXPECT_NEAR(turned.m_vertex[1].x, before.x, 1e-9);
    EXPECT_NEAR(turned.m_vertex[1].y, before.y, 1e-9);
}

} // namespace
} // namespace kiln
