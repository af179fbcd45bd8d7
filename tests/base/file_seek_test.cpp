/*
 * Checks CFileSeek, a file stream that tracks its own position and keeps error flags which callers
 * can test once at the end. The first tests cover typed writes, short reads, seeking, appending
 * and block copies. The FileSeekReplaceTest group covers OpenWriteReplace, where the old file
 * stays in place until a successful Close. Writes may be buffered, so write results are judged
 * after Close.
 */
#include "core/base/file_seek.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace kiln {
namespace {

using Bytes = std::vector<unsigned char>;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Runs write on a new file and answers its bytes.
template <class F> Bytes Written(F write) {
    TempFolder dir;
    {
        // The inner scope ends the stream before the file is read back, and Close comes before
        // WriteError so that a failing flush is noticed too.
        CFileSeek f;
        EXPECT_TRUE(f.OpenWrite(dir / "out.bin"));
        write(f);
        f.Close();
        EXPECT_FALSE(f.WriteError());
    }
    return ReadBytes(dir / "out.bin");
}

// WriteNum writes the low bytes first and accepts counts from 1 to 4: three bytes of 0x11223344
// are 44 33 22.
TEST(FileSeekTest, TypedWritesAreLittleEndianAndPadded) {
    EXPECT_EQ(Written([](CFileSeek& f) { EXPECT_TRUE(f.WriteNum(0x11223344, 3)); }),
              (Bytes{0x44, 0x33, 0x22}));
    EXPECT_EQ(Written([](CFileSeek& f) { EXPECT_TRUE(f.WriteDWORD(0x11223344)); }),
              (Bytes{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(Written([](CFileSeek& f) {
                  EXPECT_FALSE(f.WriteNum(1, 0));
                  EXPECT_FALSE(f.WriteNum(1, 5));
              }),
              Bytes{});
    EXPECT_EQ(Written([](CFileSeek& f) {
                  // Pads a block of the given size up to a multiple of 4: size 6 needs two bytes,
                  // 8 none and 7 one. The flag selects 0xFF or zero as filler.
                  EXPECT_TRUE(f.WriteAlignDWORD(6, true));
                  EXPECT_TRUE(f.WriteAlignDWORD(8, true));
                  EXPECT_TRUE(f.WriteAlignDWORD(7, false));
              }),
              (Bytes{0xFF, 0xFF, 0x00}));
    EXPECT_EQ(Written([](CFileSeek& f) {
                  f.WriteNum(9, 1);
                  // Unlike WriteAlignDWORD, this pads from the stream's own position, here 1.
                  EXPECT_TRUE(f.AlignWrite(2)); // odd position: one zero
                  EXPECT_TRUE(f.AlignWrite(2)); // even: nothing
                  EXPECT_EQ(f.Position(), 2u);
              }),
              (Bytes{9, 0}));
}

TEST(FileSeekTest, ShortReadSetsTheFlagAndStillAdvances) {
    TempFolder dir;
    WriteBytes(dir / "ten", Bytes(10, 7));
    CFileSeek f;
    ASSERT_TRUE(f.OpenRead(dir / "ten"));
    EXPECT_FALSE(f.ReadError());
    unsigned char buf[16];
    EXPECT_FALSE(f.Read(buf, 16));
    EXPECT_TRUE(f.ReadError());
    // The position moves by the 16 bytes asked for, not the 10 that were there.
    EXPECT_EQ(f.Position(), 16u);
    EXPECT_FALSE(f.Read(buf, -1));
    // Rewinding does not clear the sticky flag; only a new OpenRead does.
    EXPECT_TRUE(f.SeekSet());
    EXPECT_TRUE(f.Read(buf, 10));
    EXPECT_TRUE(f.ReadError());
    ASSERT_TRUE(f.OpenRead(dir / "ten"));
    EXPECT_FALSE(f.ReadError());
}

// A read of zero bytes touches no buffer, so even a null pointer is accepted, but the stream must
// be open.
TEST(FileSeekTest, ReadingNothingSucceedsOnAnOpenStreamOnly) {
    TempFolder dir;
    WriteBytes(dir / "empty", Bytes{});
    CFileSeek f;
    unsigned char buf[1];
    EXPECT_FALSE(f.Read(buf, 0)); // never opened
    ASSERT_TRUE(f.OpenRead(dir / "empty"));
    EXPECT_TRUE(f.Read(buf, 0));
    EXPECT_TRUE(f.Read(nullptr, 0));
    EXPECT_FALSE(f.ReadError());
    EXPECT_EQ(f.Position(), 0u);
    EXPECT_FALSE(f.Read(buf, 1)); // past the end
    EXPECT_TRUE(f.Read(buf, 0));  // still nothing to fail, the flag stays
    EXPECT_TRUE(f.ReadError());
}

TEST(FileSeekTest, SeeksMoveThePositionBothWays) {
    TempFolder dir;
    WriteBytes(dir / "f", Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    CFileSeek f;
    ASSERT_TRUE(f.OpenRead(dir / "f"));
    unsigned char b = 0;
    EXPECT_TRUE(f.Seek(5));
    // Seek is relative: 5 - 2 lands on byte 3, and reading it leaves the position at 4.
    EXPECT_TRUE(f.Seek(-2));
    EXPECT_TRUE(f.Read(&b, 1));
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(f.AlignSeek(8)); // 4 -> 8
    EXPECT_EQ(f.Position(), 8u);
    EXPECT_TRUE(f.Read(&b, 1));
    EXPECT_EQ(b, 8);
    EXPECT_FALSE(f.Seek(-100)); // before the start: refused, position kept
    EXPECT_EQ(f.Position(), 9u);
}

TEST(FileSeekTest, NeverOpenedStreamReportsFailure) {
    // Both flags start out set, so a caller that skips the result of opening still sees the
    // failure.
    CFileSeek f;
    EXPECT_TRUE(f.ReadError());
    EXPECT_TRUE(f.WriteError());
    TempFolder dir;
    EXPECT_FALSE(f.OpenRead(dir / "missing"));
    EXPECT_FALSE(f.OpenWrite(dir / "no/such/folder/x"));
    EXPECT_TRUE(f.WriteError());
}

TEST(FileSeekTest, AppendGoesAfterTheLastByteWithPositionFromZero) {
    TempFolder dir;
    CFileSeek f;
    ASSERT_TRUE(f.OpenWriteAdd(dir / "log")); // missing: created
    f.WriteNum(1, 1);
    f.Close();
    ASSERT_TRUE(f.OpenWriteAdd(dir / "log"));
    // The position counts from where this opening began, not from the file's start, although one
    // byte is already there.
    EXPECT_EQ(f.Position(), 0u);
    f.WriteNum(2, 1);
    f.Close();
    EXPECT_FALSE(f.WriteError());
    EXPECT_EQ(ReadBytes(dir / "log"), (Bytes{1, 2}));
}

TEST(FileSeekTest, WritesThatFailOnlyAtCloseAreCounted) {
    // /dev/full accepts buffered writes; the flush at close fails.
    CFileSeek f;
    ASSERT_TRUE(f.OpenWrite("/dev/full"));
    EXPECT_TRUE(f.WriteDWORD(1));
    // The four bytes are still in the buffer, so the error cannot be known yet.
    EXPECT_FALSE(f.WriteError());
    f.Close();
    EXPECT_TRUE(f.WriteError());
}

TEST(FileSeekTest, ReadAndWriteCopiesInBlocks) {
    TempFolder dir;
    Bytes data(1000);
    // Neighbouring 64-byte blocks differ under this pattern, so a block repeated in place of the
    // next would show.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
    WriteBytes(dir / "src", data);
    CFileSeek src, dst;
    ASSERT_TRUE(src.OpenRead(dir / "src"));
    ASSERT_TRUE(dst.OpenWrite(dir / "dst"));
    unsigned char buf[64];
    // 1000 bytes through a 64-byte buffer means 15 full blocks and a last one of 40.
    EXPECT_TRUE(CFileSeek::ReadAndWrite(&dst, &src, buf, sizeof buf, 1000));
    EXPECT_FALSE(CFileSeek::ReadAndWrite(&dst, &src, buf, sizeof buf, 1)); // source exhausted
    dst.Close();
    // The copy goes on after a failed read, writing what the buffer held.
    const Bytes out = ReadBytes(dir / "dst");
    // 1000 good bytes plus the one written after the failed read. The size is asserted first
    // because the comparison below walks 1000 bytes of out.
    ASSERT_EQ(out.size(), 1001u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
}

// Starts each test with a three-byte target of mode 0640, which differs from the 0644 a new file
// gets under the common umask 022, so kept permissions can be told from default ones.
class FileSeekReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(target, Bytes{1, 2, 3});
        ::chmod(target.c_str(), 0640);
    }
    // Nothing but the target may be left in the folder.
    void ExpectOnlyTarget() {
        int n = 0;
        // Counts every direct entry, so a leftover temporary file would raise the count above 1.
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
        EXPECT_EQ(n, 1);
    }
    // Must be declared before target, whose initialiser uses it; members are initialised in
    // declaration order.
    TempFolder dir;
    std::filesystem::path target = dir / "doc.bin";
};

TEST_F(FileSeekReplaceTest, SuccessfulCloseReplacesTheFileKeepingItsPermissions) {
    CFileSeek f;
    ASSERT_TRUE(f.OpenWriteReplace(target));
    f.WriteNum(9, 1);
    EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3})); // untouched until Close
    f.Close();
    EXPECT_FALSE(f.WriteError());
    EXPECT_EQ(ReadBytes(target), Bytes{9});
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ExpectOnlyTarget();
}

TEST_F(FileSeekReplaceTest, FailedWriteKeepsTheOldFile) {
    CFileSeek f;
    ASSERT_TRUE(f.OpenWriteReplace(target));
    {
        // Close runs while the limit still holds, so bytes flushed late are limited as well. The
        // result of Write is not checked, since the failure may surface there or at Close.
        test::FileSizeLimit limit(100);
        const Bytes big(100000, 5);
        f.Write(big.data(), static_cast<int64_t>(big.size()));
        f.Close();
    }
    EXPECT_TRUE(f.WriteError());
    EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
    ExpectOnlyTarget();
}

// Destroying the stream without Close discards the new content and leaves no extra file behind.
TEST_F(FileSeekReplaceTest, AbandonedStreamKeepsTheOldFile) {
    {
        CFileSeek f;
        ASSERT_TRUE(f.OpenWriteReplace(target));
        f.WriteNum(9, 1);
    }
    EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
    ExpectOnlyTarget();
}

TEST_F(FileSeekReplaceTest, ThroughALinkTheLinkedFileIsReplaced) {
    const auto link = dir / "link.bin";
    std::filesystem::create_symlink(target, link);
    CFileSeek f;
    ASSERT_TRUE(f.OpenWriteReplace(link));
    f.WriteNum(9, 1);
    f.Close();
    EXPECT_FALSE(f.WriteError());
    // The link must still be a link: the replacement goes to the file it points to, not over the
    // link itself.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), Bytes{9});
}

} // namespace
} // namespace kiln
