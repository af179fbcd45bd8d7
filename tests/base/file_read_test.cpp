/*
 * Checks CFileRead, which holds the contents of a file or memory block, and the small file system
 * helpers that answer with a value instead of throwing. The helper test is one running sequence:
 * later checks rely on files and folders left by earlier ones.
 */
#include "core/base/file_read.h"
#include "core/base/file_system.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kiln {
namespace {

using Bytes = std::vector<unsigned char>;

// Copies the held bytes so that they can be compared as a vector.
Bytes Held(const CFileRead& r) {
    return Bytes(r.data, r.data + r.size);
}

TEST(FileReadTest, ReadsAWholeFileAndRefusesWhatIsNotOne) {
    test::TempFolder dir;
    test::WriteBytes(dir / "a", Bytes{1, 2, 3});
    test::WriteBytes(dir / "empty", Bytes{});
    CFileRead r;
    ASSERT_TRUE(r.Open(dir / "a"));
    EXPECT_EQ(Held(r), (Bytes{1, 2, 3}));
    // Missing, empty and folder paths are refused and keep what was held.
    EXPECT_FALSE(r.Open(dir / "missing"));
    EXPECT_FALSE(r.Open(dir / "empty"));
    EXPECT_FALSE(r.Open(dir.path()));
    EXPECT_EQ(Held(r), (Bytes{1, 2, 3}));
}

TEST(FileReadTest, OpenMemHoldsACopy) {
    unsigned char src[4] = {4, 3, 2, 1};
    CFileRead r;
    ASSERT_TRUE(r.OpenMem(src, 4));
    // Changing the source afterwards shows that the held bytes are separate.
    src[0] = 0;
    EXPECT_EQ(Held(r), (Bytes{4, 3, 2, 1}));
    // Zero bytes is a success that drops the previous contents, unlike opening an empty file,
    // which is refused.
    ASSERT_TRUE(r.OpenMem(src, 0));
    EXPECT_EQ(r.data, nullptr);
    EXPECT_EQ(r.size, 0u);
}

TEST(FileSystemTest, HelpersAnswerWithoutThrowing) {
    test::TempFolder dir;
    const auto file = dir / "f";
    const auto sub = dir / "sub";
    test::WriteBytes(file, Bytes(5, 1));
    EXPECT_EQ(GetFileSize(file), 5u);
    EXPECT_EQ(GetFileSize(dir / "missing"), 0u);
    EXPECT_TRUE(NCreateDir(sub));
    EXPECT_FALSE(NCreateDir(sub));
    EXPECT_TRUE(IsFileExists(sub)); // a folder counts as taken
    EXPECT_TRUE(IsFolderExists(sub));
    EXPECT_FALSE(IsFolderExists(file));
    EXPECT_TRUE(NCopyFile(file, sub / "g"));
    test::WriteBytes(dir / "h", Bytes{9});
    EXPECT_TRUE(NCopyFile(dir / "h", sub / "g")); // overwrites
    EXPECT_EQ(test::ReadBytes(sub / "g"), Bytes{9});
    EXPECT_FALSE(NRemoveDir(sub)); // not empty
    EXPECT_FALSE(NRemoveFile(sub));
    EXPECT_TRUE(NRemoveFile(sub / "g"));
    // Succeeds now because g, the folder's last entry, was removed just before.
    EXPECT_TRUE(NRemoveDir(sub));
    EXPECT_FALSE(IsFileExists(sub));
    const auto temp = NTempPath().native();
    // Must stop the test here, as back() on an empty string is undefined.
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '/');
    FILE* f = NFOpen(file, "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

} // namespace
} // namespace kiln
