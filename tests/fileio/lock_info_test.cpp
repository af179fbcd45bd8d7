// Document lock files: the lock file beside a document, the list in "lock.xml", and the release
// of one lock and of all of them.
#include "core/fileio/lock_info.h"

#include "base/test_files.h"
#include "core/base/path_text.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Keeps documents and settings in one temporary folder, with locking switched on. The tests watch
// both the lock files on disk and the list, since a lock consists of the two together.
class LockInfoTest : public ::testing::Test {
protected:
    LockInfoTest() {
        std::filesystem::create_directories(settings);
        locks.enabled = true;
    }
    std::wstring Document(const std::string& name) const { return PathText(data / name); }
    // The list is read from lock.xml at each call, which lets tests write that file by hand and
    // see the result here.
    std::vector<std::wstring> Listed() const {
        std::vector<std::wstring> list;
        locks.GetLockList(settings, list);
        return list;
    }
    std::string ListText() const { return test::ReadText(settings / "lock.xml"); }

    test::TempFolder data;
    // Derived from data, so it must be declared after it.
    std::filesystem::path settings = data / "Tolvex++";
    CLockInfo locks;
};

TEST_F(LockInfoTest, ALockHoldsTheUserNameAsUtf16AndIsListedInLockXml) {
    struct Case {
        std::wstring user;
        std::vector<unsigned char> bytes;
    };
    // The bytes are UTF-16 with the low byte first and no byte order mark: U+4F50 gives 50 4F.
    // U+1F600 needs the surrogates D83D and DE00, hence 3D D8 00 DE. An empty name gives an empty
    // file that is still listed.
    const Case cases[] = {
        {L"UserName", {'U', 0, 's', 0, 'e', 0, 'r', 0, 'N', 0, 'a', 0, 'm', 0, 'e', 0}},
        {L"", {}},
        {L"佐藤", {0x50, 0x4F, 0xE4, 0x85}},
        {L"\U0001F600", {0x3D, 0xD8, 0x00, 0xDE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        locks.user = c.user;
        const std::wstring document = Document("a.wqm");
        locks.LockAdd(settings, document);
        EXPECT_EQ(test::ReadBytes(data / "a.wqm.lock"), c.bytes);
        EXPECT_EQ(ListText(), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Files>\n    <File name=\"" +
                                  (data / "a.wqm.lock").string() + "\" />\n</Files>\n");
        // Needed between cases: a lock that is still listed keeps its file, so the next user name
        // would not be written.
        locks.LockReleaseAll(settings);
    }

    // A path beyond ASCII comes back from the list as it went in.
    std::filesystem::create_directories(data / "漫画 ページ");
    const std::wstring document = Document("漫画 ページ/p01.wqm");
    locks.LockAdd(settings, document);
    EXPECT_EQ(Listed(), std::vector<std::wstring>{document + L".lock"});
    EXPECT_TRUE(std::filesystem::exists(data / "漫画 ページ/p01.wqm.lock"));
}

TEST_F(LockInfoTest, ALockAlreadyListedLeavesItsFileAndRewritesTheListUnchanged) {
    const std::wstring document = Document("a.wqm");
    locks.LockAdd(settings, document);
    const std::string list = ListText();
    // The marker text and the changed user would both reveal a lock file written a second time.
    test::WriteText(data / "a.wqm.lock", "kept");
    locks.user = L"someone else";
    locks.LockAdd(settings, document);
    EXPECT_EQ(test::ReadText(data / "a.wqm.lock"), "kept");
    EXPECT_EQ(ListText(), list);
}

TEST_F(LockInfoTest, UntitledPagesAndLockingOffTouchNothing) {
    // The title itself decides: no list is created although locking is on.
    locks.LockAdd(settings, L"Untitled");
    locks.LockRelease(settings, L"Untitled");
    EXPECT_FALSE(std::filesystem::exists(settings / "lock.xml"));

    const std::wstring document = Document("a.wqm");
    locks.LockAdd(settings, document);
    locks.enabled = false;
    // Locks taken before locking went off stay until the next release of all.
    locks.LockRelease(settings, document);
    EXPECT_TRUE(std::filesystem::exists(data / "a.wqm.lock"));
    locks.LockAdd(settings, Document("b.wqm"));
    EXPECT_FALSE(std::filesystem::exists(data / "b.wqm.lock"));
    // The list can still be read while locking is off, and b.wqm was not added to it.
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(LockInfoTest, TwoWindowsOnOneDocumentShareOneLockThatTheFirstCloseReleases) {
    const std::wstring document = Document("a.wqm");
    // A second document is locked first, to show that releasing a.wqm takes out its entry alone.
    locks.LockAdd(settings, Document("b.wqm"));
    locks.LockAdd(settings, document);
    locks.LockAdd(settings, document);
    EXPECT_EQ(Listed().size(), 2u);

    // Locks are not counted: one release undoes both adds, and the second finds nothing to remove
    // and leaves b.wqm alone.
    locks.LockRelease(settings, document);
    EXPECT_FALSE(std::filesystem::exists(data / "a.wqm.lock"));
    EXPECT_EQ(Listed(), std::vector<std::wstring>{Document("b.wqm.lock")});
    locks.LockRelease(settings, document);
    EXPECT_EQ(Listed(), std::vector<std::wstring>{Document("b.wqm.lock")});
    EXPECT_TRUE(std::filesystem::exists(data / "b.wqm.lock"));
}

TEST_F(LockInfoTest, ReleasingAllDeletesOnlyLockFilesAndTheList) {
    // This folder puts ".lock" in the middle of a path, so the test tells a true file ending from
    // a mere occurrence.
    std::filesystem::create_directories(data / "a.lockbox");
    for (const char* name : {"a.wqm.lock", "b.wqm.lock", "a.lockbox/p.wqm", "c.wqm"})
        test::WriteText(data / name, "x");
    std::string list = "<Files>";
    // b.wqm.lock comes last, after two entries that must be kept, so skipping an entry may not end
    // the loop.
    for (const char* name : {"a.wqm.lock", "a.lockbox/p.wqm", "c.wqm", "b.wqm.lock"})
        list += "<File name=\"" + (data / name).string() + "\"/>";
    test::WriteText(settings / "lock.xml", list + "</Files>");
    // Unlike LockRelease, LockReleaseAll works with locking off, which clears locks taken before
    // it was switched off.
    locks.enabled = false;
    locks.LockReleaseAll(settings);
    EXPECT_FALSE(std::filesystem::exists(data / "a.wqm.lock"));
    EXPECT_FALSE(std::filesystem::exists(data / "b.wqm.lock"));
    EXPECT_TRUE(std::filesystem::exists(data / "a.lockbox/p.wqm"));
    EXPECT_TRUE(std::filesystem::exists(data / "c.wqm"));
    EXPECT_FALSE(std::filesystem::exists(settings / "lock.xml"));
}

TEST_F(LockInfoTest, AListThatDoesNotParseOrHasAnotherRootCountsAsEmpty) {
    test::WriteText(data / "a.wqm.lock", "x");
    // The first text breaks off inside the element; the second is well formed but has the root
    // Locks instead of Files.
    for (const std::string& text :
         {"<Files><File name=\"" + (data / "a.wqm.lock").string() + "\"",
          "<Locks><File name=\"" + (data / "a.wqm.lock").string() + "\"/></Locks>"}) {
        SCOPED_TRACE(text);
        test::WriteText(settings / "lock.xml", text);
        EXPECT_TRUE(Listed().empty());
        // The unusable list is deleted, yet the lock file it names stays, because no entry was
        // accepted from it.
        locks.LockReleaseAll(settings);
        EXPECT_TRUE(std::filesystem::exists(data / "a.wqm.lock"));
        EXPECT_FALSE(std::filesystem::exists(settings / "lock.xml"));
    }
    // The next lock replaces a damaged list.
    test::WriteText(settings / "lock.xml", "not xml");
    locks.LockAdd(settings, Document("b.wqm"));
    EXPECT_EQ(Listed(), std::vector<std::wstring>{Document("b.wqm.lock")});
}

} // namespace
} // namespace kiln
