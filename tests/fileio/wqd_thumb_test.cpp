/*
 * Reads thumbnails, page sizes and summaries from saved documents without opening them as pages.
 * Each test starts from a saved pair and the joined file made from it, and some then edit the XML
 * or the joined bytes. The outputs start with marker values, so a test can tell whether a reader
 * wrote to them.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_thumb.h"

#include "base/test_files.h"
#include "core/fileio/wqd_document_info.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// A 600 x 450 page of one opaque layer, saved as a pair; Join() makes the ".wqm" of the pair
// as it stands, after a test has edited its XML.
class WqdThumbTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(page, {{Layer32bpp, 1}, {LayerFolder, 2}, {Layer8bpp, 3, 2}}, 600, 450);
        page.LayerAt(0)->img32.Fill(Bpp32(0xFF3366CC));
        page.LayerAt(0)->OnUpdate();
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQDProject(&page, xml, &info));
        Join();
    }
    void Join() { ASSERT_TRUE(MergeWQMProject(xml, packer, wqm)); }
    // Changes the first match only and leaves the packer alone, so its records and PackerSize()
    // stay as saved. The joined file holds its own copy of the XML and has to be made again.
    void EditXml(const std::string& from, const std::string& to) {
        std::string text = test::ReadText(xml);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        test::WriteText(xml, text);
        Join();
    }
    int64_t PackerSize() const { return int64_t(std::filesystem::file_size(packer)); }

    CMangaEngine page{nullptr, nullptr};
    test::TempFolder folder;
    // These paths are built from folder, so they must stay declared after it.
    std::filesystem::path xml = folder / "d.wqd", packer = folder / "d.wqdbin", wqm = folder / "d.wqm";
    CImage32 image;
    int width = -1, height = -1;
};

TEST_F(WqdThumbTest, ReadsTheStoredThumbnailAndPageSizeFromEitherForm) {
    ASSERT_TRUE(OpenWQMThumb(&image, wqm, &width, &height));
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 450);
    // 450 * 256 / 600 = 192, and a page of one opaque colour keeps that colour through the
    // scaling.
    ASSERT_EQ(image.width, 256);
    ASSERT_EQ(image.height, 192);
    EXPECT_EQ(image.PixelGet(128, 96).Word(), 0xFF3366CCu);

    CImage32 fromPair;
    ASSERT_TRUE(OpenWQDThumb(&fromPair, xml, packer, 0, PackerSize(), &width, &height));
    for (int y : {0, 100, 191})
        for (int x : {0, 200, 255}) EXPECT_EQ(fromPair.PixelGet(x, y).Word(), image.PixelGet(x, y).Word());
    // A packer of another length than the caller expects is refused.
    EXPECT_FALSE(OpenWQDThumb(&fromPair, xml, packer, 0, PackerSize() - 1, &width, &height));
}

TEST_F(WqdThumbTest, WithoutAThumbnailOnlyThePageSizeIsRead) {
    // No thumbnail here is 3 wide, so a width that is still 3 shows that the reader left the image
    // alone.
    image.Resize(3, 2);
    EditXml("<Thumb ", "<Thumbless ");
    EXPECT_TRUE(OpenWQMThumb(&image, wqm, &width, &height));
    EXPECT_EQ(width, 600);
    EXPECT_EQ(image.width, 3);
    EXPECT_FALSE(OpenWQDThumbFast(&image, test::ReadText(xml), packer, 0, &width, &height));
}

TEST_F(WqdThumbTest, AThumbLargerThanItsRecordIsRefusedUnread) {
    image.Resize(3, 2);
    // One more row asks for 256 * 193 * 4 = 197632 bytes, while the record holds 196608.
    EditXml("width=\"256\" height=\"192\"", "width=\"256\" height=\"193\"");
    EXPECT_FALSE(OpenWQDThumbFast(&image, test::ReadText(xml), packer, 0, &width, &height));
    EXPECT_TRUE(OpenWQMThumb(&image, wqm, &width, &height));
    EXPECT_EQ(image.width, 3);
    // A damaged header: nothing is read.
    auto bytes = test::ReadBytes(wqm);
    // Byte 8 lies among the zeros after the seven-letter signature, so the header no longer
    // matches.
    bytes[8] = 1;
    test::WriteBytes(wqm, bytes);
    width = height = -1;
    EXPECT_FALSE(OpenWQMThumb(&image, wqm, &width, &height));
    EXPECT_EQ(width, -1);
}

TEST_F(WqdThumbTest, SummaryCountsLayersAndComicGuidesWithoutPixels) {
    CWQDDocumentInfo info;
    ASSERT_TRUE(OpenWQMDocumentInfo(wqm, &info));
    EXPECT_EQ(info.width, 600);
    EXPECT_EQ(info.height, 450);
    EXPECT_EQ(info.dpi, 600);
    EXPECT_EQ(info.layerCount, 3);
    EXPECT_EQ(info.comicGuideCount, 0);

    test::WriteText(folder / "comic.wqd",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tolvex width=\"10\" height=\"20\">\n"
                    "<Layers><Layer type=\"vector\"><S type=\"comic\"/><S type=\"line\"/></Layer>"
                    "<Layer type=\"32bpp\"><S type=\"comic\"/></Layer>"
                    "<Layer type=\"vector\"><S type=\"comic\"/></Layer></Layers></Tolvex>\n");
    // The info still holds the joined document's values, so a dpi of 0 shows that Open() clears
    // what the XML does not give. The comic entry in the 32-bit layer is not counted, which leaves
    // 2 of 3.
    ASSERT_TRUE(info.Open(folder / "comic.wqd"));
    EXPECT_EQ(info.dpi, 0);
    EXPECT_EQ(info.layerCount, 3);
    EXPECT_EQ(info.comicGuideCount, 2);

    test::WriteText(folder / "other.wqd", "<?xml version=\"1.0\"?>\n<Other width=\"5\"/>\n");
    EXPECT_FALSE(info.Open(folder / "other.wqd"));
    // A refused root leaves neither its own 5 nor the earlier 10, but 1.
    EXPECT_EQ(info.width, 1);
    EXPECT_FALSE(info.Open(folder / "missing.wqd"));
}

} // namespace
} // namespace kiln
