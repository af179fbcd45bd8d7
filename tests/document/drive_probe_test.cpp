/*
 * Checks that probing a folder leaves nothing behind and fails for a missing one, and that local
 * paths pass the drive check.
 */
#include "app/document/drive_probe.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

TEST(DriveProbeTest, TheProbeFileComesAndGoes) {
    test::TempFolder folder;
    // The largest 32-bit number must work as well as a small one.
    EXPECT_TRUE(ProbeFolder(folder.path(), 4294967295u));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_FALSE(ProbeFolder(folder / "gone", 12));
}

TEST(DriveProbeTest, LocalFoldersAreNotProbed) {
    test::TempFolder folder;
    EXPECT_FALSE(IsNetworkFolder(folder.path()));
    EXPECT_FALSE(IsNetworkFolder(folder / "gone"));
    // A missing local folder passes: the writer reports it.
    EXPECT_TRUE(CheckDriveAlive(folder / "gone" / "page.wqm"));
    // A bare file name, with no folder part, passes too.
    EXPECT_TRUE(CheckDriveAlive("page.wqm"));
}

} // namespace
} // namespace kiln
