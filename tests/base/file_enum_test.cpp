/*
 * Checks the listing of files and folders against a small tree built in a temporary folder.
 * CFileEnum collects files whose extension passes its filter, optionally descending into
 * subfolders, and CFolderEnum collects direct child folders.
 */
#include "core/base/file_enum.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// Directory iteration order is unspecified, so lists are sorted before comparing; upper case sorts
// first, hence B.PNG before a.png.
std::vector<fs::path> Sorted(std::vector<fs::path> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class FileEnumTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "sub/deeper");
        for (const char* name :
             {"a.png", "B.PNG", "picture.png.bak", "sub/c.png", "sub/deeper/d.png", "e.bs"})
            test::WriteBytes(dir / name, {1});
    }
    test::TempFolder dir;
};

TEST_F(FileEnumTest, FilterComparesLowerCasedExtensions) {
    CFileEnum e;
    e.ExtractAdd(".png");
    e.ListUp(dir.path(), false);
    // picture.png.bak is left out because its last extension decides, and sub/c.png because
    // recursion is off.
    EXPECT_EQ(Sorted(e.files), (std::vector<fs::path>{dir / "B.PNG", dir / "a.png"}));
    EXPECT_TRUE(e.ExtractOk(".png"));
    EXPECT_FALSE(e.ExtractOk(".bak"));
    EXPECT_EQ(e.Filename(-1), fs::path());
    EXPECT_EQ(e.Filename(2), fs::path());
}

TEST_F(FileEnumTest, RecursionAccumulatesAndSkipsLinkedFolders) {
    // The link points back to the root, so following it would visit the same files again.
    fs::create_directory_symlink(dir.path(), dir / "sub/loop");
    CFileEnum e;
    e.ExtractAdd(".png");
    e.ExtractAdd(".bs");
    e.ListUp(dir.path(), true);
    EXPECT_EQ(Sorted(e.files), (std::vector<fs::path>{dir / "B.PNG", dir / "a.png", dir / "e.bs",
                                                      dir / "sub/c.png", dir / "sub/deeper/d.png"}));
    // With the filter emptied, d.png is still listed: no extensions means no restriction.
    e.ExtractClear();
    e.Clear();
    e.ListUp(dir / "sub/deeper", false);
    EXPECT_EQ(e.files, (std::vector<fs::path>{dir / "sub/deeper/d.png"}));
}

TEST_F(FileEnumTest, FolderEnumListsOnlyDirectChildFolders) {
    CFolderEnum e;
    e.ListUp(dir.path());
    EXPECT_EQ(e.folders, (std::vector<fs::path>{dir / "sub"}));
    EXPECT_EQ(e.Folder(0), dir / "sub");
    EXPECT_EQ(e.Folder(1), fs::path());
}

} // namespace
} // namespace kiln
