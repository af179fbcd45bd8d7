/*
 * Checks how CMangaProjectView saves a comic project as a .wqms XML file and opens it again. Page
 * documents are written beside the project file first, because Open looks there for the documents
 * its pages name and takes their size, resolution, thumbnail and page guide. Open reports through
 * `missing` whether such a document was not found, and a successful Open stores the path that Save
 * later writes to. The tests cover an exact round trip, defaults and malformed values, failed
 * opens and a failed save.
 */
#include "core/engine/manga_layer.h"
#include "core/project/manga_project_view.h"

#include "base/test_files.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_save.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// A page document as the writer makes it: page size, resolution and the stored thumbnail.
void WritePage(const std::filesystem::path& path, int width, int height, int dpi) {
    CMangaEngine page(nullptr, nullptr);
    // A fatal ASSERT returns from this helper only, which is why it has to stay void; the calling
    // test carries on after it.
    ASSERT_TRUE(page.Initialize(width, height, Layer32bpp));
    page.SetDpi(dpi);
    page.LayerAt(0)->img32.Fill(Bpp32(0xFF3366CCu));
    page.LayerAt(0)->OnUpdate();
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&page, path, &info));
}

// A page document without a thumbnail whose vector layers hold `guides` comic page guides.
void WriteGuidePage(const test::TempFolder& folder, const std::filesystem::path& path, int guides) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                      "<Tolvex width=\"800\" height=\"1200\" dpi=\"350\"><Layers><Layer type=\"vector\">";
    // Each guide gets its own outerWidth, 20 for the first and 21 for the second, so a test can
    // tell which one was kept.
    for (int i = 0; i < guides; ++i)
        xml += "<S type=\"comic\" innerWidth=\"18\" innerHeight=\"27\" outerWidth=\"" +
               std::to_string(20 + i) + "\" outerHeight=\"30\" cutSize=\"0.3\" openOffset=\"0\"/>";
    xml += "</Layer></Layers></Tolvex>\n";
    // The document is joined from two parts, the XML and an empty binary file, since it has no
    // thumbnail or image data to store.
    test::WriteText(folder / "guide.wqd", xml);
    test::WriteText(folder / "guide.wqdbin", "");
    ASSERT_TRUE(MergeWQMProject(folder / "guide.wqd", folder / "guide.wqdbin", path));
}

// Save must produce exactly these bytes, so attribute order, indentation and number format all
// count: 21.5 keeps its fraction while 1024 is written without one. The second page has an empty
// filename, which makes it a slot with no document.
constexpr char kTwoPages[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<Project begin=\"3\" dir=\"1\" nombre=\"true\" width=\"1024\" height=\"21.5\" unitx=\"0\" unity=\"1\" "
    "dpi=\"350\" type=\"1\" nombreFont=\"明朝\" nombrePos=\"1\" nombreSize=\"14\" nombreAdjustX=\"2\" "
    "nombreAdjustY=\"-3\" nombreEdgeEnabled=\"true\" nombreEdgePixel=\"4\">\n"
    "    <Page filename=\"0003.wqm\" spread=\"false\" nombrePos=\"-1\" nombreAdjustX=\"0\" "
    "nombreAdjustY=\"0\" "
    "nombreDisabled=\"false\" />\n"
    "    <Page filename=\"\" spread=\"true\" nombrePos=\"2\" nombreAdjustX=\"5\" nombreAdjustY=\"-1\" "
    "nombreDisabled=\"true\" />\n"
    "</Project>\n";

class MangaProjectFile : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Built from `folder`, so it must stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path file = folder / "book.wqms";
    CMangaProjectView project;
    // Starts true, so a test that expects false proves that Open wrote it.
    bool missing = true;
};

// nombre, width, unitx and nombreSize are not set here, so the expected text also pins their
// defaults: true, 1024, 0 and 14.
TEST_F(MangaProjectFile, SaveWritesTheAttributesInOrderAndReadsBackByteForByte) {
    project.projectPath = file.wstring();
    project.begin = 3;
    project.dir = 1;
    project.height = 21.5;
    project.unity = 1;
    project.dpi = 350;
    project.type = 1;
    project.style.nombreFont = L"明朝";
    project.style.nombrePos = 1;
    project.style.nombreAdjustX = 2;
    project.style.nombreAdjustY = -3;
    project.style.nombreEdgeEnabled = true;
    project.style.nombreEdgePixel = 4;
    project.SetPageNum(2);
    project.pages[0].filename = L"0003.wqm";
    project.pages[1] = CMangaPage{};
    project.pages[1].spread = true;
    project.pages[1].nombrePos = 2;
    project.pages[1].nombreAdjustX = 5;
    project.pages[1].nombreAdjustY = -1;
    project.pages[1].nombreDisabled = true;
    ASSERT_TRUE(project.Save());
    EXPECT_EQ(test::ReadText(file), kTwoPages);
    EXPECT_TRUE(test::ExpatAccepts(file));

    // The first page's document has to exist before Open, or `missing` would be true. The second
    // page names no document and does not count as missing.
    WritePage(folder / "0003.wqm", 300, 200, 600);
    CMangaProjectView read;
    ASSERT_TRUE(read.Open(file, &missing));
    EXPECT_FALSE(missing);
    EXPECT_EQ(read.currentPage, 0);
    EXPECT_EQ(read.style.nombreFont, L"明朝");
    // With the file gone, the text compared below can only come from the second Save. It uses the
    // path that Open stored in `read`.
    std::filesystem::remove(file);
    ASSERT_TRUE(read.Save());
    EXPECT_EQ(test::ReadText(file), kTwoPages);
}

// Reading a project's attributes stops at the first number that does not parse. begin, dir and
// nombre stand before width="wide" and are taken; height and dpi stand after it and end at the
// defaults 1024 and 600, not at the file's 5 and 300. The pages are still read.
TEST_F(MangaProjectFile, OpenStartsFromTheDefaultsAndStopsAtABadNumber) {
    // These values differ from the defaults, so anything left over from the earlier project would
    // show after Open.
    project.SetPageNum(3);
    project.dpi = 72;
    project.width = 5;
    project.style.nombreSize = 30;
    test::WriteText(file,
                    "<?xml version=\"1.0\"?>\n<Project begin=\"4\" dir=\"1\" nombre=\"false\" width=\"wide\" "
                    "height=\"5\" dpi=\"300\"><Page filename=\"x.wqm\" nombrePos=\"12.5\" "
                    "nombreAdjustX=\"3\"/><Page/></Project>\n");
    ASSERT_TRUE(project.Open(file, &missing));
    EXPECT_EQ(project.begin, 4);
    EXPECT_EQ(project.dir, 1);
    EXPECT_FALSE(project.nombre);
    EXPECT_EQ(project.width, 1024.0);
    EXPECT_EQ(project.height, 1024.0);
    EXPECT_EQ(project.dpi, 600);
    EXPECT_EQ(project.style.nombreSize, 14.0);
    ASSERT_EQ(project.Count(), 2);
    // The first page's document is not there: a slot, and the caller is told.
    EXPECT_TRUE(missing);
    EXPECT_FALSE(project.pages[0].Exists());
    // The same stop applies within a page: "12.5" is no whole number, so nombrePos stays -1 and
    // the nombreAdjustX of 3 behind it is not taken.
    EXPECT_EQ(project.pages[0].nombrePos, -1);
    EXPECT_EQ(project.pages[0].nombreAdjustX, 0);
    EXPECT_FALSE(project.pages[1].Exists());
    EXPECT_EQ(project.projectPath, file.wstring());
}

// Some odd values do not stop the reading: begin="-2" ends as 1 and spread="yes" counts as false,
// yet the attributes after them are still taken. dpi is cut to a whole number, 350.9 to 350.
TEST_F(MangaProjectFile, ValuesAreReadStrictlyAndSafely) {
    WritePage(folder / "0001.wqm", 300, 200, 600);
    test::WriteText(file, "<?xml version=\"1.0\"?>\n<Project begin=\"-2\" dpi=\"350.9\" nombreSize=\"9\">"
                          "<Page filename=\"../../etc/0001.wqm\" spread=\"yes\" nombreDisabled=\"true\"/>"
                          "<Page filename=\"C:\\books\\0001.wqm\" spread=\"true\" nombrePos=\" 1\"/>"
                          "<Page filename=\"..\"/></Project>\n");
    ASSERT_TRUE(project.Open(file, &missing));
    EXPECT_EQ(project.begin, 1);
    EXPECT_EQ(project.dpi, 350);
    EXPECT_EQ(project.style.nombreSize, 9.0);
    ASSERT_EQ(project.Count(), 3);
    // Just the last part of a filename is kept, with either kind of slash as separator, so both
    // paths name 0001.wqm beside the project. ".." leaves no name and gives a slot.
    EXPECT_EQ(project.pages[0].filename, L"0001.wqm");
    EXPECT_FALSE(project.pages[0].spread);
    EXPECT_TRUE(project.pages[0].nombreDisabled);
    EXPECT_EQ(project.pages[1].filename, L"0001.wqm");
    EXPECT_TRUE(project.pages[1].spread);
    // The leading space keeps " 1" from being read as 1, so the default -1 stands.
    EXPECT_EQ(project.pages[1].nombrePos, -1);
    EXPECT_FALSE(project.pages[2].Exists());
    EXPECT_EQ(project.PagePath(0), (folder / "0001.wqm").wstring());
}

// Three kinds of failure must leave the project alone: no file, XML that is not well formed, and
// well-formed XML with another root element. The state is compared once at the end, which covers
// all three.
TEST_F(MangaProjectFile, AFailedOpenLeavesTheOpenProject) {
    project.SetPageNum(2);
    project.projectPath = L"/books/one.wqms";
    project.begin = 5;
    EXPECT_FALSE(project.Open(folder / "none.wqms", &missing));
    // The begin of 1 differs from the project's 5, so values applied before the parse error would
    // show below.
    test::WriteText(file, "<Project begin=\"1\"><Page></Project>");
    EXPECT_FALSE(project.Open(file, &missing));
    test::WriteText(file, "<?xml version=\"1.0\"?>\n<Book/>\n");
    EXPECT_FALSE(project.Open(file, &missing));
    EXPECT_EQ(project.Count(), 2);
    EXPECT_EQ(project.begin, 5);
    EXPECT_EQ(project.projectPath, L"/books/one.wqms");
}

TEST_F(MangaProjectFile, PagesTakeThumbnailSizeResolutionAndGuideFromTheirDocuments) {
    WritePage(folder / "0001.wqm", 300, 200, 600);
    WriteGuidePage(folder, folder / "0002.wqm", 1);
    WriteGuidePage(folder, folder / "0003.wqm", 2);
    test::WriteText(file, "<?xml version=\"1.0\"?>\n<Project><Page filename=\"0001.wqm\"/>"
                          "<Page filename=\"0002.wqm\"/><Page filename=\"0003.wqm\"/></Project>\n");
    ASSERT_TRUE(project.Open(file, &missing));
    EXPECT_FALSE(missing);
    const CMangaPage& first = project.pages[0];
    EXPECT_EQ(first.pageWidth, 300);
    EXPECT_EQ(first.pageHeight, 200);
    EXPECT_EQ(first.pageDpi, 600);
    EXPECT_FALSE(first.hasComicGuide);
    // The longer side is fitted to 64 pixels, so 300 x 200 becomes about 64 x 42 and (32, 20) lies
    // near the middle of the picture.
    EXPECT_EQ(first.thumb.width, 64);
    EXPECT_EQ(first.thumb.PixelGet(32, 20), Bpp32(0xFF3366CCu));

    // This document stores no thumbnail; its size and resolution still come from the root element
    // of its XML.
    const CMangaPage& second = project.pages[1];
    EXPECT_EQ(second.pageWidth, 800);
    EXPECT_EQ(second.pageDpi, 350);
    EXPECT_TRUE(second.hasComicGuide);
    EXPECT_EQ(second.comicGuide.m_outerWidth, 20.0);
    // Two guides: no page number can be placed, the last guide is kept.
    EXPECT_FALSE(project.pages[2].hasComicGuide);
    EXPECT_EQ(project.pages[2].comicGuide.m_outerWidth, 21.0);
}

// Save must report the missing parent folder and must not create it.
TEST_F(MangaProjectFile, ASaveThatCannotBeWrittenSaysSo) {
    project.SetPageNum(1);
    project.projectPath = (folder / "no-such-folder" / "book.wqms").wstring();
    EXPECT_FALSE(project.Save());
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

} // namespace
} // namespace kiln
