#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqm_open.h"

#include "base/test_files.h"
#include "core/base/xml_file.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

// A page of a painted 32-bit layer and a text layer, saved as a pair and joined.
class WqmOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(saved, {{Layer32bpp, 1, -1, L"ink"}, {LayerText, 2, -1, L"words"}}, 200, 150);
        saved.LayerAt(0)->img32.Fill(Bpp32(0xFF102030));
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQDProject(&saved, folder / "d.wqd", &info));
        Join();
    }
    void Join() { ASSERT_TRUE(MergeWQMProject(folder / "d.wqd", folder / "d.wqdbin", wqm)); }

    CMangaEngine saved{nullptr, nullptr};
    test::TempFolder folder;
    std::filesystem::path wqm = folder / "d.wqm";
};

TEST_F(WqmOpenTest, JoinedPairPassesBothChecksAndOpensAsSaved) {
    EXPECT_TRUE(IsValidWQMFileStrict(wqm));
    CMangaEngine page{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&page, wqm, nullptr, &info, nullptr));
    EXPECT_EQ(page.width, 200);
    EXPECT_EQ(test::Ids(page), test::Ids(saved));
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(100, 100).Word(), 0xFF102030u);
    EXPECT_TRUE(info.missingLayers.empty());
}

TEST_F(WqmOpenTest, DamagedFilesFailTheChecksThatShouldSeeThem) {
    auto bytes = test::ReadBytes(wqm);
    {
        // An XML part larger than any XML file the program reads is refused unread, though the
        // file is as long as its header says.
        auto huge = bytes;
        const uint32_t xmlLength = uint32_t(kMaxXmlFileBytes + 1);
        for (int i = 0; i < 4; ++i) huge[size_t(12 + i)] = uint8_t(xmlLength >> (8 * i));
        for (int i = 0; i < 4; ++i) huge[size_t(16 + i)] = 0;
        huge.resize(20);
        test::WriteBytes(wqm, huge);
        std::filesystem::resize_file(wqm, 20 + uint64_t(xmlLength));
        EXPECT_TRUE(IsValidWQMFile(wqm));
        EXPECT_FALSE(IsValidWQMFileStrict(wqm));
        std::string xml;
        int64_t start = 0, end = 0;
        EXPECT_FALSE(OpenWQMPrepareMem(wqm, &xml, &start, &end));
        EXPECT_TRUE(xml.empty());
    }
    {
        auto longer = bytes;
        longer.push_back(0);
        test::WriteBytes(wqm, longer);
        EXPECT_FALSE(IsValidWQMFile(wqm));
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        EXPECT_FALSE(OpenWQMProject(&page, wqm, nullptr, &info, nullptr));
    }
    {
        auto wrongMagic = bytes;
        wrongMagic[0] = 'X';
        test::WriteBytes(wqm, wrongMagic);
        EXPECT_TRUE(IsValidWQMFile(wqm));
        EXPECT_TRUE(IsValidWQMFileStrict(wqm));
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        EXPECT_FALSE(OpenWQMProject(&page, wqm, nullptr, &info, nullptr));
    }
    {
        // A raster layer naming a block the packer part lacks (same length, so the plain check
        // still passes).
        std::string xml = test::ReadText(folder / "d.wqd");
        const size_t at = xml.find("bin=\"layer0img\"");
        ASSERT_NE(at, std::string::npos);
        xml.replace(at, 15, "bin=\"layer9img\"");
        test::WriteText(folder / "d.wqd", xml);
        Join();
        EXPECT_TRUE(IsValidWQMFile(wqm));
        EXPECT_FALSE(IsValidWQMFileStrict(wqm));
    }
    {
        // An XML length reaching past the file is refused before anything is allocated from it.
        auto huge = bytes;
        huge[15] = 0x7F;
        test::WriteBytes(wqm, huge);
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        EXPECT_FALSE(OpenWQMProject(&page, wqm, nullptr, &info, nullptr));
        EXPECT_FALSE(IsValidWQMFileStrict(wqm));
    }
}

// A layer whose block does not decode (here a damaged tile) opens with the tiles before the
// damage and is named among the missing layers, so the window says so.
TEST_F(WqmOpenTest, ALayerWhoseBlockDoesNotDecodeIsListedMissing) {
    auto bytes = test::ReadBytes(wqm);
    const std::string name = "layer0img";
    // The last mention is the record's header; the XML part names it before.
    const auto at = std::find_end(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    // The name lies 68 bytes into its 132-byte header; the block's first payload starts after
    // the count, the side and the first record's four words.
    const size_t payload = size_t(at - bytes.begin()) - 68 + 132 + 8 + 16;
    ASSERT_LT(payload + 40, bytes.size());
    std::fill(bytes.begin() + long(payload), bytes.begin() + long(payload) + 40, uint8_t(0x55));
    test::WriteBytes(wqm, bytes);
    CMangaEngine page{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&page, wqm, nullptr, &info, nullptr));
    EXPECT_EQ(info.missingLayers, std::vector<std::wstring>{L"ink"});
}

} // namespace
} // namespace kiln
