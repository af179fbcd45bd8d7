/*
 * Saves pages through the document fixture and checks the files that appear beside them: a PNG
 * thumbnail and a UTF-16 text file. Each test sets the switches in host.config before calling
 * Save, then looks in the temporary folder for what was or was not written. The last test needs no
 * document window: it builds a page directly and calls the text functions on it.
 */
#include "app/document/doc_side_files.h"
#include "core/engine/manga_layer.h"

#include "core/engine/manga_vector.h"
#include "doc_save_fixture.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// Gives width, height and channel names as one string. With an alpha channel the last word would
// not be plain "srgb", so comparing the whole string also checks for alpha. The path stands in
// single quotes for the shell, so it must not contain one itself.
std::string ThumbnailInfo(const fs::path& file) {
    return test::RunCommand("identify -format '%w %h %[channels]' '" + file.string() + "'");
}

class SideFilesTest : public DocSaveTest {
protected:
    SideFilesTest() { host.config.ThumbWidth = 256; }

    // Appends at the current count, so objects keep the order of the calls. A failed ASSERT_NE
    // leaves only this helper, not the test that called it.
    void AddText(CMangaLayer* layer, std::vector<std::wstring> lines) {
        CMangaVector* object = document.Page().AddVector(layer, layer->vectors.count());
        ASSERT_NE(object, nullptr);
        object->m_prop.m_type = VectorText;
        for (const std::wstring& line : lines) object->m_text.AddLine(line);
    }
    CMangaLayer* AddVectorLayer() {
        int index = 0;
        return document.Page().AddLayerVector(&index, false);
    }
};

TEST_F(SideFilesTest, ThumbnailsFitTheirWidthWithoutEnlargingAndHaveNoAlpha) {
    host.config.ThumbSave = true;
    host.config.ThumbFolder = true;
    host.config.ThumbFolderName = L"_thumb_";
    NewPage(100, 50, Layer32bpp);
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_EQ(ThumbnailInfo(folder / "_thumb_" / "p01.png"), "100 50 srgb");

    NewPage(2000, 1000, Layer32bpp);
    host.config.ThumbFolder = false;
    ASSERT_TRUE(Save("p02.wqd"));
    // 2000 x 1000 is scaled by 256/2000 to 256 x 128, while the 100 pixel wide page above kept its
    // size.
    EXPECT_EQ(ThumbnailInfo(folder / "p02_t.png"), "256 128 srgb");
    // The _thumb_ folder is still there from the first save, so the check is for the file.
    EXPECT_FALSE(fs::exists(folder / "_thumb_" / "p02.png"));
}

TEST_F(SideFilesTest, NoSideFileForPicturesOrWhenSwitchedOff) {
    host.config.ThumbSave = false;
    NewPage(100, 50, Layer32bpp);
    AddText(AddVectorLayer(), {L"A"});
    ASSERT_TRUE(Save("p01.wqm"));
    host.config.ThumbSave = true;
    host.config.TextSave = true;
    ASSERT_TRUE(Save("p01.png"));
    // The two entries are p01.wqm and p01.png; a thumbnail or text file from either save would
    // raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST_F(SideFilesTest, TheTextFileHoldsEachObjectsLinesInUtf16) {
    host.config.TextSave = true;
    NewPage(100, 50, Layer32bpp);
    CMangaLayer* vectors = AddVectorLayer();
    AddText(vectors, {L"A", L"", L"B"});
    AddText(vectors, {L"C"});
    // A text layer's text is not an object's.
    int index = 0;
    document.Page().AddLayerText(&index, false)->text.AddLine(L"not this");
    ASSERT_TRUE(Save("p01.wqm"));
    // The bytes open with the little-endian mark FF FE. Each line ends in one newline and each
    // object in one more, and the empty line between A and B is dropped: "A\nB\n\n" and then
    // "C\n\n".
    const std::vector<unsigned char> expected = {0xFF, 0xFE, 'A', 0,   '\n', 0,    'B', 0,    '\n',
                                                 0,    '\n', 0,   'C', 0,    '\n', 0,   '\n', 0};
    EXPECT_EQ(test::ReadBytes(folder / "p01_t.txt"), expected);
}

TEST_F(SideFilesTest, OnlyEmptyLinesWriteNoTextFileAndKeepAnOlderOne) {
    host.config.TextSave = true;
    NewPage(100, 50, Layer32bpp);
    AddText(AddVectorLayer(), {L"", L""});
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_FALSE(fs::exists(folder / "p01_t.txt"));
    test::WriteText(folder / "p01_t.txt", "old");
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_EQ(test::ReadText(folder / "p01_t.txt"), "old");
}

TEST(PageObjectTextTest, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(10, 10, LayerVector);
    CMangaVector* object = page.AddVector(page.LayerAt(0), 0);
    ASSERT_NE(object, nullptr);
    object->m_prop.m_type = VectorText;
    object->m_text.AddLine(L"\U0001F600");
    EXPECT_EQ(PageObjectText(page), L"\U0001F600\n\n");
    test::TempFolder folder;
    CMainConfig config;
    config.TextSave = true;
    ASSERT_TRUE(SaveTextAuto(config, page, folder / "p.wqm"));
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits 0x3D give D83D and its lower ten 0x200
    // give DE00, each stored low byte first.
    const std::vector<unsigned char> expected = {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, '\n', 0, '\n', 0};
    EXPECT_EQ(test::ReadBytes(folder / "p_t.txt"), expected);
}

} // namespace
} // namespace kiln
