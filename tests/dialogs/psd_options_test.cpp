/*
 * Checks the state a PSD export dialog keeps: which controls are enabled or ticked once it is
 * prepared for a page or a project, and what Choice() returns from them. The tests prepare a
 * CPSDOptions, change its fields as a user would and read them back. Only the test of the
 * remembered merge uses a CConfigFile, which carries the tick from one object to another.
 */
#include "app/dialogs/psd_options.h"

#include "core/base/config_file.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TPageColorUse Page(int layers, int usedColor, bool halftone = false, bool colored = false) {
    return {layers, usedColor, halftone, colored};
}

TEST(PSDOptions, OneLayerGreysOutMergeKeepingItsTick) {
    CPSDOptions options;
    options.combine.checked = false;
    options.PrepareForPage(Page(1, 32));
    EXPECT_FALSE(options.combine.enabled);
    EXPECT_FALSE(options.combine.checked);
    EXPECT_FALSE(options.rangeEnabled);
    // The same object is prepared again, so a page with two layers has to undo the disabling that
    // the page with one layer left behind.
    options.PrepareForPage(Page(2, 32));
    EXPECT_TRUE(options.combine.enabled);
}

TEST(PSDOptions, MergeDecidesDepthAndText) {
    CPSDOptions options;
    options.PrepareForPage(Page(3, 8));
    EXPECT_TRUE(options.depthEnabled);
    EXPECT_TRUE(options.ignoreText.enabled);
    EXPECT_EQ(options.depthIndex, 1);

    // Index 0 is chosen by hand, so the 1 after SetCombine(true) can only come from applying the
    // page's used colour of 8 again.
    options.depthIndex = 0;
    options.SetCombine(false);
    EXPECT_FALSE(options.depthEnabled);
    EXPECT_FALSE(options.ignoreText.enabled);
    EXPECT_EQ(options.depthIndex, 0);

    options.SetCombine(true);
    EXPECT_TRUE(options.depthEnabled);
    EXPECT_EQ(options.depthIndex, 1);
    EXPECT_EQ(options.Choice().depth, 8);
}

TEST(PSDOptions, PageContentEnablesColourAndHalftone) {
    CPSDOptions options;
    options.PrepareForPage(Page(2, 32, false, false));
    EXPECT_FALSE(options.color.enabled);
    EXPECT_FALSE(options.halftone.enabled);
    options.PrepareForPage(Page(2, 32, true, true));
    EXPECT_TRUE(options.color.enabled);
    EXPECT_TRUE(options.halftone.enabled);
}

TEST(PSDOptions, WithoutAPageUpdateChangesNothing) {
    CPSDOptions options;
    options.PrepareForProject(3, 12);
    // The flag is forced to false by hand so that a recomputation by UpdateControl() could show.
    options.depthEnabled = false;
    options.UpdateControl();
    EXPECT_FALSE(options.depthEnabled);
}

TEST(PSDOptions, ProjectExportAsksARange) {
    CPSDOptions options;
    options.PrepareForProject(3, 12);
    EXPECT_TRUE(options.rangeEnabled);
    EXPECT_EQ(options.rangeMin, 3);
    EXPECT_EQ(options.rangeMax, 12);
    EXPECT_TRUE(options.combine.checked);
    EXPECT_FALSE(options.combine.enabled);
    EXPECT_TRUE(options.color.checked);
    EXPECT_TRUE(options.halftone.enabled);
    // Both ends lie outside 3 to 12, so Choice() has to raise 1 to 3 and lower 20 to 12.
    options.begin = 1;
    options.end = 20;
    const TPSDOptionChoice choice = options.Choice();
    EXPECT_EQ(choice.depth, 8);
    EXPECT_EQ(choice.begin, 3);
    EXPECT_EQ(choice.end, 12);
    EXPECT_TRUE(choice.forceBlackWhite);
}

TEST(PSDOptions, MergeIsRemembered) {
    CConfigFile config;
    CPSDOptions first;
    first.LoadConfig(config);
    EXPECT_TRUE(first.combine.checked);
    first.combine.checked = false;
    first.SaveConfig(config);
    CPSDOptions second;
    second.LoadConfig(config);
    EXPECT_FALSE(second.combine.checked);
}

} // namespace
} // namespace kiln
