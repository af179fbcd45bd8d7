// The project window's Page menu as one table over the current page, its partner and the
// project's page-number settings.
#include "core/project/page_menu_rules.h"

#include "core/project/manga_project_view.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Pages 1 to 4 bound on the right: rows {0}, {1, 2}, {3}.
CMangaProjectView MenuBook() {
    CMangaProjectView project;
    project.SetPageNum(4);
    for (CMangaPage& page : project.pages) page.hasComicGuide = true;
    return project;
}

TEST(PageMenuRules, CreateClearAndRemoveFollowThePage) {
    CMangaProjectView project = MenuBook();
    project.currentPage = 1;
    TPageMenuState state = PageMenuState(project);
    EXPECT_TRUE(state.create.enabled);
    EXPECT_FALSE(state.clear.enabled);
    EXPECT_TRUE(state.remove.enabled);
    // A slot has no document to adjust the number of.
    EXPECT_FALSE(state.nombreAdjust.enabled);
    project.pages[1].filename = L"0002.wqm";
    state = PageMenuState(project);
    EXPECT_FALSE(state.create.enabled);
    EXPECT_TRUE(state.clear.enabled);
    EXPECT_TRUE(state.nombreAdjust.enabled);
    project.pages.resize(1);
    project.currentPage = 0;
    EXPECT_FALSE(PageMenuState(project).remove.enabled);
    project.currentPage = -1;
    state = PageMenuState(project);
    EXPECT_FALSE(state.insert.enabled);
    EXPECT_FALSE(state.create.enabled);
}

TEST(PageMenuRules, SpreadsNeedAPartnerThatIsNoSpread) {
    CMangaProjectView project = MenuBook();
    project.currentPage = 0;
    EXPECT_FALSE(PageMenuState(project).spread.enabled);
    project.currentPage = 2;
    EXPECT_TRUE(PageMenuState(project).spread.enabled);
    // The partner's spread covers page 3: neither a spread nor a document of its own.
    project.pages[1].spread = true;
    const TPageMenuState covered = PageMenuState(project);
    EXPECT_FALSE(covered.spread.enabled);
    EXPECT_FALSE(covered.create.enabled);
    project.currentPage = 1;
    EXPECT_TRUE(PageMenuState(project).spread.checked);
}

TEST(PageMenuRules, PositionsOfferAllButTheProjectsOwn) {
    CMangaProjectView project = MenuBook();
    project.currentPage = 1;
    project.pages[1].filename = L"0002.wqm";
    project.style.nombrePos = 1;
    TPageMenuState state = PageMenuState(project);
    // Outside is the project's: Default Placement stands for it and is ticked.
    EXPECT_FALSE(state.nombrePos[1].enabled);
    EXPECT_TRUE(state.nombrePos[0].enabled);
    EXPECT_FALSE(state.nombreDefault.enabled);
    EXPECT_TRUE(state.nombreDefault.checked);
    project.pages[1].nombrePos = 3;
    state = PageMenuState(project);
    EXPECT_TRUE(state.nombreDefault.enabled);
    EXPECT_FALSE(state.nombreDefault.checked);
    EXPECT_TRUE(state.nombrePos[3].checked);
    EXPECT_FALSE(state.nombrePageAdjust.enabled);
    // Numbers off, or no single guide: nothing to adjust or disable.
    project.nombre = false;
    state = PageMenuState(project);
    EXPECT_FALSE(state.nombreAdjust.enabled);
    EXPECT_FALSE(state.nombreDisable.enabled);
    project.nombre = true;
    project.pages[1].nombreDisabled = true;
    state = PageMenuState(project);
    EXPECT_TRUE(state.nombreDisable.checked);
    EXPECT_FALSE(state.nombreAdjust.enabled);
}

} // namespace
} // namespace kiln
