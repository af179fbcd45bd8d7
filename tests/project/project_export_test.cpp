// A project written out page by page: the numbered names, which pages of a range get a file,
// the overwrite check over the whole project, pages that cannot be read named while the others
// are written, and the pictures themselves as ImageMagick and pngcheck read them.
#include "core/engine/manga_layer.h"
#include "core/project/project_export.h"

#include "base/test_files.h"
#include "core/base/path_text.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "core/project/manga_project_view.h"
#include "image/picture_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::RunCommand;
using test::TempFolder;
using test::WriteText;

TEST(ExportName, DigitsByNumber) {
    struct Case {
        int n;
        const wchar_t* three;
        const wchar_t* four;
    };
    for (const Case& c : {Case{7, L"007", L"0007"}, Case{10, L"010", L"0010"}, Case{123, L"123", L"0123"},
                          Case{1000, L"1000", L"1000"}, Case{1234, L"1234", L"1234"}}) {
        EXPECT_EQ(ExportName(c.n, false), c.three) << c.n;
        EXPECT_EQ(ExportName(c.n, true), c.four) << c.n;
    }
}

// Six pages from number 1, each with a document but the slot at index 5.
CMangaProjectView SixPages() {
    CMangaProjectView project;
    project.SetPageNum(6);
    for (int i = 0; i < 5; ++i) project.pages[size_t(i)].filename = L"p" + std::to_wstring(i) + L".wqm";
    return project;
}

TEST(ExportedPages, RangeSpreadsAndEmptySlots) {
    CMangaProjectView project = SixPages();
    // Numbers 3 to 5 with the first page 1 are indexes 2 to 4.
    EXPECT_EQ(ExportedPages(project, 3, 5, false), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(ExportedPages(project, 5, 3, false).empty());
    // The empty slot only when empty pages are wanted; numbers outside the project give nothing.
    EXPECT_EQ(ExportedPages(project, 5, 9, false), (std::vector<int>{4}));
    EXPECT_EQ(ExportedPages(project, 5, 9, true), (std::vector<int>{4, 5}));
    // A spread holds its partner: one file, named by the spread page.
    const int partner = project.NeighborIndex(2);
    ASSERT_NE(partner, -1);
    project.pages[2].spread = true;
    const std::vector<int> taken = ExportedPages(project, 1, 6, false);
    EXPECT_NE(std::find(taken.begin(), taken.end(), 2), taken.end());
    EXPECT_EQ(std::find(taken.begin(), taken.end(), partner), taken.end());
}

TEST(AnyExportFileExists, AnyPageOfTheProject) {
    TempFolder folder;
    CMangaProjectView project = SixPages();
    EXPECT_FALSE(AnyExportFileExists(project, folder.path(), true, {L".png", L".jpg"}));
    // Page 6 is outside any range the artist may choose, and still counts.
    WriteText(folder / "0006.jpg", "x");
    EXPECT_TRUE(AnyExportFileExists(project, folder.path(), true, {L".png", L".jpg"}));
    EXPECT_FALSE(AnyExportFileExists(project, folder.path(), false, {L".png", L".jpg"}));
    EXPECT_FALSE(AnyExportFileExists(project, folder.path(), true, {L".psd"}));
}

TEST(WebExportSize, FitsTheBox) {
    TWebExport options;
    int w = 0, h = 0;
    WebExportSize(options, 2000, 3000, &w, &h);
    EXPECT_EQ(w, 341);
    EXPECT_EQ(h, 512);
    options.width = options.height = 1;
    WebExportSize(options, 2000, 3000, &w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

TEST(WebCutSize, FinishedFrameOfOneGuide) {
    CMangaPage page;
    int w = 0, h = 0, k = 0;
    WebCutSize(page, 300, 2480, 3508, true, &w, &h, &k);
    EXPECT_EQ(std::vector<int>({w, h, k}), std::vector<int>({2480, 3508, 1}));
    page.hasComicGuide = true;
    page.comicGuide.m_outerWidth = 18.2;
    page.comicGuide.m_outerHeight = 25.7;
    page.comicGuide.m_cutSize = 0.3;
    WebCutSize(page, 300, 2480, 3508, false, &w, &h, &k);
    EXPECT_EQ(std::vector<int>({w, h, k}), std::vector<int>({2480, 3508, 1}));
    // 18.2 cm at 300 dpi is 2149.6 pixels, 25.7 cm 3035.4.
    WebCutSize(page, 300, 2480, 3508, true, &w, &h, &k);
    EXPECT_EQ(std::vector<int>({w, h, k}), std::vector<int>({2149, 3035, 1}));
    // A spread: both pages and the gutter's cut, in a box twice as wide.
    page.comicGuide.m_open = true;
    WebCutSize(page, 300, 4960, 3508, true, &w, &h, &k);
    EXPECT_EQ(std::vector<int>({w, h, k}), std::vector<int>({4334, 3035, 2}));
}

// A project in a temporary folder: page 1 a 600 x 900 grey page with a dark square, page 2 a
// ".png" the program cannot flatten, page 3 a ".wqm" that is no document, page 4 an empty slot.
class ExportedBook : public ::testing::Test {
protected:
    void SetUp() override {
        project.SetPageNum(4);
        project.projectPath = PathText(folder.path() / "book.wqms");
        project.width = 300;
        project.height = 400;
        project.dpi = 150;
        CImageTile8 ink;
        ASSERT_TRUE(ink.Resize(600, 900));
        for (int y = 100; y < 200; ++y)
            for (int x = 100; x < 200; ++x) ink.PixelSet(x, y, Bpp8(255));
        std::unique_ptr<CMangaEngine> page = AM()->CreateCore(nullptr, &ink, nullptr, 150);
        ASSERT_TRUE(page);
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(page.get(), folder.path() / "one.wqm", &info));
        WriteText(folder.path() / "two.png", "not ours");
        WriteText(folder.path() / "three.wqm", "broken");
        project.pages[0].filename = L"one.wqm";
        project.pages[1].filename = L"two.png";
        project.pages[2].filename = L"three.wqm";
    }

    TExportReport Export(const TExportPageWriter& write, bool withEmpty) {
        return ExportEachPage(
            project, ExportedPages(project, 1, 4, withEmpty), nullptr, [] { return AM()->CreateCore(); },
            write, nullptr);
    }
    std::string Identify(const std::string& name, const std::string& format) {
        return RunCommand("identify -format '" + format + "' '" + (out.path() / name).string() + "' 2>&1");
    }

    TempFolder folder;
    TempFolder out;
    CMangaProjectView project;
};

TEST_F(ExportedBook, UnreadablePagesNamedOthersWritten) {
    std::vector<int> written;
    const TExportReport report = Export(
        [&](CMangaEngine&, int index) {
            written.push_back(index);
            return index != 3;
        },
        true);
    // The empty slot is a blank page of the project's size; the refused write is named too.
    EXPECT_EQ(written, (std::vector<int>{0, 3}));
    EXPECT_EQ(report.unread, (std::vector<int>{2, 3}));
    EXPECT_EQ(report.unwritten, (std::vector<int>{4}));
    EXPECT_FALSE(report.cancelled);
}

// A cancel answered to the step report before a page stops the export there.
int g_exportSteps = 0;
bool CancelAtSecondPage(CProgressCallbackInfo info) {
    ++g_exportSteps;
    return info.step < 1;
}

TEST_F(ExportedBook, CancelStopsBeforeTheNextPage) {
    g_exportSteps = 0;
    std::vector<int> written;
    project.pages[1].filename = L"one.wqm";
    const TExportReport report = ExportEachPage(
        project, {0, 1, 3}, nullptr, [] { return AM()->CreateCore(); },
        [&](CMangaEngine&, int index) {
            written.push_back(index);
            return true;
        },
        CancelAtSecondPage);
    EXPECT_EQ(written, std::vector<int>{0});
    EXPECT_EQ(g_exportSteps, 2);
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(report.unread.empty());
}

TEST_F(ExportedBook, BlankSlotIsAOneBitPageOfTheProjectSize) {
    std::unique_ptr<CMangaEngine> blank = AM()->CreateCore();
    ASSERT_TRUE(LoadExportPage(project, project.pages[3], nullptr, blank.get()));
    EXPECT_EQ(blank->width, 300);
    EXPECT_EQ(blank->height, 400);
    EXPECT_EQ(blank->Dpi(), 150);
    ASSERT_EQ(blank->LayerCount(), 1);
    EXPECT_EQ(blank->ActiveLayer()->type, Layer1bpp);
}

TEST_F(ExportedBook, GreyPngFittedIntoTheBox) {
    TWebExport options;
    options.width = options.height = 300;
    const TExportReport report = Export(
        [&](CMangaEngine& page, int index) {
            return WriteWebPage(page, project.pages[size_t(index)], options,
                                out.path() / WidePath(ExportName(project.begin + index, true) + L".png"));
        },
        false);
    EXPECT_TRUE(report.unwritten.empty());
    EXPECT_EQ(Identify("0001.png", "%w %h %[type]"), "200 300 Grayscale");
    EXPECT_NE(RunCommand("pngcheck -v '" + (out.path() / "0001.png").string() + "'").find("grayscale"),
              std::string::npos);
    // The dark square, a sixth of the page from its corner, is a third as large in the fit.
    EXPECT_EQ(Identify("0001.png", "%[fx:int(255*p{50,50}.r)] %[fx:int(255*p{20,20}.r)]"), "0 255");
    EXPECT_FALSE(std::filesystem::exists(out.path() / "0004.png"));
}

TEST_F(ExportedBook, ColourJpegAtQuality95) {
    TWebExport options;
    options.depth = 32;
    options.jpeg = true;
    std::unique_ptr<CMangaEngine> page = AM()->CreateCore();
    ASSERT_TRUE(LoadExportPage(project, project.pages[0], nullptr, page.get()));
    ASSERT_TRUE(WriteWebPage(*page, project.pages[0], options, out.path() / "001.jpg"));
    EXPECT_EQ(Identify("001.jpg", "%w %h %Q"), "341 512 95");
}

// A finished frame larger than the page: the page centred on paper, in colour as in grey.
TEST_F(ExportedBook, FrameBeyondThePageIsPaper) {
    project.pages[0].hasComicGuide = true;
    project.pages[0].comicGuide.m_outerWidth = 12.0;
    project.pages[0].comicGuide.m_outerHeight = 16.0;
    TWebExport options;
    options.cut = true;
    options.width = 708;
    options.height = 944;
    for (const bool jpeg : {false, true}) {
        options.depth = jpeg ? 32 : 8;
        options.jpeg = jpeg;
        const std::string name = jpeg ? "cut.jpg" : "cut.png";
        std::unique_ptr<CMangaEngine> page = AM()->CreateCore();
        ASSERT_TRUE(LoadExportPage(project, project.pages[0], nullptr, page.get()));
        ASSERT_TRUE(WriteWebPage(*page, project.pages[0], options, out.path() / name));
        // 12 x 16 cm at 150 dpi: 708 x 944; the page's dark square starts 154 and 122 pixels in.
        EXPECT_EQ(Identify(name, "%w %h %[fx:int(p{2,2}.r*255+0.5)>250] %[fx:int(p{210,180}.r*255+0.5)<10]"),
                  "708 944 1 1")
            << name;
    }
}

TEST_F(ExportedBook, PsdOfOneGreyLayer) {
    TPSDExport options;
    std::unique_ptr<CMangaEngine> page = AM()->CreateCore();
    ASSERT_TRUE(LoadExportPage(project, project.pages[0], nullptr, page.get()));
    ASSERT_TRUE(WritePSDPage(*page, options, out.path() / "0001.psd"));
    // psd-tools: a flat grey file (Photoshop shows it as its one background layer), the dark
    // square in it and light paper beside, and the thumbnail within 112 x 112.
    const std::string read = RunCommand(
        test::kPython +
        " -c 'import sys; from psd_tools import PSDImage; p = PSDImage.open(sys.argv[1]); "
        "g = p.composite().convert(\"L\"); "
        "print(p.color_mode, p.width, p.height, len(p), p.thumbnail().size, g.getpixel((150, 150)), "
        "g.getpixel((50, 50)))' '" +
        (out.path() / "0001.psd").string() + "' 2>&1");
    EXPECT_EQ(read, "1 600 900 0 (74, 112) 0 255\n");
    // ImageMagick reads the same.
    EXPECT_EQ(
        Identify("0001.psd", "%w %h %[colorspace] %[fx:int(255*p{150,150}.r)] %[fx:int(255*p{50,50}.r)];"),
        "600 900 Gray 0 255;");
}

} // namespace
} // namespace kiln
