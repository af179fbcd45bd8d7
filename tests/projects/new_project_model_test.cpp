// The new-project dialog's rules: what reaches the project from its texts, the comic formats'
// sizes, and the limits a new project is kept within.
#include "app/projects/new_project_model.h"

#include "core/project/manga_project_view.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Exercises the dialog's rules without a dialog: CNewProjectModel holds the texts and list indexes
// as shown, GetSetting fills them from a project and SetSetting parses them and writes them back.
// The first argument of SetSetting is true for a new project, whose page count is then written,
// and false for an existing one, which keeps its count. Texts that are no number leave the
// project's own values standing.
TEST(NewProjectModel, ADoujinPageAt600DpiIsEnteredInCentimetres) {
    CNewProjectModel model;
    model.size.DpiTyped(L"600");
    model.size.SelectType(1);
    EXPECT_EQ(model.size.unitX.index, 1);
    EXPECT_EQ(model.size.unitY.index, 1);
    EXPECT_EQ(model.size.widthEdit.shown, L"21.0");
    EXPECT_EQ(model.size.heightEdit.shown, L"29.8");
    EXPECT_EQ(model.size.StatusText(), L"4961 * 7039 pixel");

    CMangaProjectView project;
    model.SetSetting(true, project);
    EXPECT_EQ(project.type, 1);
    EXPECT_DOUBLE_EQ(project.width, 21.0);
    EXPECT_DOUBLE_EQ(project.height, 29.8);
    // 21.0 cm at 600 dpi is 4960.63 pixels: the status text rounds it to 4961, while the project
    // cuts it to 4960.
    EXPECT_EQ(project.PixelWidth(), 4960);
    // A width typed after the format is no format any more.
    model.size.EditWidthChanged(L"20");
    model.SetSetting(true, project);
    EXPECT_EQ(project.type, -1);
    EXPECT_DOUBLE_EQ(project.width, 20.0);
}

TEST(NewProjectModel, ACountOrFirstPageThatIsNoNumberWritesNeitherButTheRest) {
    CNewProjectModel model;
    model.pageBeginText = L"3";
    model.feedIndex = 1;
    model.nombre = false;
    model.size.layerIndex = 2;
    for (const wchar_t* count : {L"abc", L""}) {
        // A fresh project for each text, so its first page 1 shows that the valid 3 was held back
        // along with the bad count.
        CMangaProjectView project;
        project.SetPageNum(5);
        model.pageNumText = count;
        model.SetSetting(true, project);
        EXPECT_EQ(project.Count(), 5);
        EXPECT_EQ(project.begin, 1);
        EXPECT_EQ(project.dir, 1);
        EXPECT_FALSE(project.nombre);
        EXPECT_EQ(project.layerKind, 2);
    }
    // A resolution that is no number keeps the old one; the width and height before it count.
    CMangaProjectView project;
    model.pageNumText = L"4";
    model.size.EditWidthChanged(L"700");
    model.size.dpiText = L"x";
    model.SetSetting(true, project);
    EXPECT_EQ(project.Count(), 4);
    // The 3 typed at the start is written now that the count can be read.
    EXPECT_EQ(project.begin, 3);
    EXPECT_DOUBLE_EQ(project.width, 700.0);
    EXPECT_EQ(project.dpi, 600);
}

TEST(NewProjectModel, PageCountAndFirstPageStayWithinABook) {
    struct Case {
        const wchar_t* count;
        const wchar_t* first;
        int pages;
        int begin;
    };
    // Values beyond either end take the nearest limit, 1 to 999 pages and 1 to 9999 for the first
    // page; the last case shows that the upper limits themselves pass unchanged.
    for (const Case& c : {Case{L"0", L"0", 1, 1}, Case{L"-3", L"-7", 1, 1},
                          Case{L"100000000", L"99999", 999, 9999}, Case{L"999", L"9999", 999, 9999}}) {
        CNewProjectModel model;
        model.pageNumText = c.count;
        model.pageBeginText = c.first;
        CMangaProjectView project;
        model.SetSetting(true, project);
        EXPECT_EQ(project.Count(), c.pages) << c.count;
        EXPECT_EQ(project.begin, c.begin) << c.first;
    }
}

TEST(NewProjectModel, PropertiesShowTheProjectAndKeepItsPageCount) {
    CMangaProjectView project;
    project.SetPageNum(6);
    project.begin = 2;
    project.dir = 1;
    // Unit 2 is inches: 8 by 10 at 300 dpi gives the 2400 by 3000 pixels checked below.
    project.unitx = project.unity = 2;
    project.width = 8.0;
    project.height = 10.0;
    project.dpi = 300;
    project.type = -1;
    CNewProjectModel model;
    model.GetSetting(project);
    EXPECT_EQ(model.size.widthEdit.shown, L"8");
    EXPECT_EQ(model.size.StatusText(), L"2400 * 3000 pixel");
    EXPECT_EQ(model.feedIndex, 1);
    model.pageNumText = L"2";
    model.pageBeginText = L"5";
    // With false, the typed count of 2 is passed over and the 6 pages stay, while the first page 5
    // is still written.
    model.SetSetting(false, project);
    EXPECT_EQ(project.Count(), 6);
    EXPECT_EQ(project.begin, 5);
    // Unit and width come back as they went in, so showing the properties and accepting them does
    // not alter the size.
    EXPECT_EQ(project.unitx, 2);
    EXPECT_DOUBLE_EQ(project.width, 8.0);
}

} // namespace
} // namespace kiln
