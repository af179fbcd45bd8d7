// File > New's roads that end in the main window: a template opens as a page never saved, and a
// page that cannot be had says so and leaves no window.
#include "app/dialogs/form_new.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "main_form_fixture.h"

namespace kiln {
namespace {

class MainFormNewTest : public MainFormFixture {};

TEST_F(MainFormNewTest, ATemplateOpensAsAnUntitledCopy) {
    ASSERT_TRUE(form.FormCreate());
    const std::filesystem::path path = form.Folders().templates / "page.wqm";
    {
        CMangaEngine page(nullptr, nullptr);
        ASSERT_TRUE(page.Initialize(300, 200, Layer8bpp));
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&page, path, &info));
        CMangaEngine read(nullptr, nullptr);
        CWQDOpenInfo openInfo;
        ASSERT_TRUE(OpenWQMProject(&read, path, nullptr, &openInfo, nullptr));
        ASSERT_NE(read.createTime, 0);
    }
    ASSERT_TRUE(form.OpenRoad().OpenTemplate(path));
    ASSERT_EQ(windows.size(), 1u);
    const CMangaEngine& page = windows[0]->Page();
    EXPECT_EQ(page.width, 300);
    EXPECT_EQ(page.title, L"Untitled");
    EXPECT_EQ(page.createTime, 0);
    EXPECT_TRUE(windows[0]->Document().Ready());
    EXPECT_FALSE(form.OpenRoad().RecentFiles().Exists(path.wstring()));

    test::WriteText(form.Folders().templates / "broken.wqm", "no document");
    EXPECT_FALSE(form.OpenRoad().OpenTemplate(form.Folders().templates / "broken.wqm"));
    EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), 1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find(L"broken.wqm"), std::wstring::npos);
}

TEST_F(MainFormNewTest, APageThatCannotBeHadLeavesNoWindowAndSaysWhy) {
    ASSERT_TRUE(form.FormCreate());
    // The program's maker answers no window when the document finds no memory for its page.
    form.Workspace().SetDocWindowMaker([](const TDocHost&) { return TDocWindowParts{}; });
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    form.Commands().File().ActionFileNewExecute();
    EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].rfind(L"Not enough memory", 0), 0u);
}

} // namespace
} // namespace kiln
