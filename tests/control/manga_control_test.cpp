/*
 * Checks CMangaControl, which holds the drawing settings: its defaults, the brush it points to,
 * the two colours with their ink values for 8-bit and 1-bit layers, and the taper of a stroke. The
 * setters and getters for colours both force full opacity, so a value stored directly in a field
 * is still read as opaque. UpdateIriNuki combines the current tool with the normal brush and
 * writes taperIn and taperOut, which makes its result depend on the tool and brush set before the
 * call.
 */
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kiln {
namespace {

TEST(MangaControlTest, StartsWithTheDefaults) {
    const CMangaControl c;
    struct Case {
        const char* name;
        // One type serves flags, enums, sizes and colours. A double holds any 32-bit value
        // exactly, so 0xFFFFFFFF compares without loss.
        double actual;
        double expected;
    };
    // Pointers are reduced to a truth value: the textures row is 0 only while all three are null,
    // and the gradient table row only while Table() returns null.
    const Case cases[] = {
        {"color", double(c.color.Word()), 0xFF000000u},
        {"colorBG", double(c.colorBG.Word()), 0xFFFFFFFFu},
        {"transparentColor", double(c.transparentColor), 0},
        {"brushAA", double(c.brushAA), 1},
        {"pressure", double(c.pressure), 1},
        {"brushDither", double(c.brushDither), 0},
        {"eraseDither", double(c.eraseDither), 0},
        {"lowLatency", double(c.lowLatency), 0},
        {"brushShape", double(c.brushShape), 0},
        {"penSeen", double(c.penSeen), 0},
        {"penOverDocument", double(c.penOverDocument), 0},
        {"penPressure", c.penPressure, 1.0},
        {"bezier", double(c.bezier), 1},
        {"taperIn", double(c.taperIn), 0},
        {"taperOut", double(c.taperOut), 0},
        {"correction", double(c.correction), 0},
        {"tabletAsMouse", double(c.tabletAsMouse), 0},
        {"dotSize", double(c.dotSize), 1},
        {"stampMode", double(c.stampMode), 0},
        {"stampType", double(c.stampType), 0},
        {"textures", double(c.texture32 || c.texture8 || c.texture1), 0},
        {"spoitIgnoreColor", double(c.spoitIgnoreColor), 1},
        {"spoitIgnoreDraft", double(c.spoitIgnoreDraft), 0},
        {"fillAA", double(c.fillAA), 0},
        {"fillCenter", double(c.fillCenter), 0},
        {"fillWidth", c.fillWidth, 10.0},
        {"fillOpacity", double(c.fillOpacity), 255},
        {"fillOddEven", double(c.fillOddEven), 0},
        {"fillAspect", double(c.fillAspect), 0},
        {"fillRound", double(c.fillRound), 0},
        {"fillRoundRatio", c.fillRoundRatio, 1.0},
        {"bucketAA", double(c.bucketAA), 0},
        {"bucketType", double(c.bucketType), 0},
        {"bucketExtend", double(c.bucketExtend), 0},
        {"bucketGap", double(c.bucketGap), 0},
        {"bucketProtect", double(c.bucketProtect), 1},
        {"bucketTolerance", double(c.bucketTolerance), 1},
        {"gradOption", double(c.gradOption), 1},
        {"gradColor", double(c.gradColor), 0},
        {"gradType", double(c.gradType), 0},
        {"gradWrap", double(c.gradWrap), 0},
        {"gradCustom table", double(c.gradCustom.Table() != nullptr), 0},
        {"gradCustom maximum", double(c.gradCustom.maximum), 255},
        {"gradCustomType", double(c.gradCustomType), 0},
        {"gradCustomWrap", double(c.gradCustomWrap), 0},
        {"selectAA", double(c.selectAA), 1},
        {"selectCenter", double(c.selectCenter), 0},
        {"wandType", double(c.wandType), 0},
        {"wandExtend", double(c.wandExtend), 0},
        {"wandGap", double(c.wandGap), 0},
        {"wandRef", double(c.wandRef), 1},
        {"wandTolerance", double(c.wandTolerance), 1},
        {"wandAA", double(c.wandAA), 0},
        {"selectOddEven", double(c.selectOddEven), 0},
        {"selectAspect", double(c.selectAspect), 0},
        {"selectRound", double(c.selectRound), 0},
        {"selectRoundRatio", c.selectRoundRatio, 1.0},
        {"selectPenAA", double(c.selectPenAA), 1},
        {"moveActive", double(c.moveActive), 0},
        {"moveUndo", double(c.moveUndo), 0},
        {"divEnv", double(c.divEnv), 1},
        {"divWidth", double(c.divWidth), 4},
        {"divHeight", double(c.divHeight), 8},
        {"divWidthUnit", double(c.divWidthUnit), 0},
        {"divHeightUnit", double(c.divHeightUnit), 0},
        {"eraser type", double(c.eraser.type), double(BrushErase)},
        {"eraser minRatio", c.eraser.minRatio, 0.0},
        {"stamp type", double(c.stamp.type), double(BrushPattern)},
        {"stamp size", c.stamp.size, 30.0},
        {"brush type", double(c.brush.type), double(BrushPen)},
    };
    // EXPECT lets the loop go on, so one run names all the defaults that differ.
    for (const Case& k : cases) EXPECT_EQ(k.actual, k.expected) << k.name;
}

TEST(MangaControlTest, TheStrokeAndNormalBrushStartOnTheEmbeddedBrush) {
    CMangaControl c;
    // Compared by address: both must refer to the control's own brush, so that an edit of it
    // reaches the normal brush and the stroke alike.
    EXPECT_EQ(c.BrushNormal(), &c.brush);
    EXPECT_EQ(c.stroke.Info(), &c.brush);
    CBrushInfo listed;
    c.SetBrushNormal(&listed);
    // The control keeps the pointer and makes no copy, so a brush handed over has to live as long
    // as the control uses it.
    EXPECT_EQ(c.BrushNormal(), &listed);
}

TEST(MangaControlTest, ColoursAreOpaqueAndGiveInkForEachDepth) {
    CMangaControl c;
    // The alpha of 00 is replaced on storing, as the field itself shows below, not just on
    // reading.
    c.SetColor(Bpp32(0x00123456));
    EXPECT_EQ(c.Color().Word(), 0xFF123456u);
    EXPECT_EQ(c.color.Word(), 0xFF123456u);
    c.colorBG = Bpp32(0x10ABCDEF); // a writer that stores directly
    EXPECT_EQ(c.ColorBG().Word(), 0xFFABCDEFu);

    struct Case {
        uint32_t colour;
        int ink8;
        int ink1;
    };
    // Ink runs against brightness: white gives 0 and black 255. The 8-bit values fit 255 less the
    // mean of the three channels: red has the mean 85 and gives 170, grey 128 gives 127. For 1
    // bit, 170 still counts as ink and 127 does not, so the limit lies between them.
    const Case cases[] = {
        {0xFFFF0000, 170, 1}, {0xFF808080, 127, 0}, {0xFFFFFFFF, 0, 0}, {0xFF000000, 255, 1}};
    for (const Case& k : cases) {
        c.SetColor(Bpp32(k.colour));
        c.SetColorBG(Bpp32(k.colour));
        EXPECT_EQ(c.Color8().v, k.ink8) << std::hex << k.colour;
        EXPECT_EQ(c.Color1().v, k.ink1) << std::hex << k.colour;
        EXPECT_EQ(c.ColorBG8().v, k.ink8) << std::hex << k.colour;
        EXPECT_EQ(c.ColorBG1().v, k.ink1) << std::hex << k.colour;
    }
}

TEST(MangaControlTest, SwappingTwiceRestoresBothColoursAndInitResets) {
    CMangaControl c;
    c.SetColor(Bpp32(0xFF102030));
    c.SetColorBG(Bpp32(0xFF405060));
    c.SwapColor();
    EXPECT_EQ(c.Color().Word(), 0xFF405060u);
    EXPECT_EQ(c.ColorBG().Word(), 0xFF102030u);
    c.SwapColor();
    EXPECT_EQ(c.Color().Word(), 0xFF102030u);
    EXPECT_EQ(c.ColorBG().Word(), 0xFF405060u);
    // Both colours differ from the defaults at this point, so black and white can only come from
    // the reset.
    c.InitColor();
    EXPECT_EQ(c.Color().Word(), 0xFF000000u);
    EXPECT_EQ(c.ColorBG().Word(), 0xFFFFFFFFu);
}

// The stroke tapers only with the brush tool on a pen-type brush whose taper is on; every press
// decides anew, so a taper left from before goes.
TEST(MangaControlTest, StrokesTaperOnlyForATaperingPenOfTheBrushTool) {
    struct Case {
        bool brushTool;
        TBrushType type;
        bool taper;
        int64_t expected;
    };
    // Each row expecting 0 departs from the first in one condition: the taper flag, the brush
    // type, then the tool. In the last row the normal brush is still a tapering pen, so the eraser
    // tool alone stops the taper.
    const Case cases[] = {{true, BrushPen, true, 1},
                          {true, BrushPen, false, 0},
                          {true, BrushAir, true, 0},
                          {false, BrushPen, true, 0}};
    for (const Case& c : cases) {
        CMangaControl control;
        CMangaTool tool;
        c.brushTool ? tool.SetBrushNormal() : tool.SetBrushEraser();
        control.brushNormal->type = c.type;
        control.brushNormal->iriNuki = c.taper;
        // Starts both values at the opposite of the expected result, 0 where 1 is wanted and 1
        // where 0 is, so a call that wrote nothing fails in all four rows.
        control.taperIn = control.taperOut = 1 - c.expected;
        control.UpdateIriNuki(tool);
        EXPECT_EQ(control.taperIn, c.expected) << c.brushTool << c.type << c.taper;
        EXPECT_EQ(control.taperOut, c.expected) << c.brushTool << c.type << c.taper;
    }
}

} // namespace
} // namespace kiln
