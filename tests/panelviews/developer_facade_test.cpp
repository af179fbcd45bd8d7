// The developer's private workspace: a fresh page, turns, layer adds and their records, opacity
// and its undo, merging down, the level table's gamma.
#include "core/panelviews/developer_facade.h"

#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

TEST(DeveloperFacade, StartsWithOnePlainLayerAndNoHistoryGridOrRulers) {
    VOroveDuriro facade;
    EXPECT_EQ(facade.engine->width, 500);
    EXPECT_EQ(facade.engine->height, 700);
    ASSERT_EQ(facade.engine->LayerCount(), 1);
    EXPECT_EQ(facade.GetLayerBpp(0), 32);
    EXPECT_FALSE(facade.CanUndo());
    EXPECT_EQ(facade.Undo(nullptr), -1);
    EXPECT_FALSE(facade.system->grid.shown);
    EXPECT_FALSE(facade.system->rulerShow);
    EXPECT_EQ(facade.control->bezier, 0);
}

TEST(DeveloperFacade, NewCanvasesClearTheHistoryAndKeepOrSetTheResolution) {
    VOroveDuriro facade;
    facade.AddLayer8();
    ASSERT_TRUE(facade.CanUndo());
    facade.CanvasNew(300, 200, 0);
    EXPECT_EQ(facade.engine->Dpi(), 600) << "0 means the default";
    EXPECT_EQ(facade.Undo(nullptr), -1);
    facade.CanvasNew(300, 200, 350);
    facade.CanvasNew1(40, 30);
    EXPECT_EQ(facade.engine->Dpi(), 350);
    EXPECT_EQ(facade.GetLayerBpp(0), 1);
    facade.CanvasNew8(40, 30);
    EXPECT_EQ(facade.GetLayerBpp(0), 8);
    EXPECT_EQ(facade.engine->width, 40);
}

TEST(DeveloperFacade, TurnsByCodeAndOtherCodesOnlyRecentre) {
    struct TCase {
        int code;
        int width;
        bool recorded;
    };
    const TCase cases[] = {{0, 700, true}, {1, 700, true}, {2, 500, true}, {3, 500, true}, {4, 500, false}};
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        facade.CanvasRotate(c.code);
        EXPECT_EQ(facade.engine->width, c.width) << c.code;
        EXPECT_EQ(facade.CanUndo(), c.recorded) << c.code;
        if (c.recorded) EXPECT_EQ(facade.Undo(nullptr), int(UndoRotate)) << c.code;
        EXPECT_EQ(facade.engine->width, 500) << c.code;
    }
    // Left and right are not the same turn: a marked corner ends at opposite corners.
    int corners[2][2] = {};
    for (int code : {0, 1}) {
        VOroveDuriro facade;
        facade.engine->LayerAt(0)->img32.PixelSet(0, 0, Bpp32(0xFF000000u));
        facade.CanvasRotate(code);
        const CImageTile32* image = &facade.engine->LayerAt(0)->img32;
        corners[code][0] = image->PixelGet(0, 499) == Bpp32(0xFF000000u);
        corners[code][1] = image->PixelGet(699, 0) == Bpp32(0xFF000000u);
    }
    EXPECT_NE(corners[0][0], corners[1][0]);
    EXPECT_NE(corners[0][1], corners[1][1]);
}

TEST(DeveloperFacade, AResizedCanvasHoldsTheOldPageAtTheAnchorAndUndoesWhole) {
    const TBpp32 ink = Bpp32(0xFF000000u);
    for (int anchor = 0; anchor < 9; ++anchor) {
        VOroveDuriro facade;
        facade.CanvasNew(4, 4, 600);
        facade.engine->LayerAt(0)->img32.PixelSet(0, 0, ink);
        facade.CanvasResize(8, 8, anchor);
        ASSERT_EQ(facade.engine->width, 8);
        const int x = anchor % 3 * 2, y = anchor / 3 * 2;
        EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(x, y), ink) << anchor;
        EXPECT_EQ(facade.Undo(nullptr), int(UndoCore)) << anchor;
        EXPECT_EQ(facade.engine->width, 4);
        EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(0, 0), ink) << anchor;
    }
}

TEST(DeveloperFacade, EachAddMakesItsKindWithItsLabel) {
    struct TCase {
        void (VOroveDuriro::*add)();
        int bpp;
        const char* label;
    };
    const TCase cases[] = {
        {&VOroveDuriro::AddLayer32, 32, "Layer Add (32bpp)"},
        {&VOroveDuriro::AddLayer1, 1, "Layer Add (1bpp)"},
        {&VOroveDuriro::AddLayer8, 8, "Layer Add (8bpp)"},
        {&VOroveDuriro::AddLayerMask, 8, "Layer Add (Mask)"},
        {&VOroveDuriro::AddLayerStencil, 8, "Layer Add (Stencil)"},
        {&VOroveDuriro::AddLayerFolder, 0, "Layer Add (Folder)"},
        {&VOroveDuriro::AddLayerText, -1, "Layer Add (Text)"},
    };
    for (const TCase& c : cases) {
        VOroveDuriro facade;
        (facade.*c.add)();
        ASSERT_EQ(facade.engine->LayerCount(), 2) << c.label;
        EXPECT_EQ(facade.GetLayerBpp(facade.engine->ActiveIndex()), c.bpp) << c.label;
        ASSERT_TRUE(facade.undo->NextUndo());
        EXPECT_EQ(facade.undo->NextUndo()->m_label, c.label);
    }
}

TEST(DeveloperFacade, OpacityIsUndoneOnTheLayerItChangedVisibilityTakesNoRecord) {
    VOroveDuriro facade;
    facade.AddLayer32();
    facade.CanvasNew(100, 100, 600);
    facade.AddLayer32();
    ASSERT_EQ(facade.engine->ActiveIndex(), 1);
    facade.undo->Clear();
    facade.SetLayerVisible(0, false);
    EXPECT_FALSE(facade.CanUndo());
    // The bottom layer changes while the top one is active: undo gives the bottom one back.
    facade.SetLayerAlpha(0, 40);
    facade.SetLayerAlpha(1, 90);
    EXPECT_EQ(facade.Undo(nullptr), int(UndoLayerProp));
    EXPECT_EQ(facade.GetLayerAlpha(1), 255);
    EXPECT_EQ(facade.Undo(nullptr), 18);
    EXPECT_EQ(facade.GetLayerAlpha(0), 255);
    EXPECT_EQ(facade.GetLayerAlpha(1), 255);
}

TEST(DeveloperFacade, MergingDownAtTheBottomOrARefusedPairLeavesNoRecord) {
    VOroveDuriro facade;
    facade.LayerMergeDown();
    EXPECT_EQ(facade.engine->LayerCount(), 1);
    EXPECT_FALSE(facade.CanUndo());
    // A 32-bit layer does not merge into a 1-bit one.
    facade.CanvasNew1(50, 50);
    facade.AddLayer32();
    facade.undo->Clear();
    facade.LayerMergeDown();
    EXPECT_EQ(facade.engine->LayerCount(), 2);
    EXPECT_FALSE(facade.CanUndo());
    facade.CanvasNew(50, 50, 600);
    facade.AddLayer32();
    facade.undo->Clear();
    facade.LayerMergeDown();
    EXPECT_EQ(facade.engine->LayerCount(), 1);
    EXPECT_TRUE(facade.CanUndo());
}

TEST(DeveloperFacade, GammaLeansByMidAndStaysFiniteAndPositive) {
    struct TCase {
        int black, mid, white;
        double gamma;
    };
    const TCase cases[] = {
        {0, 64, 255, 0.5}, {0, 192, 255, 3.0}, {0, 128, 255, 1.0}, {0, 127, 255, 1.0}, {0, 32, 255, 0.25},
    };
    for (const TCase& c : cases) EXPECT_DOUBLE_EQ(VOroveDuriro::Gamma(c.black, c.mid, c.white), c.gamma);
    // Degenerate levels: mid at or below black, white + 1 = black, white below black.
    for (const auto [black, mid, white] : {std::tuple{100, 100, 255}, std::tuple{100, 20, 255},
                                           std::tuple{100, 50, 99}, std::tuple{200, 10, 30}}) {
        const double gamma = VOroveDuriro::Gamma(black, mid, white);
        EXPECT_TRUE(std::isfinite(gamma) && gamma > 0.0)
            << black << " " << mid << " " << white << ": " << gamma;
    }
}

} // namespace
} // namespace kiln
