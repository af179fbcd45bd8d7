/*
 * Exercises loading XML files and replacing file contents on disk, with each test working in a
 * temporary folder of its own. Loading is given missing, oversized, deeply nested, cut and
 * randomly altered files. Replacing has to be all or nothing: after a failure the old contents
 * remain, and counting the folder's entries shows that no temporary file is left behind.
 */
#include "core/base/xml_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "core/base/file_replace.h"
#include "core/base/random.h"
#include "test_files.h"

namespace kiln {
namespace {

using kiln::test::ReadText;
using kiln::test::TempFolder;
using kiln::test::WriteText;

const std::string kSmall = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                           "<Config>\n"
                           "    <A>\n"
                           "        <X type=\"num\" value=\"1\" />\n"
                           "    </A>\n"
                           "</Config>\n";

// Counts the direct entries of a folder, subfolders and links included; the empty braces stand for
// the end iterator.
size_t FilesIn(const std::filesystem::path& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(XmlFileTest, UnreadableFilesAnswerFalseWithAnEmptyDocument) {
    TempFolder dir;
    tinyxml2::XMLDocument doc;
    EXPECT_FALSE(LoadXmlFile(dir / "missing.xml", doc));
    EXPECT_EQ(doc.FirstChild(), nullptr);
    EXPECT_FALSE(LoadXmlFile(dir.path(), doc)); // a folder

    // Too large: refused by its size, before anything is read or allocated.
    WriteText(dir / "huge.xml", "<Config/>");
    // Growing the file by resizing puts it one byte over the limit without writing that much data.
    std::filesystem::resize_file(dir / "huge.xml", kMaxXmlFileBytes + 1);
    EXPECT_FALSE(LoadXmlFile(dir / "huge.xml", doc));
    EXPECT_EQ(doc.FirstChild(), nullptr);
}

TEST(XmlFileTest, HostileFilesNeverCrash) {
    TempFolder dir;
    tinyxml2::XMLDocument doc;
    std::string deep;
    // Nesting this deep could exhaust the stack of a parser that calls itself for each level.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    WriteText(dir / "deep.xml", deep);
    EXPECT_FALSE(LoadXmlFile(dir / "deep.xml", doc));

    // Every cut of a valid file, and random bytes.
    for (size_t n = 0; n < kSmall.size(); ++n) {
        WriteText(dir / "cut.xml", kSmall.substr(0, n));
        // A cut may still load: the last one loses only the final line break and remains
        // well-formed. So only refused files are checked for an empty document.
        if (!LoadXmlFile(dir / "cut.xml", doc)) {
            EXPECT_EQ(doc.FirstChild(), nullptr) << n; // tinyxml2 keeps nothing of a broken file
        }
    }
    // A fixed seed repeats the same damage on each run, so a crash can be reproduced.
    NSrand(5);
    for (int i = 0; i < 200; ++i) {
        std::string bytes = kSmall;
        for (int k = 0; k < 4; ++k) bytes[NRand() % bytes.size()] = static_cast<char>(NRand() & 0xff);
        WriteText(dir / "noise.xml", bytes);
        // The result is ignored because altered bytes may still form valid XML; returning at all
        // is what counts.
        LoadXmlFile(dir / "noise.xml", doc);
    }
}

TEST(XmlFileTest, SaveReplacesTheFileAndKeepsItsPermissions) {
    TempFolder dir;
    const auto path = dir / "a.xml";
    WriteText(path, "old");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so permissions
    // that were not carried over would show.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(ReplaceFileContents(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(FilesIn(dir.path()), 1u);

    // Through a symbolic link the file it points to is replaced and the link stays.
    std::filesystem::create_symlink(path, dir / "link.xml");
    ASSERT_TRUE(ReplaceFileContents(dir / "link.xml", "linked"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.xml"));
    EXPECT_EQ(ReadText(path), "linked");
}

TEST(XmlFileTest, FailedSaveAnswersFalseAndLeavesTheOldFile) {
    TempFolder dir;
    EXPECT_FALSE(ReplaceFileContents(dir / "no_such_folder" / "a.xml", "x"));

    std::filesystem::create_directory(dir / "folder.xml");
    EXPECT_FALSE(ReplaceFileContents(dir / "folder.xml", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.xml"));
    EXPECT_EQ(FilesIn(dir.path()), 1u);

    // A disk that fills up in the middle of the write: the file-size limit makes write() fail.
    const auto path = dir / "full.xml";
    WriteText(path, kSmall);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process, so it has to be ignored before the limit is
    // lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, as an unprivileged process could not raise the hard one
    // again. The 1000 bytes below exceed 64, so the write cannot complete.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = ReplaceFileContents(path, std::string(1000, 'x'));
    // The limit is restored before the signal handler and before the checks, so that later writes
    // by the test program are not cut off.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(path), kSmall);
    EXPECT_EQ(FilesIn(dir.path()), 2u); // folder.xml and full.xml, no temporary file left
}

} // namespace
} // namespace kiln
