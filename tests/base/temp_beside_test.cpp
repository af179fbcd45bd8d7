#include "core/base/temp_beside.h"

#include "core/base/file_replace.h"
#include "core/base/file_seek.h"
#include "core/base/packer.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

using test::ReadBytes;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// Every test runs with unnamed temporaries (what this machine's file system offers) and with
// named ones (what the others get).
class TempBesideTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { NAllowUnnamedTemporaries(GetParam()); }
    void TearDown() override { NAllowUnnamedTemporaries(true); }
    TempFolder dir;
};

INSTANTIATE_TEST_SUITE_P(Temporaries, TempBesideTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(TempBesideTest, AReadOnlyFileIsLeftAsWritingItInPlaceWould) {
    const auto path = dir / "config.xml";
    WriteText(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(ReplaceFileContents(path, "new")); // it was renamed over the file
    CFileSeek stream;
    EXPECT_FALSE(stream.OpenWriteReplace(path));
    EXPECT_EQ(ReadText(path), "old");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"config.xml"});
}

TEST_P(TempBesideTest, AFileNameOfTheFullNameLimitSaves) {
    std::string name;
    for (int i = 0; i < 85; ++i) name += "\xE3\x81\x82"; // 85 x U+3042: 255 bytes of UTF-8
    const auto path = dir / name;
    ASSERT_TRUE(ReplaceFileContents(path, "first"));  // a new file
    ASSERT_TRUE(ReplaceFileContents(path, "second")); // over the old one
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{name});
}

// A child process that starts a save (start answers whether it did) and waits, holding what
// the save made.
class PendingSave {
public:
    explicit PendingSave(const std::filesystem::path& path)
        : PendingSave([&path] {
              auto* stream = new CFileSeek; // left to the child's end
              return stream->OpenWriteReplace(path) && stream->WriteDWORD(1);
          }) {}
    explicit PendingSave(const std::function<bool()>& start) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            const bool opened = start();
            std::fflush(nullptr);
            char c = opened ? 'y' : 'n';
            if (::write(ready[1], &c, 1) != 1 || ::read(release[0], &c, 1) < 0) _exit(1);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char c = 0;
        opened_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
        release_ = release[1];
    }
    ~PendingSave() { Kill(); }
    bool Opened() const { return opened_; }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(release_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool opened_ = false;
};

TEST_P(TempBesideTest, OnlyTemporariesWhoseOwnerIsGoneAreRemovedByTheNextSave) {
    PendingSave living(dir / "a.bin");
    PendingSave killed(dir / "b.bin");
    ASSERT_TRUE(living.Opened());
    ASSERT_TRUE(killed.Opened());
    killed.Kill();
    const size_t left = Names(dir.path()).size(); // both temporaries when they have names
    EXPECT_EQ(left, GetParam() ? 0u : 2u);

    ASSERT_TRUE(ReplaceFileContents(dir / "c.bin", "c"));
    EXPECT_EQ(Names(dir.path()).size(), GetParam() ? 1u : 2u); // the living save keeps its own
    living.Kill();
    ASSERT_TRUE(ReplaceFileContents(dir / "c.bin", "c"));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"c.bin"});
}

TEST_P(TempBesideTest, AKilledSavesPrivateFolderIsRemovedByTheNextSaveAndALivingOneKept) {
    PendingSave living([&] { return (new CPrivateFolder(dir.path()))->Made(); });
    PendingSave killed([&] {
        auto* folder = new CPrivateFolder(dir.path());
        return folder->Made() && ReplaceFileContents(*folder / "part.wqd", "part");
    });
    ASSERT_TRUE(living.Opened());
    ASSERT_TRUE(killed.Opened());
    killed.Kill();
    ASSERT_EQ(Names(dir.path()).size(), 2u);

    ASSERT_TRUE(ReplaceFileContents(dir / "c.bin", "c"));
    EXPECT_EQ(Names(dir.path()).size(), 2u); // c.bin and the living save's folder
    EXPECT_EQ(Names(dir.path()).count("c.bin"), 1u);
    living.Kill();
    CPrivateFolder next(dir.path()); // a save's start sweeps as well
    ASSERT_TRUE(next.Made());
    EXPECT_EQ(Names(dir.path()).size(), 2u); // c.bin and its own
}

// Targets that are links are saved through; targets that are no regular file are never replaced.
TEST_P(TempBesideTest, LinksAreSavedThroughAndDevicesPipesAndFoldersAreRefused) {
    std::filesystem::create_directory(dir / "real");
    const auto file = dir / "real" / "page.wqm";
    WriteText(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    std::filesystem::create_symlink("real/page.wqm", dir / "link.wqm");   // relative
    std::filesystem::create_symlink(dir / "link.wqm", dir / "chain.wqm"); // a link to a link
    std::filesystem::create_symlink("real/new.wqm", dir / "dangling.wqm");
    ASSERT_TRUE(ReplaceFileContents(dir / "chain.wqm", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "chain.wqm"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.wqm"));
    EXPECT_EQ(ReadText(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_TRUE(ReplaceFileContents(dir / "dangling.wqm", "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.wqm"));
    EXPECT_EQ(ReadText(dir / "real" / "new.wqm"), "made");
    EXPECT_EQ(Names(dir / "real"), (std::set<std::string>{"new.wqm", "page.wqm"}));

    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir / "null.wqm");
    std::filesystem::create_symlink("loop.wqm", dir / "loop.wqm");
    std::filesystem::create_directory(dir / "folder.wqm");
    for (const std::filesystem::path& target : {std::filesystem::path("/dev/null"), dir / "null.wqm",
                                                dir / "pipe", dir / "loop.wqm", dir / "folder.wqm"}) {
        CTempBeside temp;
        EXPECT_FALSE(temp.Open(target)) << target;
        std::filesystem::path real;
        EXPECT_FALSE(ResolveSaveTarget(target, &real)) << target;
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "null.wqm"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"chain.wqm", "dangling.wqm", "folder.wqm", "link.wqm",
                                                        "loop.wqm", "null.wqm", "pipe", "real"}));
}

// A staged file can be read back complete before it replaces anything; two staged files are
// placed together.
TEST_P(TempBesideTest, StagedFilesAreCompleteBeforeTheyArePlacedAndPlaceTogether) {
    WriteText(dir / "a.wqd", "old a");
    WriteText(dir / "a.wqdbin", "old b");
    CFileSeek xml, packer;
    ASSERT_TRUE(xml.OpenWriteReplace(dir / "a.wqd"));
    ASSERT_TRUE(packer.OpenWriteReplace(dir / "a.wqdbin"));
    xml.Write("new a", 5);
    packer.Write("new b", 5);
    ASSERT_TRUE(xml.CloseStaged());
    ASSERT_TRUE(packer.CloseStaged());
    EXPECT_EQ(ReadText(xml.StagedPath()), "new a");
    EXPECT_EQ(ReadText(dir / "a.wqd"), "old a");
    ASSERT_TRUE(CFileSeek::CommitTogether(packer, xml));
    EXPECT_EQ(ReadText(dir / "a.wqd"), "new a");
    EXPECT_EQ(ReadText(dir / "a.wqdbin"), "new b");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"a.wqd", "a.wqdbin"}));

    // A stream dropped after staging leaves the old file and nothing else.
    {
        CFileSeek dropped;
        ASSERT_TRUE(dropped.OpenWriteReplace(dir / "a.wqd"));
        dropped.Write("x", 1);
        ASSERT_TRUE(dropped.CloseStaged());
    }
    EXPECT_EQ(ReadText(dir / "a.wqd"), "new a");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"a.wqd", "a.wqdbin"}));
}

// The whole record of a file: a replaced file is another inode.
struct Identity {
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Identity& o) const {
        return inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

Identity IdentityOf(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return {st.st_ino, st.st_size, st.st_mtim};
}

constexpr int kRecords = 200;
constexpr size_t kRecordBytes = size_t(1) << 20;

// Writes a 200 MiB packer of records filled with `fill`. With pipes, the writer waits for a
// byte on go before each record and before Save, and reports each step on done.
bool WritePacker(const std::filesystem::path& path, uint8_t fill, int go = -1, int done = -1) {
    auto step = [&] {
        char c = 0;
        return go < 0 || (::write(done, &c, 1) == 1 && ::read(go, &c, 1) == 1);
    };
    const std::vector<uint8_t> record(kRecordBytes, fill);
    CPackerEncode packer;
    if (!packer.Open(path)) return false;
    for (int r = 0; r < kRecords; ++r) {
        if (!step()) return false;
        packer.AddData(record.data(), record.size(), "r" + std::to_string(r), 0);
    }
    return step() && packer.Save();
}

// The last record holds `fill` throughout.
bool HoldsWholePacker(const std::filesystem::path& path, uint8_t fill) {
    CPackerDecode reader;
    TPackerHeader header;
    void* payload = nullptr;
    const bool found = reader.Open(path) && reader.Get("r" + std::to_string(kRecords - 1), &header, &payload);
    const auto* bytes = static_cast<const uint8_t*>(payload);
    const bool whole = found && bytes && bytes[0] == fill && bytes[kRecordBytes - 1] == fill;
    std::free(payload);
    return whole && reader.Length() == int64_t(kRecords) * int64_t(kPackerHeaderSize + kRecordBytes);
}

TEST_P(TempBesideTest, ASaveKilledAtAnyMomentLeavesTheOldFileAndNoGrowingTemporary) {
    const auto path = dir / "page.wqm";
    ASSERT_TRUE(WritePacker(path, 1));
    std::mt19937 random(12345);
    uint8_t current = 1;
    for (int kill = 0; kill < 20; ++kill) {
        const uint8_t fill = uint8_t(kill + 2);
        const Identity before = IdentityOf(path);
        int go[2], done[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        if (child == 0) _exit(WritePacker(path, fill, go[0], done[1]) ? 0 : 1);
        ::close(go[0]);
        ::close(done[1]);
        // Up to record `at` (kRecords: into Save), then somewhere within the next step.
        const int at = std::uniform_int_distribution<int>(0, kRecords)(random);
        char c = 0;
        for (int step = 0; step <= at; ++step) {
            ASSERT_EQ(::read(done[0], &c, 1), 1);
            ASSERT_EQ(::write(go[1], &c, 1), 1);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, at == kRecords ? 20000 : 500)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(go[1]);
        ::close(done[0]);

        if (!(IdentityOf(path) == before)) current = fill; // the save ended before the kill
        ASSERT_TRUE(HoldsWholePacker(path, current)) << "kill " << kill << " at step " << at;
        // At most the killed save's own temporary; the next save removes it.
        const size_t others = Names(dir.path()).size() - 1;
        EXPECT_LE(others, GetParam() && at < kRecords ? 0u : 1u) << "kill " << kill;
    }
    ASSERT_TRUE(ReplaceFileContents(dir / "note.txt", "n"));
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"note.txt", "page.wqm"}));
}

} // namespace
} // namespace kiln
