// The web-size export options: the size limit and the kept proportions, the colour depth a
// format allows, the page range, and the settings written only as whole numbers.
#include "app/projects/project_web_model.h"

#include "core/base/config_file.h"
#include "core/project/manga_project_view.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ProjectWebModel, ASideAbove5000BecomesItAndTheOtherFollowsWithTheProportionsKept) {
    CProjectWebModel model;
    model.WidthChanged(L"7000");
    EXPECT_EQ(model.widthText, L"5000");
    EXPECT_EQ(model.heightText, L"5000");
    model.AspectChanged(false);
    model.HeightChanged(L"900");
    EXPECT_EQ(model.widthText, L"5000");
    model.HeightChanged(L"12000");
    EXPECT_EQ(model.heightText, L"5000");
    // A text that is no number changes nothing else; checking the box copies the width.
    model.WidthChanged(L"8x");
    EXPECT_EQ(model.heightText, L"5000");
    model.WidthChanged(L"640");
    model.AspectChanged(true);
    EXPECT_EQ(model.heightText, L"640");
    int width = 0, height = 0;
    ASSERT_TRUE(model.ExportSize(&width, &height));
    EXPECT_EQ(width, 640);
    // Typed past the boxes' own checks: held within 1..5000, or nothing written at all.
    model.widthText = L"0";
    model.heightText = L"99999";
    ASSERT_TRUE(model.ExportSize(&width, &height));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 5000);
    model.widthText = L"abc";
    EXPECT_FALSE(model.ExportSize(&width, &height));
}

TEST(ProjectWebModel, JpegHasColourOnlyAndEachShowingStartsWithPng) {
    CProjectWebModel model;
    CMangaProjectView project;
    project.SetPageNum(6);
    project.begin = 3;
    project.nombre = false;
    model.Prepare(project);
    EXPECT_EQ(model.bppIndex, 1);
    EXPECT_TRUE(model.bppEnabled);
    EXPECT_FALSE(model.nombreEnabled);
    EXPECT_EQ(model.rangeMin, 3);
    EXPECT_EQ(model.rangeEnd, 8);
    model.FormatSelected(CProjectWebModel::FormatJPEG);
    EXPECT_FALSE(model.bppEnabled);
    EXPECT_EQ(model.bppIndex, 0);
    model.Prepare(project);
    EXPECT_TRUE(model.bppEnabled);
    EXPECT_EQ(model.formatIndex, CProjectWebModel::FormatPNG);
}

TEST(ProjectWebModel, TheSizeIsKeptOnlyAsAPairOfWholeNumbers) {
    CConfigFile config;
    CProjectWebModel model;
    model.widthText = L"800";
    model.heightText = L"12.5";
    model.aspect = false;
    model.SaveConfig(config);
    int value = 0;
    EXPECT_FALSE(ConfigGetNum(config, "ProjectWebWindow", "ExportWidth", value));
    EXPECT_FALSE(ConfigGetNum(config, "ProjectWebWindow", "ExportHeight", value));
    model.heightText = L"600";
    model.SaveConfig(config);
    CProjectWebModel read;
    read.ReadConfig(config);
    EXPECT_EQ(read.widthText, L"800");
    EXPECT_EQ(read.heightText, L"600");
    EXPECT_FALSE(read.aspect);
}

} // namespace
} // namespace kiln
