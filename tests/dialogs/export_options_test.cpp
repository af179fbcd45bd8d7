#include "app/dialogs/export_options.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ExportOptions, AsksOnlyWhenThereIsAChoice) {
    CExportOptions options;
    // A BMP or TIFF target: neither transparency nor quality.
    EXPECT_FALSE(options.Prepare(false, false, 0));
    // PNG: transparency only, quality greyed out.
    EXPECT_TRUE(options.Prepare(true, true, 0));
    EXPECT_TRUE(options.alphaEnabled);
    EXPECT_TRUE(options.alphaChecked);
    EXPECT_FALSE(options.qualityEnabled);
    // JPEG: quality only, the box shows the caller's flag but cannot change it.
    EXPECT_TRUE(options.Prepare(false, false, 70));
    EXPECT_FALSE(options.alphaEnabled);
    EXPECT_TRUE(options.qualityEnabled);
    EXPECT_EQ(options.quality, 70);
}

TEST(ExportOptions, QualityLabelWarnsBelowEighty) {
    CExportOptions options;
    options.SetQuality(75);
    EXPECT_EQ(options.QualityText(), L"75%");
    EXPECT_TRUE(options.QualityWarning());
    options.SetQuality(80);
    EXPECT_EQ(options.QualityText(), L"80%");
    EXPECT_FALSE(options.QualityWarning());
    // The slider's ends hold a stored quality outside them.
    options.SetQuality(0);
    EXPECT_EQ(options.quality, CExportOptions::kMinQuality);
    options.SetQuality(100);
    EXPECT_EQ(options.quality, CExportOptions::kMaxQuality);
}

TEST(ExportOptions, AcceptHandsBackOnlyWhatWasAsked) {
    CExportOptions options;
    options.Prepare(true, false, 0);
    options.alphaChecked = true;
    options.SetQuality(60);
    bool alpha = false;
    int quality = 0;
    options.Accept(&alpha, &quality);
    EXPECT_TRUE(alpha);
    EXPECT_EQ(quality, 0);

    options.Prepare(false, false, 80);
    options.SetQuality(90);
    options.Accept(&alpha, &quality);
    EXPECT_EQ(quality, 90);
}

TEST(ExportOptions, StatusNamesThePageSize) {
    EXPECT_EQ(CExportOptions::StatusText(2000, 1000), L"2000 * 1000 (32bpp)");
}

} // namespace
} // namespace kiln
