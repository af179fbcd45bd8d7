/*
 * Checks the path helpers: splitting a path into folder, name and extension, swapping the
 * extension, adding a trailing separator, judging file names and finding a free name. The
 * splitting and extension tests work on text alone, while the free-name test needs real files in a
 * temporary folder.
 */
#include "core/base/file_path.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

TEST(FilePathTest, SplitsAtTheLastSeparatorAndDot) {
    // The folder keeps its trailing separator, so folder and name joined give the path back. A
    // leading dot counts as an extension here: .bashrc is its own extension, unlike in
    // std::filesystem.
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
    };
    const Case cases[] = {
        {"/a/b/pic.tar.gz", "pic.tar.gz", "/a/b/", ".gz"},
        {"pic.png", "pic.png", "", ".png"},
        {"/my.folder/readme", "readme", "/my.folder/", ""},
        {"/home/.bashrc", ".bashrc", "/home/", ".bashrc"},
        {"/a/b/", "", "/a/b/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileName(c.path), fs::path(c.name));
        EXPECT_EQ(GetFileFolder(c.path), fs::path(c.folder));
        EXPECT_EQ(GetFileExt(c.path), fs::path(c.ext));
    }
}

TEST(FilePathTest, ChangeFileExtTouchesOnlyTheFileName) {
    EXPECT_EQ(ChangeFileExt("/a/pic.png", ".bmp"), fs::path("/a/pic.bmp"));
    EXPECT_EQ(ChangeFileExt("/a/pic.tar.gz", ""), fs::path("/a/pic.tar"));
    EXPECT_EQ(ChangeFileExt("/a/pic", ".bmp"), fs::path("/a/pic")); // no extension is appended
    EXPECT_EQ(ChangeFileExt("/a/", ".bmp"), fs::path("/a/"));
    // A dot in a folder name is not an extension: the folder must survive.
    EXPECT_EQ(ChangeFileExt("/my.folder/readme", ".txt"), fs::path("/my.folder/readme"));
}

TEST(FilePathTest, AddFolderDelimiterAddsOneSeparator) {
    // std::filesystem::path treats /a/b and /a/b/ as different, so the comparison does notice a
    // missing separator.
    EXPECT_EQ(AddFolderDelimiter("/a/b"), fs::path("/a/b/"));
    EXPECT_EQ(AddFolderDelimiter("/a/b/"), fs::path("/a/b/"));
    EXPECT_EQ(AddFolderDelimiter(""), fs::path("/"));
}

TEST(FilePathTest, GoodFilenamesRefuseSeparatorsAndWildcards) {
    EXPECT_TRUE(IsGoodFilename(L"page \"one\""));
    EXPECT_TRUE(IsGoodFilename(L"漫画.wqm"));
    EXPECT_FALSE(IsGoodFilename(L""));
    // The refused character sits at index 1 of each string, and its code is printed on failure.
    for (const wchar_t* bad : {L"a\\b", L"a/b", L"a:b", L"a*b", L"a?b", L"a<b", L"a>b", L"a|b"})
        EXPECT_FALSE(IsGoodFilename(bad)) << static_cast<int>(bad[1]);
}

TEST(FilePathTest, NoDuplicatePathCountsFromTheGivenName) {
    test::TempFolder dir;
    const fs::path page = dir / "page.wqm";
    EXPECT_EQ(NoDuplicatePath(page), page);
    test::WriteBytes(page, {1});
    // The number goes before the extension and starts at 2, the given name counting as the first.
    EXPECT_EQ(NoDuplicatePath(page), dir / "page_2.wqm");
    test::WriteBytes(dir / "page_2.wqm", {1});
    EXPECT_EQ(NoDuplicatePath(page), dir / "page_3.wqm");
    // A folder of that name is taken too, and a name without extension gets none.
    fs::create_directory(dir / "scans");
    EXPECT_EQ(NoDuplicatePath(dir / "scans"), dir / "scans_2");
}

} // namespace
} // namespace kiln
