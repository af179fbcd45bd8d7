/*
 * Checks the plain save of a ".wqm" and holds the fast save to the same rules for failures and
 * targets. The fixture provides a two-layer page and an empty folder, and each test saves into it,
 * then reopens the file or compares its bytes. Failures are provoked by a file size limit, by a
 * layer that cannot be written and by targets that must be refused. After them the old file, the
 * folder's entries and the page's own counters have to be as they were.
 */
#include "core/engine/manga_layer.h"
#include "core/fileio/wqm_save.h"

#include "base/test_files.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save_fast.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kiln {
namespace {

// SetUp writes no file, so the number of entries in the folder is exactly what the saves and the
// test itself have put there.
class WqmSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(page, {{Layer32bpp, 1, -1, L"ink"}, {Layer8bpp, 2}}, 300, 200);
        page.LayerAt(0)->img32.Fill(Bpp32(0xFF204060));
    }
    // Counts the top level alone: a subfolder is one entry whatever it holds, and a symbolic link
    // is one as well.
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
    // The length is given because the eighth byte is a null, at which a string built from the bare
    // literal would end.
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
    // Varied pixels keep the file from packing down below the limit as a flat fill could. The sum
    // peaks at 299 * 7919 + 199 * 104729 = 23208852, slightly over 24 bits, but the carry falls
    // into the alpha byte, which is 0xFF already.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            page.LayerAt(0)->img32.PixelSet(x, y, Bpp32(0xFF000000u | uint32_t(x * 7919 + y * 104729)));
    {
        test::FileSizeLimit limit(8192);
        EXPECT_FALSE(SaveWQMProject(&page, target, &info));
    }
    EXPECT_EQ(test::ReadBytes(target), old);
    EXPECT_EQ(Entries(), 1);

    // The second failure comes from the page's content and not from the disk. It aims at the same
    // target, so the refusal must spare the old file too.
    CMangaEngine vector{nullptr, nullptr};
    test::BuildStack(vector, {{LayerVector, 1}});
    vector.AddVector(vector.LayerAt(0), -1)->Set3D(L"scene"); // no scene writer without the 3D library
    EXPECT_FALSE(SaveWQMProject(&vector, target, &info));
    EXPECT_EQ(info.error, WQDSaveVectorLayer);
    EXPECT_EQ(test::ReadBytes(target), old);
    EXPECT_EQ(Entries(), 1);
}

// A 64-bit layer is stored at 8 bits a channel, as the PSD writer stores it, by the plain save
// and by a fast save that finds it unedited.
TEST_F(WqmSaveTest, ASixtyFourBitLayerIsStoredAsItsEightBitColours) {
    // AddLayer64 reports the new layer's place here, and the check after reopening finds the layer
    // by it.
    int index = 0;
    CMangaLayer* deep = page.AddLayer64(&index, false, false);
    ASSERT_NE(deep, nullptr);
    deep->prop.name = L"deep";
    deep->img64.PixelSet(7, 5, TBpp64{0x1234, 0x5678, 0x9ABC, 0xFFFF});
    // The low bytes are dropped, not rounded: 0x00FF becomes 0x00 and 0x0100 becomes 0x01. The
    // first channel lands in the lowest byte of the word and the fourth in the highest, giving
    // 0x80FF0100.
    deep->img64.PixelSet(250, 150, TBpp64{0x00FF, 0x0100, 0xFF00, 0x8080});
    // An ASSERT in here leaves just the lambda, so a failure on the first file does not keep the
    // second from being checked.
    const auto expectStored = [&](const std::filesystem::path& path) {
        CMangaEngine opened{nullptr, nullptr};
        CWQDOpenInfo open;
        ASSERT_TRUE(OpenWQMProject(&opened, path, nullptr, &open, nullptr));
        EXPECT_TRUE(open.missingLayers.empty());
        ASSERT_EQ(opened.LayerCount(), 3);
        const CMangaLayer& read = *opened.LayerAt(index);
        EXPECT_EQ(read.type, Layer32bpp);
        EXPECT_EQ(read.prop.name, L"deep");
        EXPECT_EQ(read.img32.PixelGet(7, 5).Word(), 0xFF9A5612u) << "the top byte of each channel";
        EXPECT_EQ(read.img32.PixelGet(250, 150).Word(), 0x80FF0100u);
        EXPECT_EQ(read.img32.PixelGet(0, 0).Word(), 0u);
    };
    ASSERT_TRUE(SaveWQMProject(&page, target, &info));
    expectStored(target);
    // With no flag set, the fast save gets a 64-bit layer in the page whose block in the file it
    // reads is 32-bit.
    for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->SetEdited(false);
    CWQDSaveFastInfo fast;
    ASSERT_TRUE(SaveWQMProjectFast(&page, &fast, target, folder / "fast.wqm"));
    expectStored(folder / "fast.wqm");
}

// Only a save that succeeds moves the page's revision and creation time: here the pair is
// written whole and the joined file does not fit.
TEST_F(WqmSaveTest, AFailedJoinLeavesTheRevisionAndTheCreationTime) {
    const auto previous = folder / "previous.wqm";
    ASSERT_TRUE(SaveWQMProject(&page, previous, &info));
    TWQDPack pack;
    ASSERT_TRUE(ReadWQDPack(previous, &pack));
    // Either part fits under the limit but the joined file does not: parts of 3000 and 5000 bytes
    // give a limit of 5064, while the whole needs over 8000. The extra 64 leave room for small
    // differences from the previous file, and the next line confirms the premise.
    const uint64_t limit = std::max(pack.xmlLength, pack.packerLength) + 64;
    ASSERT_LT(limit, uint64_t(kWQDPackSize) + pack.xmlLength + pack.packerLength);
    const int64_t revision = page.revision;
    // Zero makes a time set by a failed save visible.
    page.createTime = 0;
    {
        test::FileSizeLimit sized(limit);
        EXPECT_FALSE(SaveWQMProject(&page, target, &info));
        CWQDSaveFastInfo fast;
        EXPECT_FALSE(SaveWQMProjectFast(&page, &fast, previous, target));
    }
    EXPECT_EQ(page.revision, revision);
    EXPECT_EQ(page.createTime, 0);
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_TRUE(SaveWQMProject(&page, target, &info));
    // Exactly one more: the two failed saves before it have not counted.
    EXPECT_EQ(page.revision, revision + 1);
    EXPECT_NE(page.createTime, 0);
}

// The plain save and the fast save take their targets by the same rules as every other writer.
TEST_F(WqmSaveTest, BothSavesRefuseReadOnlyAndDeviceTargetsKeepModesAndSaveThroughLinks) {
    const auto previous = folder / "previous.wqm";
    ASSERT_TRUE(SaveWQMProject(&page, previous, &info));
    // Repainted after the previous file was written, so a fast save that copied the old block
    // would open with the old colour and fail opensPainted.
    page.LayerAt(0)->img32.Fill(Bpp32(0xFF0000FF));
    const auto save = [&](bool fast, const std::filesystem::path& to) {
        page.LayerAt(0)->SetEdited(true); // painted since the previous file, for every save
        if (!fast) return SaveWQMProject(&page, to, &info);
        CWQDSaveFastInfo fastInfo;
        return SaveWQMProjectFast(&page, &fastInfo, previous, to);
    };
    const auto opensPainted = [](const std::filesystem::path& path) {
        CMangaEngine opened{nullptr, nullptr};
        CWQDOpenInfo open;
        return OpenWQMProject(&opened, path, nullptr, &open, nullptr) &&
               opened.LayerAt(0)->img32.PixelGet(0, 0).Word() == 0xFF0000FFu;
    };
    std::filesystem::create_directory(folder / "docs");
    std::filesystem::create_symlink("/dev/null", folder / "null.wqm");
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast" : "plain");
        const auto readOnly = folder / "docs" / "read_only.wqm";
        test::WriteText(readOnly, "kept");
        // Replacing a file by a rename needs write permission on the folder, not on the file, so
        // the refusal has to come from looking at the target itself.
        ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
        EXPECT_FALSE(save(fast, readOnly));
        EXPECT_EQ(test::ReadText(readOnly), "kept");

        const auto secret = folder / "docs" / "secret.wqm";
        test::WriteText(secret, "old");
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        ASSERT_TRUE(save(fast, secret));
        struct stat st {};
        ASSERT_EQ(::stat(secret.c_str(), &st), 0);
        // A newly created file would get the default mode; 0600 must be carried over from the one
        // it replaces.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_TRUE(opensPainted(secret));

        const auto link = folder / "link.wqm";
        // Clears the link of the first round; when there is none, remove does nothing.
        std::filesystem::remove(link);
        // The link's target is relative and so resolves from the link's own folder, not from the
        // working directory.
        std::filesystem::create_symlink("docs/secret.wqm", link);
        // The old text goes back in, so that opening the file afterwards proves that the save went
        // through the link.
        test::WriteText(secret, "old");
        ASSERT_TRUE(save(fast, link));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_TRUE(opensPainted(secret));

        // Bytes written to the null device are lost although the write succeeds, so a save there
        // must report failure, both directly and through a link. Neither the device nor the link
        // may be replaced by a file.
        EXPECT_FALSE(save(fast, "/dev/null"));
        EXPECT_FALSE(save(fast, folder / "null.wqm"));
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "null.wqm"));
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
        ::chmod(readOnly.c_str(), 0600);
        // Removed so that the next round can create it afresh and the docs folder holds nothing
        // but the secret file.
        std::filesystem::remove(readOnly);
        EXPECT_EQ(Entries(), 4) << "previous, docs, null and the link, no temporaries";
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder / "docs"))
            EXPECT_EQ(e.path().filename(), "secret.wqm");
    }
}

} // namespace
} // namespace kiln
