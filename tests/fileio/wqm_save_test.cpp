#include "core/fileio/wqm_save.h"

#include "base/test_files.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace kiln {
namespace {

class WqmSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(page, {{Layer32bpp, 1, -1, L"ink"}, {Layer8bpp, 2}}, 300, 200);
        page.LayerAt(0)->img32.Fill(Bpp32(0xFF204060));
    }
    int Entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++n;
        return n;
    }
    CMangaEngine page{nullptr, nullptr};
    test::TempFolder folder;
    std::filesystem::path target = folder / "page.wqm";
    CWQDSaveInfo info;
};

TEST_F(WqmSaveTest, SavesAStrictlyValidFileThatOpensAsSaved) {
    ASSERT_TRUE(SaveWQMProject(&page, target, &info));
    EXPECT_TRUE(IsValidWQMFileStrict(target));
    EXPECT_EQ(Entries(), 1);
    const auto bytes = test::ReadBytes(target);
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("wqdpack\0", 8));
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo open;
    ASSERT_TRUE(OpenWQMProject(&opened, target, nullptr, &open, nullptr));
    EXPECT_EQ(test::Ids(opened), test::Ids(page));
    EXPECT_EQ(opened.LayerAt(0)->img32.PixelGet(10, 10).Word(), 0xFF204060u);
}

TEST_F(WqmSaveTest, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    ASSERT_TRUE(SaveWQMProject(&page, target, &info));
    const auto old = test::ReadBytes(target);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            page.LayerAt(0)->img32.PixelSet(x, y, Bpp32(0xFF000000u | uint32_t(x * 7919 + y * 104729)));
    {
        test::FileSizeLimit limit(8192);
        EXPECT_FALSE(SaveWQMProject(&page, target, &info));
    }
    EXPECT_EQ(test::ReadBytes(target), old);
    EXPECT_EQ(Entries(), 1);

    CMangaEngine vector{nullptr, nullptr};
    test::BuildStack(vector, {{LayerVector, 1}});
    EXPECT_FALSE(SaveWQMProject(&vector, target, &info));
    EXPECT_EQ(info.error, WQDSaveVectorLayer);
    EXPECT_EQ(test::ReadBytes(target), old);
    EXPECT_EQ(Entries(), 1);
}

} // namespace
} // namespace kiln
