// File Write, Malloc Speed and the file append at small sizes with a stepped clock: their lines,
// the " (failed)" mark of phases whose file could not be made, and no file left behind.
#include "app/devtools/disk_runs.h"

#include "base/test_files.h"
#include "core/base/tick.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kiln {
namespace {

// Runs the disk and allocation benchmarks in a temporary folder with a clock that moves 5 ms per
// reading, so their lines can be compared exactly. The fixture installs the clock from zero before
// each test and removes it afterwards. The tests then look at the folder itself: no benchmark file
// may remain, and appended text must have accumulated.
uint32_t g_diskNow = 0;
uint32_t SteppedDiskTick() {
    return g_diskNow += 5;
}

class DiskRuns : public ::testing::Test {
protected:
    void SetUp() override {
        g_diskNow = 0;
        NSetTickSource(SteppedDiskTick);
    }
    void TearDown() override { NSetTickSource(nullptr); }

    std::vector<std::string> FileWrite(const std::filesystem::path& folder) {
        std::vector<std::string> lines;
        // The callback writes to a local list by reference, so it may only be called while the
        // benchmark is running.
        RunFileWriteBench(
            folder, [&lines](const std::string& line) { lines.push_back(line); }, kTotal);
        return lines;
    }

    // Divisible by every phase's block count, so each block size is whole.
    static constexpr uint32_t kTotal = 2048000;
    test::TempFolder folder;
};

// The labels are fixed text: they say 512 MB although these tests pass only kTotal bytes.
const char* const kFileWriteLabels[] = {
    "512 MB Memset: ",
    "512 MB File Write (Once): ",
    "512 MB File Write (512 bytes unit): ",
    "512 MB File Write (512 kilo bytes unit): ",
    "512 MB File Write (4 kilo bytes unit): ",
    "512 MB File Write (32 kilo bytes unit): ",
    "512 MB File Write (4 mega bytes unit): ",
    "512 MB Seek (30 times): ",
    "512 MB Read (30 times): ",
    "512 MB Read/Seek (30 times): ",
    "512 MB ReadAndWrite: ",
};

TEST_F(DiskRuns, FileWritePrintsElevenPhasesAndLeavesNoFile) {
    const auto lines = FileWrite(folder.path());
    ASSERT_EQ(lines.size(), std::size(kFileWriteLabels));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], std::string(kFileWriteLabels[i]) + "5 ms");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(DiskRuns, PhasesWhoseFileFailedSaySo) {
    // The subfolder is never created, so no file can be made inside it. The memset phase needs no
    // file and keeps its plain line, which is why the loop starts at 1; the other phases still
    // print their time before the mark.
    const auto lines = FileWrite(folder / "missing");
    ASSERT_EQ(lines.size(), std::size(kFileWriteLabels));
    EXPECT_EQ(lines[0], "512 MB Memset: 5 ms");
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], std::string(kFileWriteLabels[i]) + "5 ms (failed)");
}

TEST_F(DiskRuns, MallocSpeedTimesItsBlocks) {
    EXPECT_EQ(RunMallocSpeedBench(1000), "Simple Malloc (32B): 5 ms");
}

TEST_F(DiskRuns, AppendTwiceLeavesTheTextTwice) {
    const auto path = folder / "new.txt";
    ASSERT_TRUE(AppendTestString(path));
    ASSERT_TRUE(AppendTestString(path));
    std::ifstream in(path, std::ios::binary);
    // The text is added without a separator or line end, and the exact comparison would show
    // either.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "test_stringtest_string");
    EXPECT_FALSE(AppendTestString(folder / "missing" / "x.txt"));
}

} // namespace
} // namespace kiln
