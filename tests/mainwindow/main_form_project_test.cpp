// The main window opens a ".wqms" into the project window: pages as thumbnails, missing pages
// asked about, an unreadable file named.
#include "app/projects/form_project.h"
#include "core/base/path_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqm_save.h"
#include "main_form_fixture.h"

namespace kiln {
namespace {

// Writes real page and project files into the fixture's data folder, opens them through the main
// window's dialogs object and checks the project view that results. The tests share WriteProject,
// whose flag adds one entry with no document behind it, and the project path it writes to. Prompts
// are not clicked: the answer is set in services before the call that asks, and the texts asked
// are read back from its message list afterwards.
class MainFormProjectTest : public MainFormFixture {
protected:
    void WritePage(const std::filesystem::path& path) {
        CMangaEngine page(nullptr, nullptr);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(page.Initialize(120, 170, Layer32bpp));
        // The first thumbnail is compared with this same colour at (5, 5), so the two constants
        // change together.
        page.LayerAt(0)->img32.Fill(Bpp32(0xFF3366CCu));
        page.LayerAt(0)->OnUpdate();
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&page, path, &info));
    }
    // Two pages, a slot and, with gone, a page whose document is not there.
    void WriteProject(bool gone) {
        WritePage(data / "0001.wqm");
        WritePage(data / "0002.wqm");
        std::string xml = "<?xml version=\"1.0\"?>\n<Project width=\"120\" height=\"170\">"
                          "<Page filename=\"0001.wqm\"/><Page filename=\"0002.wqm\"/><Page/>";
        if (gone) xml += "<Page filename=\"0004.wqm\"/>";
        test::WriteText(file, xml + "</Project>\n");
    }

    std::filesystem::path file = data / "book.wqms";
};

TEST_F(MainFormProjectTest, AProjectOpensAsThumbnailsAtTheDefaultPlace) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    WriteProject(false);
    ASSERT_TRUE(form.Dialogs().OpenProjectWindow(PathText(file)));
    TFormProject& window = form.Dialogs().FormProject();
    EXPECT_TRUE(window.isVisible());
    const TPanelRect place = DefaultLayout(form.PanelHost().LayoutFrame(), {}).project;
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(place.left, place.top));
    EXPECT_EQ(window.size(), QSize(230, 360));
    EXPECT_GT(window.y(), form.menuBar()->height());
    const CMangaProjectView& project = window.Project();
    ASSERT_EQ(project.Count(), 3);
    EXPECT_EQ(project.LayerNum(), 2);
    EXPECT_EQ(project.pages[0].thumbSource.PixelGet(5, 5), Bpp32(0xFF3366CCu));
    EXPECT_FALSE(project.pages[2].Exists());
    EXPECT_TRUE(form.DocHost().files.ProjectPageIncluded(PathText(data / "0002.wqm")));
    EXPECT_FALSE(form.DocHost().files.ProjectPageIncluded(PathText(data / "0003.wqm")));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MainFormProjectTest, MissingPagesAreAskedAboutAndUnreadableFilesNamed) {
    ASSERT_TRUE(form.FormCreate());
    WriteProject(true);
    // Cancel at the question abandons the whole open: the project stays closed and its window
    // hidden.
    services.answer = DA_Cancel;
    EXPECT_FALSE(form.Dialogs().OpenProjectWindow(PathText(file)));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find(MainStr(12)), std::wstring::npos);
    EXPECT_TRUE(form.Dialogs().FormProject().Project().IsClosed());
    EXPECT_FALSE(form.Dialogs().FormProject().isVisible());

    // The same file answered with OK: the entry without a document is kept, so two pages, the slot
    // and the missing page make 4.
    services.answer = DA_OK;
    EXPECT_TRUE(form.Dialogs().OpenProjectWindow(PathText(file)));
    EXPECT_EQ(form.Dialogs().FormProject().Project().Count(), 4);
    EXPECT_FALSE(form.Dialogs().FormProject().Project().pages[3].Exists());

    test::WriteText(data / "broken.wqms", "no project");
    EXPECT_FALSE(form.Dialogs().OpenProjectWindow(PathText(data / "broken.wqms")));
    // The list still holds the earlier questions, so the newest message is read from its end.
    EXPECT_NE(services.messages.back().find(MainStr(34)), std::wstring::npos);
    EXPECT_NE(services.messages.back().find(L"broken.wqms"), std::wstring::npos);
    // The project open before stays.
    EXPECT_EQ(form.Dialogs().FormProject().Project().Count(), 4);
}

} // namespace
} // namespace kiln
