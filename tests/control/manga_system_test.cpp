/*
 * Pins the editor settings to literal values: the state of a new object, the limits its setters
 * impose, and what pages and colour queries read from it. The tests build their own CMangaSystem
 * or CMangaGrid on the stack, so a setting changed in one does not reach another. Pages are given
 * the address of the settings object and are destroyed before it. The one piece of state shared
 * beyond a test is the registered system services pointer, which the form colour test sets and
 * then clears.
 */
#include "core/base/system_services.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

namespace kiln {
namespace {

TEST(MangaSystemTest, StartsWithTheDefaults) {
    const CMangaSystem s;
    struct Case {
        // The fields have different types, so they are widened to double to share one table. A
        // 32-bit colour word such as 0xFFFF0000 fits in a double exactly, so the equality check
        // loses nothing. A pointer cannot be widened this way, which is why dither goes in as the
        // result of a null test, with 0 for null.
        const char* name;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"copyX", double(s.copyX), 0},
        {"copyY", double(s.copyY), 0},
        {"copyDpi", double(s.copyDpi), 600},
        {"copySource", double(s.copySource), 0},
        {"fitZoom", double(s.fitZoom), 0},
        {"layerPreview", double(s.layerPreview), 0},
        {"selectPenActive", double(s.selectPenActive), 0},
        {"selectPenErase", double(s.selectPenErase), 0},
        {"quickMaskColor", double(s.quickMaskColor.Word()), 0xFFFF0000u},
        {"quickMaskAlpha", double(s.quickMaskAlpha), 96},
        {"selectDisplay", double(s.selectDisplay), 1},
        {"selectColor", double(s.selectColor.Word()), 0xFF0000FFu},
        {"selectColorAlpha", double(s.selectColorAlpha), 96},
        {"rulerShow", double(s.rulerShow), 1},
        {"grid.unit", double(s.grid.unit), 1},
        {"grid.shown", double(s.grid.shown), 1},
        {"grid.pixelX", double(s.grid.pixelX), 100},
        {"grid.pixelY", double(s.grid.pixelY), 100},
        {"grid.cmX", s.grid.cmX, 1.0},
        {"grid.cmY", s.grid.cmY, 1.0},
        {"gridZoom", double(s.gridZoom), 8},
        {"gridZoomEnabled", double(s.gridZoomEnabled), 1},
        {"brushSizeShow", double(s.brushSizeShow), 0},
        {"skipGrid", double(s.skipGrid), 0},
        {"viewRotDeg", double(s.viewRotDeg), 30},
        {"frameMarginX", double(s.frameMarginX), 2},
        {"frameMarginY", double(s.frameMarginY), 6},
        {"frameMarginUnit", double(s.frameMarginUnit), 0},
        {"layerThumb", double(s.LayerThumb()), 36},
        {"zoomCenter", double(s.zoomCenter), 0},
        {"dragZoomType", double(s.dragZoomType), 0},
        {"dragZoomDir", double(s.dragZoomDir), 0},
        {"rightSpoit", double(s.rightSpoit), 0},
        {"useMarginBitmap", double(s.useMarginBitmap), 1},
        {"useScrollCache", double(s.useScrollCache), 1},
        {"useTileCache", double(s.useTileCache), 0},
        {"brushFeel", double(s.brushFeel), 1},
        {"antsEnabled", double(s.antsEnabled), 1},
        {"outsideColor", double(s.outsideColor.Word()), 0xFF707070u},
        {"checkerColor1", double(s.checkerColor1.Word()), 0xFFF8F8F8u},
        {"checkerColor2", double(s.checkerColor2.Word()), 0xFFE8E8E8u},
        {"checkerCell", double(s.checkerCell), 16},
        {"dither", double(s.dither != nullptr), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(MangaSystemTest, ZoomStepsRunFromOneSixtyFourthToSixtyFour) {
    CMangaSystem s;
    ASSERT_EQ(s.zoomSteps.size(), 25u);
    // 0.015625 is 1/64, exact in binary. With 25 entries, index 12 is the middle one and holds
    // 1.0, leaving twelve steps for zooming out and twelve for zooming in. The strict ordering
    // checked below also rules out duplicates.
    EXPECT_EQ(s.zoomSteps[0], 0.015625);
    EXPECT_EQ(s.zoomSteps[12], 1.0);
    EXPECT_EQ(s.zoomSteps[24], 64.0);
    EXPECT_EQ(s.zoomSteps[11], 0.665);
    for (size_t i = 1; i < s.zoomSteps.size(); ++i) EXPECT_LT(s.zoomSteps[i - 1], s.zoomSteps[i]) << i;
    // Emptying the list first shows that SetZoomConstant can fill it from nothing, not just leave
    // the constructor's entries in place.
    s.zoomSteps.clear();
    s.SetZoomConstant();
    EXPECT_EQ(s.zoomSteps.size(), 25u);
}

TEST(MangaSystemTest, CopyBookkeeping) {
    CMangaSystem s;
    // A resolution of 0 is refused and the previous value stays, here the default 600. The
    // accepted 300 shows that the setter does store usable values.
    s.SetCopyDpi(0);
    EXPECT_EQ(s.copyDpi, 600);
    s.SetCopyDpi(300);
    EXPECT_EQ(s.copyDpi, 300);

    CMangaEngine source(nullptr, &s), other(nullptr, &s);
    // Starting at -1 makes the zeros below prove that GetCopyPos wrote to both outputs.
    int x = -1, y = -1;
    s.GetCopyPos(&x, &y, &source); // before any copy
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    s.copyX = 40;
    s.copyY = 70;
    s.SetCopySource(&source);
    s.GetCopyPos(&x, &y, &source);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 70);
    // The stored position is still (40, 70), but it counts for the recorded source page alone.
    // Another page, or null, gets the origin.
    s.GetCopyPos(&x, &y, &other);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    s.GetCopyPos(&x, &y, nullptr);
    EXPECT_EQ(x, 0);
}

// The record outlives its page: a page made later in the very memory of the closed source is
// another page.
TEST(MangaSystemTest, APageMadeWhereTheClosedSourceLayIsAnotherPage) {
    CMangaSystem s;
    // Placement new needs storage of the right size and alignment, and reusing this buffer
    // guarantees that the second page gets the address of the first.
    alignas(CMangaEngine) unsigned char memory[sizeof(CMangaEngine)];
    auto* source = new (memory) CMangaEngine(nullptr, &s);
    s.SetCopySource(source);
    s.copyX = 12;
    EXPECT_TRUE(s.IsCopySource(source));
    source->~CMangaEngine();
    auto* later = new (memory) CMangaEngine(nullptr, &s);
    // Without equal addresses the next check would prove nothing. Here a comparison of bare
    // pointers would report a match, so the record has to tell pages apart by more than where they
    // lie.
    ASSERT_EQ(static_cast<void*>(later), static_cast<void*>(memory));
    EXPECT_FALSE(s.IsCopySource(later));
    int x = -1, y = -1;
    s.GetCopyPos(&x, &y, later);
    EXPECT_EQ(x, 0);
    // Objects made with placement new are not destroyed with their buffer, so the destructor is
    // called by hand while s still exists.
    later->~CMangaEngine();
}

TEST(MangaSystemTest, GridStepsAreClampedAndChooseTheUnit) {
    CMangaGrid grid;
    // The horizontal step is raised from 2 to 5 and the vertical one lowered from 2000 to 1000.
    // Calling the setter also selects its unit, so the last setter called decides between pixels
    // and centimetres.
    grid.SetPixelStep(2, 2000);
    EXPECT_EQ(grid.pixelX, 5);
    EXPECT_EQ(grid.pixelY, 1000);
    EXPECT_EQ(grid.unit, CMangaGrid::UnitPixel);
    grid.SetCmStep(0.05, 500);
    EXPECT_EQ(grid.cmX, 0.1);
    EXPECT_EQ(grid.cmY, 100.0);
    EXPECT_EQ(grid.unit, CMangaGrid::UnitCm);
    // A broken settings value must not reach the grid overlay's loops.
    grid.SetCmStep(NAN, INFINITY);
    // NaN compares false with every number, so a clamp written as two plain comparisons could let
    // it through. It has to end at the lower limit 0.1, while infinity ends at the upper limit
    // 100.
    EXPECT_EQ(grid.cmX, 0.1);
    EXPECT_EQ(grid.cmY, 100.0);
}

TEST(MangaSystemTest, DisplayModesSetTheDisplayPaths) {
    CMangaSystem s;
    struct Case {
        int mode;
        bool margin, scroll, tiles;
    };
    // Starting from the new object's flags (mode 0), one after the other.
    const Case cases[] = {{3, true, true, true},
                          {2, false, false, false},
                          {3, false, false, true},
                          {1, false, true, false},
                          {0, true, true, false}};
    // The order of the rows matters because mode 3 turns tiles on and leaves the other two flags
    // alone: they stay true from the new object, but stay false after mode 2. Reordering the table
    // would change the expected values.
    for (const Case& c : cases) {
        s.SetDisplayMode(c.mode);
        EXPECT_EQ(s.useMarginBitmap, c.margin) << c.mode;
        EXPECT_EQ(s.useScrollCache, c.scroll) << c.mode;
        EXPECT_EQ(s.useTileCache, c.tiles) << c.mode;
    }
}

// Stands in for the platform so that the menu bar colour is a known value. The other overrides
// return empty or negative answers.
class PaletteServices : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring&, TDialogType, TDialogButton) override {
        return DA_None;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }
    uint32_t MenuBarColor() override { return 0x00336699; }
};

TEST(MangaSystemTest, FormColourIsTheMenuBarColourMadeOpaque) {
    const CMangaSystem s;
    // With no services registered, the form colour falls back to a fixed light grey.
    EXPECT_EQ(s.FormColor().Word(), 0xFFF0F0F0u);
    PaletteServices services;
    NSetSystemServices(&services);
    // The service's colour has a zero top byte. The result keeps 336699 and gets FF as alpha.
    EXPECT_EQ(s.FormColor().Word(), 0xFF336699u);
    // The services object is local, so the global pointer must be cleared before it goes out of
    // scope.
    NSetSystemServices(nullptr);
}

TEST(MangaSystemTest, PagesSizeTheirThumbnailsByTheSettings) {
    CMangaSystem s;
    // 54 differs from the default of 36, so the page can only have got it from these settings.
    s.SetLayerThumb(54);
    CMangaEngine page(nullptr, &s);
    EXPECT_EQ(page.LayerThumb(), 54);
}

} // namespace
} // namespace kiln
