// The add-page dialog's rules: the new file's name checked against the project folder, the file
// and template choices that need a readable document, and the project's size coming back.
#include "app/projects/page_add_model.h"

#include "base/test_files.h"
#include "core/base/path_text.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqm_save.h"
#include "core/project/manga_project_view.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kiln {
namespace {

constexpr wchar_t kNameTaken[] = L"ファイル名が重複しています";
constexpr wchar_t kNameInvalid[] = L"無効なファイル名です";
constexpr wchar_t kFolderOnly[] = L"プロジェクトと同一フォルダのファイルのみ、追加できます";

void WritePage(const std::filesystem::path& path) {
    CMangaEngine page(nullptr, nullptr);
    ASSERT_TRUE(page.Initialize(300, 400, Layer32bpp));
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&page, path, &info));
}

class PageAddModel : public ::testing::Test {
protected:
    PageAddModel() {
        std::filesystem::create_directories(templates);
        std::filesystem::create_directories(pages);
        project.unitx = project.unity = 1;
        project.width = 21.0;
        project.height = 29.8;
        project.dpi = 150;
        project.type = 1;
    }
    // Shown for an empty page as the project window does.
    void Show(const std::wstring& stem) {
        model.UpdateList(pages);
        model.GetSetting(project);
        model.filename = stem;
        model.FormActivate();
    }

    test::TempFolder folder;
    std::filesystem::path templates = folder / "template";
    std::filesystem::path pages = folder / "book";
    CMangaProjectView project;
    CPageAddModel model{templates};
};

TEST_F(PageAddModel, TheNewFilesNameMustBeFreeAndGood) {
    WritePage(pages / "0003.wqm");
    Show(L"0003");
    EXPECT_FALSE(model.okEnabled);
    EXPECT_EQ(model.status, kNameTaken);
    struct Case {
        const wchar_t* name;
        bool ok;
        const wchar_t* status;
    };
    for (const Case& c :
         {Case{L"0004", true, L""}, Case{L"", false, kNameInvalid}, Case{L"a:b", false, kNameInvalid},
          Case{L"a\"b", true, L""}, Case{L"a/b", false, kNameInvalid}}) {
        model.FilenameChanged(c.name);
        EXPECT_EQ(model.okEnabled, c.ok) << c.name;
        EXPECT_EQ(model.status, c.status) << c.name;
    }
    EXPECT_TRUE(model.filenameEnabled);
}

TEST_F(PageAddModel, TheFileTabNeedsAReadableDocumentOfTheFolder) {
    WritePage(pages / "0009.wqm");
    std::ofstream(pages / "broken.wqm") << "not a document";
    Show(L"0001");
    ASSERT_EQ(model.files, (std::vector<std::wstring>{L"0009.wqm", L"broken.wqm"}));
    model.SelectTab(CPageAddModel::TabFile);
    EXPECT_FALSE(model.okEnabled);
    EXPECT_FALSE(model.filenameEnabled);
    EXPECT_EQ(model.status, kFolderOnly);
    model.SelectFile(1);
    EXPECT_FALSE(model.okEnabled);
    model.SelectFile(0);
    EXPECT_TRUE(model.okEnabled);
    // Its thumbnail shows centred on the checker.
    CImage32 preview;
    model.DrawPreview(&preview);
    EXPECT_EQ(preview.width, CPageAddModel::kPreviewWidth);
    // Squares of 4 pixels, white and E0E0E0, beside the thumbnail.
    EXPECT_EQ(preview.PixelGetNC(3, 2).Word(), 0xffffffffu);
    EXPECT_EQ(preview.PixelGetNC(4, 2).Word(), 0xffe0e0e0u);
    EXPECT_EQ(preview.PixelGetNC(4, 4).Word(), 0xffffffffu);
    // A new showing forgets the choice.
    Show(L"0001");
    model.SelectTab(CPageAddModel::TabFile);
    EXPECT_FALSE(model.okEnabled);
}

TEST_F(PageAddModel, TheTemplateTabNeedsATemplate) {
    WritePage(templates / "plain.wqm");
    Show(L"0002");
    model.SelectTab(CPageAddModel::TabTemplate);
    EXPECT_FALSE(model.okEnabled);
    model.SelectTemplate(0);
    EXPECT_TRUE(model.okEnabled);
    EXPECT_EQ(model.TemplatePath(), templates / "plain.wqm");
    model.FilenameChanged(L"a*b");
    EXPECT_FALSE(model.okEnabled);
}

// Names in any script, and names that are no text, as the new page's name, as a page of the
// folder and as a template: each keeps its bytes on the way to the disk.
TEST_F(PageAddModel, NamesInEveryScriptAndNoTextAtAllKeepTheirBytes) {
    const std::string names[] = {"\xe7\xac\xac\xe4\xb8\x80\xe8\xa9\xb1", "\xf0\x9f\x8e\xa8", "\xff\xfe"};
    for (const std::string& bytes : names) {
        SCOPED_TRACE(bytes);
        const std::wstring stem = PathBytesText(bytes);
        model.SelectTab(CPageAddModel::TabNew);
        Show(stem);
        EXPECT_TRUE(model.okEnabled) << "a free name";
        WritePage(pages / (bytes + ".wqm"));
        WritePage(templates / (bytes + ".wqm"));
        Show(stem);
        EXPECT_FALSE(model.okEnabled);
        EXPECT_EQ(model.status, kNameTaken);
        ASSERT_EQ(model.files, std::vector<std::wstring>{stem + L".wqm"});
        model.SelectTab(CPageAddModel::TabFile);
        model.SelectFile(0);
        EXPECT_TRUE(model.okEnabled) << "the page of that name reads";
        model.SelectTab(CPageAddModel::TabTemplate);
        model.SelectTemplate(0);
        EXPECT_EQ(model.TemplatePath(), templates / (bytes + ".wqm"));
        std::filesystem::remove(pages / (bytes + ".wqm"));
        std::filesystem::remove(templates / (bytes + ".wqm"));
    }
}

TEST_F(PageAddModel, TickingUseProjectSettingsAgainRestoresTheProjectsSize) {
    Show(L"0001");
    EXPECT_FALSE(model.pageControlsEnabled);
    EXPECT_EQ(model.size.StatusText(), L"1240 * 1760 pixel");
    model.SetUseProject(false, project);
    EXPECT_TRUE(model.pageControlsEnabled);
    model.size.EditWidthChanged(L"10");
    EXPECT_EQ(model.size.typeIndex, -1);
    EXPECT_EQ(model.size.StatusText(), L"591 * 1760 pixel");
    model.SetUseProject(true, project);
    EXPECT_EQ(model.size.StatusText(), L"1240 * 1760 pixel");
    EXPECT_EQ(model.size.typeIndex, 1);
    // A chosen resolution keeps the pixels and clears the format.
    model.size.DpiChosenKeepPixels(L"300");
    EXPECT_EQ(model.size.StatusText(), L"1240 * 1760 pixel");
    EXPECT_EQ(model.size.widthEdit.shown, L"10.5");
    EXPECT_EQ(model.size.typeIndex, -1);
}

} // namespace
} // namespace kiln
