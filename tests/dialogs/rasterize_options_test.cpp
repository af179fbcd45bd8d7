/*
 * Checks the size, depth and colour settings of a rasterize dialog. Typed sizes travel from the
 * text fields through SaveConfig() into the config, and from there into Choice() or a newly loaded
 * object.
 */
#include "app/dialogs/rasterize_options.h"

#include "core/base/config_file.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

int StoredNum(CConfigFile& config, const char* key) {
    // Starts at -1, a size no test stores, so an untouched value cannot pass for a stored one.
    int value = -1;
    ConfigGetNum(config, "RasterizeOption", key, value);
    return value;
}

TEST(RasterizeOptions, StoresTheSizeOnlyWhenBothAreIntegers) {
    CConfigFile config;
    CRasterizeOptions options;
    options.LoadConfig(config);
    EXPECT_EQ(options.widthText, L"512");
    options.widthText = L"800";
    options.heightText = L"600";
    options.SaveConfig(config);
    EXPECT_EQ(StoredNum(config, "Width"), 800);
    EXPECT_EQ(StoredNum(config, "Height"), 600);

    // 1000 is a valid width, but "6x0" is no integer, so neither is written and 800 x 600 survives
    // as a pair.
    options.widthText = L"1000";
    options.heightText = L"6x0";
    options.SaveConfig(config);
    EXPECT_EQ(StoredNum(config, "Width"), 800);
    EXPECT_EQ(StoredNum(config, "Height"), 600);
    // The choice falls back to the last stored size.
    const TRasterizeChoice choice = options.Choice();
    EXPECT_EQ(choice.width, 800);
    EXPECT_EQ(choice.height, 600);

    CRasterizeOptions reopened;
    reopened.LoadConfig(config);
    EXPECT_EQ(reopened.widthText, L"800");
    EXPECT_EQ(reopened.heightText, L"600");
}

TEST(RasterizeOptions, PreparedFromThePageOrForPrinting) {
    CRasterizeOptions options;
    options.PrepareForPage({2, 8, true, false});
    EXPECT_EQ(options.depthIndex, 1);
    EXPECT_TRUE(options.depthEnabled);
    EXPECT_TRUE(options.halftone.enabled);
    EXPECT_FALSE(options.color.enabled);
    options.PrepareForPage({2, 32, false, true});
    EXPECT_EQ(options.depthIndex, 0);
    EXPECT_FALSE(options.halftone.enabled);
    EXPECT_TRUE(options.color.enabled);

    // The page prepared before had depth 32 and no halftone, so printing has to replace both.
    options.PrepareForPrint();
    EXPECT_FALSE(options.depthEnabled);
    EXPECT_EQ(options.Choice().depth, 8);
    EXPECT_TRUE(options.halftone.enabled);
}

} // namespace
} // namespace kiln
