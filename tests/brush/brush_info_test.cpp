/*
 * Pins down how a brush's settings behave without drawing a stroke. Choosing a kind installs that
 * kind's parameter list with defaults, ranges and names, and may switch on pressure opacity; the
 * predicates then answer from the kind, some of them also from soft edge or opacity. Further tests
 * cover the pressure curve and its clamps, the rewriting of older parameter lists in place, and
 * the choice of tips from a set that brushes point to but do not copy. Expected parameter lists
 * are positional, so reordering a kind's parameters breaks these tests and the conversions alike.
 */
#include "core/brush/brush_info.h"
#include "core/brush/stroke_material_multi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace kiln {
namespace {

// Entries past count may be left over from an earlier kind, so they are kept out of the
// comparison.
std::vector<int> Values(const CBrushProperty& p) {
    return std::vector<int>(p.values, p.values + p.count);
}

TEST(BrushInfo, NewBrushIsAPlainPen) {
    const CBrushInfo b;
    EXPECT_EQ(b.type, BrushPen);
    EXPECT_EQ(b.name, L"NONAME");
    EXPECT_EQ(b.group, -1);
    EXPECT_EQ(b.size, 10.0);
    EXPECT_EQ(b.registeredSize, 10.0);
    EXPECT_EQ(b.opacity, 1.0);
    EXPECT_TRUE(b.pressWidth);
    EXPECT_FALSE(b.pressTrans);
    EXPECT_EQ(b.control, 1.0);
    EXPECT_EQ(b.correction, -1);
    EXPECT_EQ(b.dotSize, 1);
    EXPECT_EQ(b.property.count, 0);
    EXPECT_EQ(b.tips, nullptr);
}

TEST(BrushInfo, EachKindInstallsItsParameters) {
    // Indexed by the numeric value of the kind, so the order must follow TBrushType, and a new
    // kind needs its own entry here.
    const int counts[kBrushKinds] = {0, 0, 2, 0, 1, 1, 1, 0, 0, 7, 6, 9, 8, 1, 6};
    for (int kind = 0; kind < kBrushKinds; ++kind) {
        CBrushInfo b;
        b.SetType(BrushBlur); // so that every kind, the pen included, is a change
        b.SetType(TBrushType(kind));
        EXPECT_EQ(b.type, kind);
        EXPECT_EQ(b.property.count, counts[kind]) << kind;
    }
    CBrushInfo bitmap;
    bitmap.SetType(BrushBitmap);
    EXPECT_EQ(Values(bitmap.property), (std::vector<int>{50, 1, 50, 0, 1, 0, 0}));
    EXPECT_EQ(bitmap.property.names[2], L"回転角");
    // The angle is stored as 50 by default, which together with this offset comes to 0.
    EXPECT_EQ(bitmap.property.offsets[2], -50);
    // An enabler is the index of another parameter: 5 and 6 both depend on the check box at 4. In
    // the scatter list that box sits at 6, so the entry at 7 names 6 instead.
    EXPECT_EQ(bitmap.property.enablers[5], 4);
    EXPECT_EQ(bitmap.property.enablers[6], 4);
    EXPECT_TRUE(bitmap.property.TypeCheck(1));
    EXPECT_EQ(bitmap.property.minimums[0], 2);

    CBrushInfo scatter;
    scatter.SetType(BrushScatter);
    EXPECT_EQ(Values(scatter.property), (std::vector<int>{20, 30, 20, 1, 50, 100, 1, 40, 0}));
    EXPECT_EQ(scatter.property.enablers[7], 6);
    CBrushInfo scatterWC;
    scatterWC.SetType(BrushScatterWC);
    EXPECT_EQ(Values(scatterWC.property), (std::vector<int>{80, 50, 20, 1, 50, 100, 70, 30}));
    EXPECT_EQ(scatterWC.property.names[7], L"色補充");
    CBrushInfo roller;
    roller.SetType(BrushRoller);
    EXPECT_EQ(Values(roller.property), (std::vector<int>{1, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(roller.property.needsTips[3]);
    EXPECT_TRUE(roller.property.needsTips[4]);
    EXPECT_TRUE(roller.property.needsTips[5]);
    CBrushInfo edge;
    edge.SetType(BrushEdge2);
    EXPECT_EQ(edge.property.names[0], L"ふち幅 (px)");
    EXPECT_EQ(edge.property.minimums[0], 1);
}

TEST(BrushInfo, SettingTheSameKindKeepsChangedValues) {
    CBrushInfo b;
    b.SetType(BrushBitmap);
    // 77 differs from the default of 50, so a second SetType that reinstalled the defaults would
    // be noticed.
    b.property.values[0] = 77;
    b.SetType(BrushBitmap);
    EXPECT_EQ(b.property.values[0], 77);
    b.SetType(TBrushType(15)); // not a brush kind: ignored
    EXPECT_EQ(b.type, BrushBitmap);
    // Names beyond the new count stay as they were.
    b.SetType(BrushWC);
    EXPECT_EQ(b.property.count, 2);
    EXPECT_EQ(b.property.names[2], L"回転角");
}

TEST(BrushInfo, ScatterAndWatercolourTipKindsTurnOnPressureOpacity) {
    for (TBrushType kind : {BrushScatter, BrushBitmapWC, BrushScatterWC}) {
        CBrushInfo b;
        b.SetType(kind);
        EXPECT_TRUE(b.pressTrans) << kind;
        b.SetType(BrushPen);
        // Choosing one of these kinds sets the flag, but going back to the pen does not clear it,
        // so the result depends on the kinds chosen before.
        EXPECT_TRUE(b.pressTrans) << "the pen leaves it on";
    }
    CBrushInfo bitmap;
    bitmap.SetType(BrushBitmap);
    EXPECT_FALSE(bitmap.pressTrans);
}

TEST(BrushInfo, WidthPressureCurveAndClamps) {
    CBrushInfo b;
    b.SetStatus(20, true, false, 0.2);
    // The width is size x (minimum + (1 - minimum) x pressure): 20 x (0.2 + 0.8 x 0.5) = 12. Size
    // applies the same ratio to a size passed in, here 40, giving 24.
    EXPECT_DOUBLE_EQ(b.Width(0.5), 12);
    EXPECT_DOUBLE_EQ(b.Size(40, 0.5), 24);
    b.pressWidth = false;
    EXPECT_EQ(b.Width(0.5), 20);
    b.control = 2;
    EXPECT_DOUBLE_EQ(b.Control(0.25), 0.0625);
    // Squaring -0.1 would give 0.01, so the 0 shows that negative pressure is cut off before the
    // power is taken.
    EXPECT_EQ(b.Control(-0.1), 0);
    b.SetR(5000);
    EXPECT_EQ(b.size, 2000);
    b.SetR(0);
    EXPECT_EQ(b.size, 0.1);
    b.SetR(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(b.size, 0.1);
    b.SetRMin(1.5);
    EXPECT_EQ(b.minRatio, 1.0);
    b.SetStatus(9000, true, true, 3);
    EXPECT_EQ(b.registeredSize, 9000) << "SetStatus does not clamp";
    // ForceR brings both the working and the registered size back into range after SetStatus has
    // stored them as given.
    b.ForceR();
    EXPECT_EQ(b.size, 2000);
    EXPECT_EQ(b.registeredSize, 2000);
}

TEST(BrushInfo, KindPredicates) {
    struct Case {
        TBrushType kind;
        bool softEdge, redraw, dither, mouse, bitmapFile, wc, edge;
    } cases[] = {
        {BrushPen, false, true, true, false, false, false, false},
        {BrushWC, true, false, true, false, false, true, false},
        {BrushEdge, false, true, true, false, false, false, true},
        {BrushBlur, false, false, false, true, false, false, false},
        {BrushBitmapWC, false, false, false, false, true, true, false},
        {BrushPattern, true, false, false, false, true, false, false},
        {BrushDotPen, false, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        CBrushInfo b;
        // The kind is written directly instead of through SetType, so no parameters or flags
        // change and the predicates can be checked against the kind alone.
        b.type = c.kind;
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(b.SoftEdgeEnabled(), c.softEdge);
        EXPECT_EQ(b.RedrawEnabled(), c.redraw);
        EXPECT_EQ(b.DitherEnabled(), c.dither);
        EXPECT_EQ(b.UseMouseEvent(), c.mouse);
        EXPECT_EQ(b.UseBitmapFile(), c.bitmapFile);
        EXPECT_EQ(b.UseWC(), c.wc);
        EXPECT_EQ(b.TypeEdge(), c.edge);
    }
    CBrushInfo b;
    b.type = BrushErase;
    EXPECT_FALSE(b.ExtendType());
    // Soft edge stays on for the checks that follow, so the pen's false answer comes from its
    // kind.
    b.softEdge = true;
    EXPECT_TRUE(b.ExtendType());
    b.type = BrushPen;
    EXPECT_FALSE(b.ExtendType()) << "the pen has no soft edge";
    b.type = BrushFinger;
    EXPECT_TRUE(b.ExtendType());
    EXPECT_TRUE(b.CanKeepEdge());
    // Keeping the edge takes full opacity; 0.99 is already enough to lose it.
    b.opacity = 0.99;
    EXPECT_FALSE(b.CanKeepEdge());
}

TEST(BrushProperty, ForceValueAndCheckBoxes) {
    CBrushProperty p;
    // The arguments are index, minimum, maximum and value. 150 and -5 lie outside their ranges,
    // and ForceValue pulls them to 100 and 1.
    p.Init(0, 0, 100, 150);
    p.Init(1, 1, 100, -5);
    p.Init(2, 0, 1, 1);
    p.ForceValue();
    EXPECT_EQ(p.values[0], 100);
    EXPECT_EQ(p.values[1], 1);
    EXPECT_TRUE(p.IsChecked(2));
    // Parameter 0 now holds 100, but its range is not 0..1, so it is no check box and does not
    // count as checked.
    EXPECT_FALSE(p.IsChecked(0));
    EXPECT_FALSE(p.TypeCheck(10));
    p.Init(12, 0, 1, 1); // outside: nothing
    p.Clear(2);
    EXPECT_EQ(p.values[2], 50);
    EXPECT_EQ(p.names[2], L"name");
}

TEST(BrushProperty, OlderLayoutConversions) {
    // The conversions insert an angle of 50 and turn the old rotation check box into a percentage,
    // 1 becoming 100 and 0 staying 0. The scatter kinds also gain a 0 in front of the angle, so
    // their later values move by two places instead of one.
    struct Case {
        void (*convert)(CBrushProperty*);
        std::vector<int> old, converted;
    } cases[] = {
        {ConvertBrushPropBitmap, {50, 1, 1, 1, 40, 0}, {50, 1, 50, 100, 1, 40, 0}},
        {ConvertBrushPropBitmapWc, {25, 1, 0, 70, 30}, {25, 1, 50, 0, 70, 30}},
        {ConvertBrushPropScatter, {20, 30, 20, 1, 1, 40, 0}, {20, 30, 20, 0, 50, 100, 1, 40, 0}},
        {ConvertBrushPropScatterWc, {80, 50, 20, 0, 70, 30}, {80, 50, 20, 0, 50, 0, 70, 30}},
    };
    for (const Case& c : cases) {
        CBrushProperty p;
        for (size_t i = 0; i < c.old.size(); ++i) p.values[i] = c.old[i];
        p.count = int(c.converted.size());
        c.convert(&p);
        EXPECT_EQ(Values(p), c.converted);
    }
    CBrushProperty hostile;
    // The check box value is multiplied by 100, which does not fit in 32 bits here.
    hostile.values[2] = 2000000000;
    ConvertBrushPropBitmap(&hostile);
    EXPECT_EQ(hostile.values[3], INT32_MAX) << "saturates instead of overflowing";
    ConvertBrushPropBitmap(nullptr);
}

TEST(BrushInfo, TipPicksGoThroughTheSharedTips) {
    CBrushInfo b;
    double scale = -1;
    EXPECT_EQ(b.MaterialNum(), 0);
    EXPECT_EQ(b.FirstMaterial(), nullptr);
    EXPECT_EQ(b.RandomIndexMaterial(3, 4, &scale), nullptr);
    EXPECT_EQ(scale, -1) << "without tips the scale is left";

    CStrokeMaterialMulti tips;
    // The pictures are 10, 20, 30 and 40 wide, so a tip's scale tells which slot it came from.
    for (int slot = 0; slot < 4; ++slot) {
        CImage32 picture(10 * (slot + 1), 5);
        picture.Fill(TBpp32{0, 0, 0, 255});
        ASSERT_TRUE(tips.Set(&picture, slot));
    }
    b.tips = &tips;
    CBrushInfo copy = b;
    EXPECT_EQ(copy.tips, &tips) << "copies share the tips";
    EXPECT_EQ(b.MaterialNum(), 4);
    EXPECT_EQ(b.FirstMaterial(), tips.SM());
    CStrokeMaterial* first = b.RandomIndexMaterial(3, 4, &scale);
    const double firstScale = scale;
    // Drawing another random tip in between proves that the pair (3, 4) alone decides the result,
    // not the state of the generator.
    b.RandomMaterial(&scale); // moves the generator on
    EXPECT_EQ(b.RandomIndexMaterial(3, 4, &scale), first);
    EXPECT_EQ(scale, firstScale);
    // Index 6 wraps among four tips to slot 2. Its width of 30 against the widest, 40, gives the
    // scale of 0.75.
    EXPECT_EQ(b.IndexMaterial(6, &scale), tips.SafeSM(2, nullptr));
    EXPECT_DOUBLE_EQ(scale, 0.75);
    std::vector<CStrokeMaterial*> order;
    // Tips are handed out in turn, so with four of them the fifth is the first again. The scale
    // pointer may be null.
    for (int i = 0; i < 5; ++i) order.push_back(b.OrderMaterial(nullptr));
    EXPECT_EQ(order[4], order[0]);
    EXPECT_NE(order[1], order[0]);
}

TEST(BrushInfo, InkOfAColour) {
    // Ink is the inverse of brightness: the mean of the three channels is 60, which leaves 195.
    // For one-bit layers the switch lies between 127, still ink, and 128.
    EXPECT_EQ(CBrushInfo::Color8(TBpp32{30, 60, 90, 255}).v, 255 - 60);
    EXPECT_EQ(CBrushInfo::Color1(TBpp32{127, 127, 127, 255}).v, 1);
    EXPECT_EQ(CBrushInfo::Color1(TBpp32{128, 128, 128, 0}).v, 0);
}

} // namespace
} // namespace kiln
