#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_open.h"

#include "base/test_files.h"
#include "core/fileio/document_page_tree.h"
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
    SetUp();
    {
        // Layers past the summed area a page may hold are passed over and listed missing: tile
        // tables alone of many huge layers would take gigabytes.
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        info.maxLayerArea = 3 * 300 * 200;
        ASSERT_TRUE(Open(page, info));
        EXPECT_EQ(page.LayerCount(), 4);
        EXPECT_EQ(info.missingLayers, std::vector<std::wstring>{L"words"});
    }
}

// The saved XML with its layer elements replaced by count copies of element (its "%" becomes
// the copy's index).
std::string WithLayers(const std::string& xml, int count, const std::string& element) {
    const size_t open = xml.find('>', xml.find("<Layers")) + 1, close = xml.find("</Layers>");
    std::string layers;
    for (int i = 0; i < count; ++i) {
        std::string e = element;
        e.replace(e.find('%'), 1, std::to_string(i));
        layers += e;
    }
    return xml.substr(0, open) + layers + xml.substr(close);
}

// What a document lists costs what its bytes can pay for: more layer elements than a page holds
// are refused before they are parsed, layers past a full page are not made, and layers whose
// block is missing get no pass over their empty tiles.
TEST_F(WqdOpenTest, LayersPastWhatAPageHoldsAreNeverBuilt) {
    const std::string original = test::ReadText(xml);
    const std::string tiny = "<Layer id=\"%\" parentId=\"-1\" width=\"1\" height=\"1\" type=\"32bpp\" />";
    test::WriteText(xml, WithLayers(original, CMangaEngine::kMaxLayers + 1, tiny));
    {
        CMangaEngine page{nullptr, nullptr};
        page.Initialize(16, 8);
        CWQDOpenInfo info;
        EXPECT_FALSE(Open(page, info));
        EXPECT_EQ(info.error, WQDOpenXml);
        EXPECT_EQ(page.width, 16);
        tinyxml2::XMLDocument document;
        EXPECT_FALSE(ParseDocumentXml(test::ReadText(xml), document));
    }
    test::WriteText(xml, WithLayers(original, CMangaEngine::kMaxLayers, tiny));
    {
        CMangaEngine page{nullptr, nullptr};
        CWQDOpenInfo info;
        ASSERT_TRUE(Open(page, info)) << "a full page opens";
        EXPECT_EQ(page.LayerCount(), CMangaEngine::kMaxLayers);
    }

    // Imported into a page with room for two more, three of the five are listed, not made.
    test::WriteText(xml, original);
    CMangaEngine full{nullptr, nullptr};
    full.Initialize(300, 200);
    for (int i = 0; i < CMangaEngine::kMaxLayers - 2; ++i) {
        int index = 0;
        ASSERT_NE(full.AddLayerFolder(&index, false), nullptr);
    }
    CWQDOpenInfo append;
    append.append = true;
    ASSERT_TRUE(Open(full, append));
    EXPECT_EQ(full.LayerCount(), CMangaEngine::kMaxLayers);
    EXPECT_EQ(append.missingLayers, (std::vector<std::wstring>{L"bits", L"folder", L"words"}));

    // Sixty-four layers of 32000 x 32000 without their blocks: all listed, all empty.
    const std::string huge = "<Layer id=\"%\" parentId=\"-1\" width=\"32000\" height=\"32000\" binType=\"2\" "
                             "bin=\"none\" name=\"h\" type=\"32bpp\" />";
    test::WriteText(xml, WithLayers(original, 64, huge));
    CMangaEngine page{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(Open(page, info));
    EXPECT_EQ(page.LayerCount(), 64);
    EXPECT_EQ(info.missingLayers.size(), 64u);
    EXPECT_TRUE(page.LayerAt(63)->img32.AllocatedRect().IsNull());
}

// What full lists pass over opens without it and is counted, so the artist can be told.
TEST_F(WqdOpenTest, FullListsCountWhatTheyPassOver) {
    std::string frames;
    for (int i = 0; i < CMangaLayerOverlay::kMaxMaterials + 3; ++i)
        frames += "<Material type=\"frameRect\" x0=\"1\" y0=\"1\" x1=\"9\" y1=\"9\" />";
    std::string snaps = "<Snaps>";
    for (int i = 0; i < kMaxReadSnaps + 2; ++i) snaps += "<Snap name=\"s" + std::to_string(i) + "\" />";
    const std::string layer =
        "<Layer id=\"%\" parentId=\"-1\" width=\"300\" height=\"200\" type=\"32bpp\">" + frames + "</Layer>";
    test::WriteText(xml, WithLayers(test::ReadText(xml), 1, layer));
    Edit("<Snaps\\s*/>", snaps + "</Snaps>");

    CMangaEngine page{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(Open(page, info));
    ASSERT_EQ(page.LayerCount(), 1);
    EXPECT_EQ(page.LayerAt(0)->materials.materials.count(), CMangaLayerOverlay::kMaxMaterials);
    EXPECT_EQ(info.leftOut.materials, 3);
    EXPECT_EQ(page.snaps.size(), size_t(kMaxReadSnaps));
    EXPECT_EQ(info.leftOut.snaps, 2);
    EXPECT_EQ(info.leftOut.vectorObjects, 0);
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
