/*
 * Checks how an XML part and a packer part are joined into one file, and the size check that
 * accepts or refuses such a file. Header() builds the expected leading bytes by hand, apart from
 * the code under test. A join that fails must leave the earlier target as it was and add no file.
 */
#include "core/fileio/wqm_file.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Twelve fixed bytes, then both lengths with the low byte first, 20 bytes in all: 70000 is 0x11170
// and gives 70 11 01 00.
std::vector<unsigned char> Header(uint32_t l, uint32_t p) {
    std::vector<unsigned char> h = {'w', 'q', 'd', 'p', 'a', 'c', 'k', 0, 0, 0, 0, 0};
    for (uint32_t v : {l, p})
        for (int i = 0; i < 4; ++i) h.push_back((unsigned char)(v >> (8 * i)));
    return h;
}

TEST(WqmFileTest, JoinPutsTheHeaderBeforeBothPartsByteForByte) {
    test::TempFolder folder;
    const std::vector<unsigned char> xml = {'<', 'a', '/', '>'}, packer(70000, 0x5A);
    test::WriteBytes(folder / "d.wqd", xml);
    test::WriteBytes(folder / "d.wqdbin", packer);
    ASSERT_TRUE(MergeWQMProject(folder / "d.wqd", folder / "d.wqdbin", folder / "d.wqm"));
    std::vector<unsigned char> expected = Header(4, 70000);
    expected.insert(expected.end(), xml.begin(), xml.end());
    expected.insert(expected.end(), packer.begin(), packer.end());
    EXPECT_EQ(test::ReadBytes(folder / "d.wqm"), expected);
    EXPECT_TRUE(IsValidWQMFile(folder / "d.wqm"));
}

TEST(WqmFileTest, PlainCheckComparesTheSizeInSixtyFourBits) {
    test::TempFolder folder;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool valid;
    } cases[] = {
        {"exact", Header(2, 3), false},
        {"lengths wrapping to the size", Header(0xFFFFFFF0u, 0x34), false},
        {"short", {'w', 'q'}, false},
    };
    // 20 header bytes + 2 + 3 = 25.
    cases[0].bytes.resize(25);
    cases[0].valid = true;
    // 20 + 0xFFFFFFF0 + 0x34 is 4294967352, which wraps to 56 in 32 bits. The file is made 56
    // bytes long, so only a wider sum refuses it.
    cases[1].bytes.resize(56);
    for (const Case& c : cases) {
        test::WriteBytes(folder / "f.wqm", c.bytes);
        EXPECT_EQ(IsValidWQMFile(folder / "f.wqm"), c.valid) << c.what;
    }
    std::vector<unsigned char> longer = Header(2, 3);
    longer.resize(26);
    test::WriteBytes(folder / "f.wqm", longer);
    EXPECT_FALSE(IsValidWQMFile(folder / "f.wqm"));
    EXPECT_FALSE(IsValidWQMFile(folder / "missing.wqm"));
}

TEST(WqmFileTest, FailedJoinKeepsTheOldFile) {
    test::TempFolder folder;
    test::WriteBytes(folder / "old.wqm", {1, 2, 3});
    test::WriteBytes(folder / "d.wqd", std::vector<unsigned char>(100, 'x'));
    test::WriteBytes(folder / "d.wqdbin", std::vector<unsigned char>(300000, 'y'));
    {
        // The joined file needs 20 + 100 + 300000 bytes, so it cannot be written whole under this
        // limit.
        test::FileSizeLimit limit(65536);
        EXPECT_FALSE(MergeWQMProject(folder / "d.wqd", folder / "d.wqdbin", folder / "old.wqm"));
    }
    // Parts of 2 GiB (sparse) are refused before anything is written.
    std::filesystem::resize_file(folder / "d.wqdbin", kMaxWQMSize);
    EXPECT_FALSE(MergeWQMProject(folder / "d.wqd", folder / "d.wqdbin", folder / "old.wqm"));
    EXPECT_EQ(test::ReadBytes(folder / "old.wqm"), (std::vector<unsigned char>{1, 2, 3}));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    // The two parts and the old file; a leftover temporary would be a fourth.
    EXPECT_EQ(entries, 3);
}

} // namespace
} // namespace kiln
