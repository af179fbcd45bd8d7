/*
 * Saves small pages through SaveWQDProject into a temporary folder and reads the XML file and its
 * packer back. The fixture builds a five-layer page under a fixed clock, and its info carries the
 * error of the last save to the test. Failures are forced by a file size limit, a read-only folder
 * or an object without a writer, and then the folder is checked for old bytes and stray files.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_save.h"

#include "base/test_files.h"
#include "core/fileio/document_layer_tree.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace kiln {
namespace {

int64_t FixedClock() {
    return 1700000000;
}

class WqdSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock belongs to no object here and outlives the fixture, so TearDown has to take it
        // out again, or later tests in the process would still save with this time.
        SetWQDSaveClock(&FixedClock);
        // An entry gives type, id, parent id and name, so the 8-bit and 1-bit layers lie in folder
        // 2. The first name puts non-ASCII text into the XML that xmllint reads.
        test::BuildStack(page,
                         {{Layer32bpp, 1, -1, L"線画 é"},
                          {LayerFolder, 2},
                          {Layer8bpp, 3, 2},
                          {Layer1bpp, 4, 2},
                          {LayerText, 5}},
                         300, 200);
        page.LayerAt(0)->img32.Fill(Bpp32(0xFF336699));
        page.LayerAt(0)->OnUpdate();
    }
    void TearDown() override { SetWQDSaveClock(nullptr); }

    std::vector<std::string> Lines(const std::filesystem::path& p) {
        std::vector<std::string> lines;
        std::istringstream in(test::ReadText(p));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    CMangaEngine page{nullptr, nullptr};
    test::TempFolder folder;
    CWQDSaveInfo info;
};

TEST_F(WqdSaveTest, TwoSavesDifferOnlyInTheRevisionAndXmllintAccepts) {
    ASSERT_TRUE(SaveWQDProject(&page, folder / "a.wqd", &info));
    ASSERT_TRUE(SaveWQDProject(&page, folder / "b.wqd", &info));
    EXPECT_TRUE(std::filesystem::exists(folder / "a.wqdbin"));
    // The result is 0 only if xmllint runs and finds the XML well formed, so the tool has to be
    // installed where this test runs.
    EXPECT_EQ(std::system(("xmllint --noout '" + (folder / "a.wqd").string() + "'").c_str()), 0);

    const std::vector<std::string> a = Lines(folder / "a.wqd"), b = Lines(folder / "b.wqd");
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++differing;
        EXPECT_NE(a[i].find("<UpdateTime"), std::string::npos) << a[i];
        EXPECT_NE(a[i].find("rev=\"1\""), std::string::npos) << a[i];
        EXPECT_NE(b[i].find("rev=\"2\""), std::string::npos) << b[i];
    }
    EXPECT_EQ(differing, 1);

    // Every layer's element names its block, and every raster and text layer has one.
    CPackerDecode packer;
    ASSERT_TRUE(packer.Open(folder / "b.wqdbin"));
    TPackerHeader h;
    // These are positions in the stack, not ids: position 1 is the folder, which has no pixels and
    // so no block.
    for (int i : {0, 2, 3, 4}) EXPECT_TRUE(packer.GetHeader(LayerBlockName(i), &h)) << i;
    EXPECT_FALSE(packer.GetHeader(LayerBlockName(1), &h));
}

TEST_F(WqdSaveTest, ThumbnailRecordFitsTheLongerSideInto256) {
    // The longer side becomes 256 and the other keeps the ratio: 3000 * 256 / 4000 = 192. For
    // 32760 x 1 the short side would round down to 0 and is held at 1.
    struct Case {
        int w, h, tw, th;
    } cases[] = {{4000, 3000, 256, 192}, {32760, 1, 256, 1}};
    for (const Case& c : cases) {
        CMangaEngine large{nullptr, nullptr};
        large.Initialize(c.w, c.h);
        ASSERT_TRUE(SaveWQDProject(&large, folder / "t.wqd", &info));
        CPackerDecode packer;
        ASSERT_TRUE(packer.Open(folder / "t.wqdbin"));
        TPackerHeader h;
        ASSERT_TRUE(packer.GetHeader("thumb", &h));
        EXPECT_EQ(h.uncompressedSize, c.tw * c.th * 4) << c.w;
        const std::string xml = test::ReadText(folder / "t.wqd");
        EXPECT_NE(xml.find("<Thumb width=\"" + std::to_string(c.tw) + "\" height=\"" + std::to_string(c.th)),
                  std::string::npos);
    }
}

TEST_F(WqdSaveTest, AVectorLayerThatCannotBeWrittenWholeWritesNothing) {
    // Without the 3D library a 3D object's scene has no writer.
    test::BuildStack(page, {{Layer32bpp, 1}, {LayerVector, 2}});
    page.AddVector(page.LayerAt(1), -1)->Set3D(L"scene");
    EXPECT_FALSE(SaveWQDProject(&page, folder / "v.wqd", &info));
    EXPECT_EQ(info.error, WQDSaveVectorLayer);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(WqdSaveTest, FailedWriteKeepsTheOldPairAndLeavesNoTemporary) {
    ASSERT_TRUE(SaveWQDProject(&page, folder / "p.wqd", &info));
    const auto oldXml = test::ReadBytes(folder / "p.wqd"), oldBin = test::ReadBytes(folder / "p.wqdbin");
    // Neighbouring pixels differ, which leaves little to compress, so the record outgrows the
    // limit below. The sum reaches 23208852, past 24 bits, but the alpha byte is already all ones
    // and stays 0xFF.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            page.LayerAt(0)->img32.PixelSet(x, y, Bpp32(0xFF000000u | uint32_t(x * 7919 + y * 104729)));
    page.LayerAt(0)->OnUpdate();
    {
        test::FileSizeLimit limit(4096);
        EXPECT_FALSE(SaveWQDProject(&page, folder / "p.wqd", &info));
    }
    EXPECT_NE(info.error, WQDSaveOk);
    EXPECT_EQ(test::ReadBytes(folder / "p.wqd"), oldXml);
    EXPECT_EQ(test::ReadBytes(folder / "p.wqdbin"), oldBin);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 2);
}

// The pair is one save: both files reach the disk before either takes its old one's place. Here
// the XML, smaller than a stream buffer, fails only when it is flushed, after the packer was
// written whole: the old pair stays whole.
TEST_F(WqdSaveTest, AnXmlFileFailingAtItsFlushKeepsTheOldPacker) {
    CMangaEngine small{nullptr, nullptr};
    test::BuildStack(small, {{Layer1bpp, 1, -1, std::wstring(1500, L'x')}}, 8, 8);
    ASSERT_TRUE(SaveWQDProject(&small, folder / "s.wqd", &info));
    const auto oldXml = test::ReadBytes(folder / "s.wqd"), oldBin = test::ReadBytes(folder / "s.wqdbin");
    // The long layer name makes the XML over 400 bytes larger than the packer, so a limit of the
    // packer's size plus 200 lets the packer through and stops the XML.
    ASSERT_GT(oldXml.size(), oldBin.size() + 400);
    ASSERT_LT(oldXml.size(), 4096u);
    // One changed pixel gives the new packer other bytes, so a replaced packer would show in the
    // comparison with oldBin.
    small.LayerAt(0)->img1.PixelSet(3, 3, Bpp1(1));
    {
        test::FileSizeLimit limit(oldBin.size() + 200);
        EXPECT_FALSE(SaveWQDProject(&small, folder / "s.wqd", &info));
    }
    EXPECT_EQ(info.error, WQDSaveWrite);
    EXPECT_EQ(test::ReadBytes(folder / "s.wqd"), oldXml);
    EXPECT_EQ(test::ReadBytes(folder / "s.wqdbin"), oldBin);
}

TEST_F(WqdSaveTest, ReadOnlyFolderFailsCleanly) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // EXPECT, not ASSERT, lets the test go on to give the folder its permissions back even if a
    // check fails.
    EXPECT_FALSE(SaveWQDProject(&page, folder / "r.wqd", &info));
    EXPECT_NE(info.error, WQDSaveOk);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(WqdSaveTest, OutsidePackerTakesEveryRecordAndNoPackerFileIsMade) {
    CPackerEncode outside;
    ASSERT_TRUE(outside.Open(folder / "outside.bin"));
    info.packer = &outside;
    ASSERT_TRUE(SaveWQDProject(&page, folder / "o.wqd", &info));
    // With an outside packer the caller opens it, keeps it alive during the save and writes it out
    // with Save() before it can be read.
    ASSERT_TRUE(outside.Save());
    EXPECT_FALSE(std::filesystem::exists(folder / "o.wqdbin"));
    CPackerDecode packer;
    ASSERT_TRUE(packer.Open(folder / "outside.bin"));
    TPackerHeader h;
    EXPECT_TRUE(packer.GetHeader("thumb", &h));
    EXPECT_TRUE(packer.GetHeader(LayerBlockName(0), &h));
}

} // namespace
} // namespace kiln
