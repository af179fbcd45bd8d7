// The project window's page dialogs: the pages a removal names, the project settings shown with
// the page count closed and kept, and a new project's OK waiting for a page count.
#include "app/i18n/message_tables.h"
#include "app/projects/form_new_project.h"
#include "app/projects/project_page_count_dialogs.h"
#include "core/project/manga_project_view.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ProjectDeleteTarget, NamesThePagesFromTheSelectedOneOn) {
    SetSLocale(kLanguageEnglish);
    CMangaProjectView project;
    project.SetPageNum(7);
    project.pages[4].filename = L"0005.wqm";
    project.pages[6].filename = L"0007.wqm";
    project.currentPage = 4;
    TDeleteTarget target = DeleteTarget(project, 3);
    EXPECT_EQ(target.label, L"Delete Pages (From p.5 to p.7)");
    EXPECT_EQ(target.names, (std::vector<std::wstring>{L"0005.wqm", L"Uncreated", L"0007.wqm"}));
    target = DeleteTarget(project, 1);
    EXPECT_EQ(target.label, L"Delete Page (Only p.5)");
    project.pages.resize(6);
    EXPECT_EQ(DeleteTarget(project, 3).names.size(), 2u);
}

TEST(FormNewProject, PropertiesCloseThePageCountAndOkKeepsIt) {
    QApplication& app = TestApp();
    (void)app;
    CMangaProjectView project;
    project.SetPageNum(12);
    project.begin = 3;
    TFormNewProject dialog;
    bool countEnabled = true;
    QString countText;
    WhenDialogOpens<TFormNewProject>([&](TFormNewProject* shown) {
        countEnabled = shown->ComboBoxPageNum->isEnabled();
        countText = shown->ComboBoxPageNum->currentText();
        shown->ComboBoxPageNum->setEditText(QStringLiteral("2"));
        QTest::mouseClick(shown->BitBtnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.AskProperties(project));
    EXPECT_FALSE(countEnabled);
    EXPECT_EQ(countText, QStringLiteral("12"));
    dialog.Model().SetSetting(false, project);
    EXPECT_EQ(project.Count(), 12);
    EXPECT_EQ(project.begin, 3);

    // A new project's count that is no number keeps OK off.
    bool okEnabled = true;
    WhenDialogOpens<TFormNewProject>([&](TFormNewProject* shown) {
        shown->ComboBoxPageNum->setEditText(QStringLiteral("abc"));
        okEnabled = shown->BitBtnOk->isEnabled();
        shown->reject();
    });
    EXPECT_FALSE(dialog.AskNew());
    EXPECT_FALSE(okEnabled);
}

} // namespace
} // namespace kiln
