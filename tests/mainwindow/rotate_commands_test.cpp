// The rotation commands on real document windows: the page's five turns, the active layer's
// quarter turn with its mipmaps and screen tone, the layer kinds that do not turn, the free
// turn through a scripted dialog, and the picture that dialog is shown.
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/layer_turn.h"
#include "app/mainwindow/commands/rotate_commands.h"
#include "canvas_commands_fixture.h"
#include "core/image/blt_rect.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace kiln {
namespace {

class CScriptedRotateDialog : public CRotateDialog {
public:
    int PreviewWidth() const override { return 120; }
    int PreviewHeight() const override { return 90; }
    bool Ask(const CImage32& source, double* a, bool* s) override {
        picture.Resize(source.width, source.height);
        CBltInfo<TBpp32> copy;
        BltRect(&copy, picture, 0, 0, const_cast<CImage32&>(source), 0, 0, source.width, source.height);
        *a = angle;
        *s = smooth;
        return ok;
    }

    bool ok = true;
    double angle = 0;
    bool smooth = false;
    CImage32 picture;
};

class RotateCommandsTest : public CanvasCommandsFixture {
protected:
    RotateCommandsTest() { commands.SetDialog(&dialog); }

    CScriptedRotateDialog dialog;
    CRotateCommands commands{form.Commands()};
};

// A 10 x 5 block at (10, 20) of a 300 x 200 page, after each turn of the page.
TEST_F(RotateCommandsTest, ThePageTurnsByKindUnderItsLabel) {
    struct Case {
        const char* row;
        const char* label;
        int width;
        NRECT block;
    };
    for (const Case c : {Case{"ActionEditRotateRight", "Rotate (Right)", 200, NRECT(175, 10, 5, 10)},
                         Case{"ActionEditRotateLeft", "Rotate (Left)", 200, NRECT(20, 280, 5, 10)},
                         Case{"ActionEditRotateMirror", "Rotate (Mirror)", 300, NRECT(280, 20, 10, 5)},
                         Case{"ActionEditRotateUpside", "Rotate (Upside Down)", 300, NRECT(10, 175, 10, 5)},
                         Case{"ActionEditRotate180", "Rotate (180deg)", 300, NRECT(280, 175, 10, 5)}}) {
        SCOPED_TRACE(c.row);
        TMDIChild& document = NewPage(Layer8bpp, 300, 200);
        CMangaEngine& page = document.PageRef();
        Ink(*page.LayerAt(0), NRECT(10, 20, 10, 5));
        EXPECT_TRUE(form.Commands().Registry().Run(c.row));
        EXPECT_EQ(page.width, c.width);
        EXPECT_EQ(ContentOnPage(*page.LayerAt(0)), c.block);
        EXPECT_EQ(NewestLabel(document.Document().History()), c.label);
    }
}

// A 300 x 200 layer reaching past the right edge of a 200 x 200 page turns into a 200 x 300
// store; its levels follow the turned size (level 3: 25 x 37.5 truncated, raised to even) and
// its screen tone is screened again where the ink now is. Undo gives the layer back.
TEST_F(RotateCommandsTest, AQuarterTurnRebuildsTheLayersMipmapsAndTone) {
    TMDIChild& document = NewPage(Layer8bpp, 300, 200);
    CMangaEngine& page = document.PageRef();
    CMangaLayer& layer = *page.LayerAt(0);
    layer.prop.halftoneType = HalftoneCircle;
    layer.SetHalftone();
    Ink(layer, NRECT(0, 0, 300, 200), 128);
    ASSERT_TRUE(page.Resize(200, 200, 0, false, nullptr));
    ASSERT_EQ(layer.Width(), 300);
    ASSERT_EQ(layer.img1.AllocatedRectDetail().width, 300) << "a half tone, screened";
    const test::TPageDump before = test::DumpPage(page);

    commands.RotateLayer(LayerTurnRight);
    EXPECT_EQ(NewestLabel(document.Document().History()), "Layer (Rotate)");
    EXPECT_EQ(layer.Width(), 200);
    EXPECT_EQ(layer.Height(), 300);
    EXPECT_EQ(layer.mip8.m_level[1]->Width(), 100);
    EXPECT_EQ(layer.mip8.m_level[1]->Height(), 150);
    EXPECT_EQ(layer.mip8.m_level[3]->Width(), 26);
    EXPECT_EQ(layer.mip8.m_level[3]->Height(), 38);
    EXPECT_EQ(layer.mip8.m_level[3]->PixelGet(10, 30).v, 128) << "levels hold the turned ink";
    EXPECT_EQ(layer.img1.Width(), 200) << "the tone store takes the turned size";
    EXPECT_EQ(layer.img1.AllocatedRectDetail().height, 300) << "and is screened again";
    EXPECT_EQ(layer.thumb8.width < layer.thumb8.height, true);

    document.UndoRedoAct(0);
    EXPECT_EQ(test::DumpPage(page), before);
}

// A vector layer is left without a record; text and folders record and stay as they are.
TEST_F(RotateCommandsTest, LayersWithoutPixelsDoNotTurn) {
    TMDIChild& document = NewPage(Layer8bpp, 300, 200);
    CMangaEngine& page = document.PageRef();
    int index = 0;
    page.AddLayerVector(&index, false);
    commands.RotateLayer(LayerTurnRight);
    EXPECT_FALSE(document.Document().History().CanUndo());
    EXPECT_FALSE(form.Commands().Registry().Enabled("ActionLayerRotateRight"));
    for (const bool folder : {false, true}) {
        folder ? page.AddLayerFolder(&index, false) : page.AddLayerText(&index, false);
        const test::TPageDump before = test::DumpPage(page);
        commands.RotateLayer(LayerTurnLeft);
        EXPECT_EQ(NewestLabel(document.Document().History()), "Layer (Rotate)");
        EXPECT_EQ(test::DumpPage(page), before);
    }
}

// 90 degrees typed with "Clockwise" is -pi/2, a quarter turn to the right pixel for pixel: an
// L of ink turns as the quarter-turn command turns it.
TEST_F(RotateCommandsTest, NinetyDegreesClockwiseIsAnExactQuarterTurn) {
    EXPECT_EQ(RotateDialogAngle(90, true), -std::numbers::pi / 2);
    EXPECT_EQ(RotateDialogAngle(45, false), std::numbers::pi / 4);
    const auto turned = [this](bool free) {
        TMDIChild& document = NewPage(Layer8bpp, 256, 256);
        CMangaLayer& layer = *document.PageRef().LayerAt(0);
        Ink(layer, NRECT(100, 80, 10, 60));
        Ink(layer, NRECT(100, 130, 40, 10));
        dialog.angle = RotateDialogAngle(90, true);
        if (free)
            commands.RotateLayerRad();
        else
            commands.RotateLayer(LayerTurnRight);
        EXPECT_EQ(NewestLabel(document.Document().History()), "Layer (Rotate)");
        const NRECT ink = ContentOnPage(layer);
        std::string rows;
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
                rows += layer.img8.PixelGet(ink.x - layer.OfsX() + x, ink.y - layer.OfsY() + y).v ? '#' : '.';
        return std::to_string(ink.width) + "x" + std::to_string(ink.height) + rows;
    };
    const std::string exact = turned(false);
    EXPECT_EQ(exact.substr(0, 5), "60x40");
    EXPECT_EQ(turned(true), exact);
}

TEST_F(RotateCommandsTest, AngleZeroOrCancelTurnsNothing) {
    TMDIChild& document = NewPage(Layer8bpp, 100, 100);
    Ink(*document.PageRef().LayerAt(0), NRECT(10, 10, 20, 40));
    const test::TPageDump before = test::DumpPage(document.PageRef());
    dialog.angle = 0;
    commands.RotateLayerRad();
    dialog.angle = 1;
    dialog.ok = false;
    commands.RotateLayerRad();
    EXPECT_FALSE(document.Document().History().CanUndo());
    EXPECT_EQ(test::DumpPage(document.PageRef()), before);
}

// The dialog's picture of a red 1-bit layer: black ink on white, fitted into its box.
TEST_F(RotateCommandsTest, TheFreeTurnShowsInkBlackOnWhite) {
    TMDIChild& document = NewPage(Layer1bpp, 400, 300);
    CMangaLayer& layer = *document.PageRef().LayerAt(0);
    layer.prop.color = Bpp32(0xFFFF0000u);
    Ink(layer, NRECT(0, 0, 200, 300));
    dialog.ok = false;
    commands.RotateLayerRad();
    ASSERT_EQ(dialog.picture.width, 120);
    ASSERT_EQ(dialog.picture.height, 90);
    EXPECT_EQ(dialog.picture.PixelGet(20, 45).Word(), 0xFF000000u);
    EXPECT_EQ(dialog.picture.PixelGet(100, 45).Word(), 0xFFFFFFFFu);
}

} // namespace
} // namespace kiln
