#include "core/fileio/wqd_open.h"

#include "base/test_files.h"
#include "core/fileio/wqd_save.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <regex>

namespace kiln {
namespace {

const TBpp32 kInk = Bpp32(0xFF336699);

class WqdOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(saved,
                         {{Layer32bpp, 1, -1, L"線画 é"},
                          {Layer8bpp, 3, 2, L"tone"},
                          {Layer1bpp, 4, 2, L"bits"},
                          {LayerFolder, 2, -1, L"folder"},
                          {LayerText, 5, -1, L"words"}},
                         300, 200);
        saved.SetDpi(350);
        CMangaLayer* ink = saved.LayerAt(0);
        ink->img32.Fill(kInk);
        ink->prop.locked = true;
        ink->prop.alpha = 128;
        saved.LayerAt(2)->prop.clipping = true;
        saved.LayerAt(1)->prop.draft = true;
        CWQDSaveInfo save;
        ASSERT_TRUE(SaveWQDProject(&saved, xml, &save));
    }

    bool Open(CMangaEngine& page, CWQDOpenInfo& info) {
        return OpenWQDProject(&page, xml, bin, 0, int64_t(std::filesystem::file_size(bin)), nullptr, &info,
                              nullptr);
    }
    // Rewrites the saved XML file with one textual replacement.
    void Edit(const std::string& from, const std::string& to) {
        test::WriteText(xml, std::regex_replace(test::ReadText(xml), std::regex(from), to,
                                                std::regex_constants::format_first_only));
    }

    CMangaEngine saved{nullptr, nullptr};
    test::TempFolder folder;
    std::filesystem::path xml = folder / "doc.wqd", bin = folder / "doc.wqdbin";
};

TEST_F(WqdOpenTest, OpensAsSaved) {
    CMangaEngine page{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(Open(page, info));
    EXPECT_TRUE(info.missingLayers.empty());
    EXPECT_EQ(page.width, 300);
    EXPECT_EQ(page.height, 200);
    EXPECT_EQ(page.Dpi(), 350);
    EXPECT_EQ(page.revision, 1);
    ASSERT_EQ(page.LayerCount(), 5);
    EXPECT_EQ(test::Ids(page), test::Ids(saved));
    EXPECT_EQ(test::ParentIds(page), test::ParentIds(saved));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(page.LayerAt(i)->type, saved.LayerAt(i)->type) << i;
        EXPECT_EQ(page.LayerAt(i)->prop.name, saved.LayerAt(i)->prop.name) << i;
    }
    const CMangaLayer* ink = page.LayerAt(0);
    EXPECT_EQ(ink->img32.PixelGet(150, 100).Word(), kInk.Word());
    EXPECT_TRUE(ink->prop.locked);
    EXPECT_EQ(ink->prop.alpha, 128);
    EXPECT_TRUE(page.LayerAt(2)->prop.clipping);
    EXPECT_TRUE(page.LayerAt(1)->prop.draft);
    EXPECT_EQ(info.layerNames.size(), 5u);
}

TEST_F(WqdOpenTest, RefusesBeforeTouchingThePage) {
    struct Case {
        const char* what;
        std::string from, to;
        int64_t sizeChange;
        TWQDOpenError error;
    } cases[] = {
        {"packer one byte longer", "", "", 1, WQDOpenPacker},
        {"not well formed", "</Tolvex>", "", 0, WQDOpenXml},
        {"vector layer", "type=\"text\"", "type=\"vector\"", 0, WQDOpenVectorLayer},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.from.empty()) Edit(c.from, c.to);
        CMangaEngine page{nullptr, nullptr};
        test::BuildStack(page, {{Layer32bpp, 9}}, 64, 64);
        CWQDOpenInfo info;
        EXPECT_FALSE(OpenWQDProject(&page, xml, bin, 0,
                                    int64_t(std::filesystem::file_size(bin)) + c.sizeChange, nullptr, &info,
                                    nullptr))
            << c.what;
        EXPECT_EQ(info.error, c.error) << c.what;
        EXPECT_EQ(page.width, 64) << c.what;
        EXPECT_EQ(test::Ids(page), std::vector<int32_t>{9}) << c.what;
    }
}

TEST_F(WqdOpenTest, MalformedNumbersAndHostileSizes) {
    {
        Edit("dpi=\"350\"", "dpi=\"abc\"");
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        EXPECT_FALSE(Open(page, info));
        EXPECT_EQ(info.error, WQDOpenNumber);
    }
    SetUp();
    {
        // A layer larger than any page is passed over, never allocated, and listed missing.
        Edit("width=\"300\" height=\"200\" mode", "width=\"200000\" height=\"200\" mode");
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        ASSERT_TRUE(Open(page, info));
        EXPECT_EQ(page.LayerCount(), 4);
        EXPECT_EQ(info.missingLayers, std::vector<std::wstring>{L"線画 é"});
    }
    SetUp();
    {
        // A missing block keeps the layer, empty, and names it; without blocks nothing is missing.
        Edit("bin=\"layer0img\"", "bin=\"nothing\"");
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        ASSERT_TRUE(Open(page, info));
        EXPECT_EQ(info.missingLayers, std::vector<std::wstring>{L"線画 é"});
        EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(5, 5).Word(), 0u);
        CWQDOpenInfo structure;
        structure.readBlocks = false;
        ASSERT_TRUE(Open(page, structure));
        EXPECT_TRUE(structure.missingLayers.empty());
    }
    {
        // Many layers of the largest size: their tile tables alone would take gigabytes, so the
        // layers past the summed area are passed over and listed missing.
        std::string layers;
        for (int i = 0; i < 8; ++i)
            layers += "<Layer type=\"32bpp\" id=\"" + std::to_string(i + 1) + "\" name=\"L" +
                      std::to_string(i) + "\" width=\"131072\" height=\"131072\" bin=\"none\" />";
        test::WriteText(xml, "<?xml version=\"1.0\"?><Tolvex width=\"64\" height=\"64\"><Layers>" + layers +
                                 "</Layers></Tolvex>");
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        info.readBlocks = false;
        ASSERT_TRUE(Open(page, info));
        EXPECT_EQ(page.LayerCount(), 4);
        EXPECT_EQ(info.missingLayers, (std::vector<std::wstring>{L"L4", L"L5", L"L6", L"L7"}));
    }
}

TEST_F(WqdOpenTest, StoredActiveIndexIsClampedAndDefaultsToTheBottom) {
    struct Case {
        const char* active;
        int expected;
    } cases[] = {{"active=\"7\"", 4}, {"active=\"x\"", 0}, {"", 0}, {"active=\"2\"", 2}};
    for (const Case& c : cases) {
        SetUp();
        Edit("active=\"[^\"]*\"", c.active);
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        ASSERT_TRUE(Open(page, info));
        EXPECT_EQ(page.ActiveIndex(), c.expected) << c.active;
    }
}

TEST_F(WqdOpenTest, AppendRaisesIdsAboveThePagesHighest) {
    CMangaEngine page{nullptr, nullptr};
    test::BuildStack(page, {{Layer32bpp, 5}}, 64, 64);
    CWQDOpenInfo info;
    info.append = true;
    ASSERT_TRUE(Open(page, info));
    EXPECT_EQ(page.width, 64);
    // The document's ids 1, 3, 4, 2, 5 over the base 6; the folder's members follow it to 8.
    EXPECT_EQ(test::Ids(page), (std::vector<int32_t>{5, 7, 9, 10, 8, 11}));
    EXPECT_EQ(test::ParentIds(page), (std::vector<int32_t>{-1, -1, 8, 8, -1, -1}));
    EXPECT_EQ(page.ActiveIndex(), 5);
}

TEST_F(WqdOpenTest, FailedAppendLeavesThePageAsItWas) {
    // The fourth layer's id is malformed: three layers are in when the read stops.
    Edit("id=\"2\"", "id=\"two\"");
    CMangaEngine page{nullptr, nullptr};
    test::BuildStack(page, {{Layer32bpp, 5}, {Layer8bpp, 6}}, 64, 64);
    page.SetActive(0);
    CWQDOpenInfo info;
    info.append = true;
    EXPECT_FALSE(Open(page, info));
    EXPECT_EQ(info.error, WQDOpenNumber);
    EXPECT_EQ(test::Ids(page), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(page.ActiveIndex(), 0);
}

} // namespace
} // namespace kiln
