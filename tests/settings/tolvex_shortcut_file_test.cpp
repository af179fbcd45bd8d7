// "shortcut.xml": the file our table writes, byte for byte, and what reading odd files does.
#include "app/settings/tolvex_shortcut.h"

#include "base/test_files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace kiln {
namespace {

const std::filesystem::path kDefaults =
    std::filesystem::path(TOLVEX_TEST_DATA) / "settings/shortcut_defaults.xml";

// Puts the declaration line in front of a body. It must match what Save writes byte for byte,
// because it also builds the expected text for a saved file.
std::string Declared(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + body;
}

TEST(TolvexShortcutFileTest, SavingTheDefaultsWritesTheBoundCommandsInMenuOrder) {
    test::TempFolder folder;
    const CTolvexShortcut table;
    ASSERT_TRUE(table.Save(folder / "shortcut.xml"));
    const std::string written = test::ReadText(folder / "shortcut.xml");
    // Compares whole files, so a change in order, indentation, attribute order or line ends fails,
    // not just a changed binding.
    EXPECT_EQ(written, test::ReadText(kDefaults));
    EXPECT_NE(written.find("<Shortcut>\n    <Action id=\"FileNew\" key=\"N\" ctrl=\"true\" shift=\"false\" "
                           "alt=\"false\" />\n"),
              std::string::npos);
    EXPECT_TRUE(test::ExpatAccepts(folder / "shortcut.xml"));

    CTolvexShortcut read;
    // A new table already holds the defaults; without clearing them, an Open that read nothing
    // would pass the loop below.
    read.ClearKey();
    ASSERT_TRUE(read.Open(folder / "shortcut.xml"));
    for (const CShortcutPattern& p : table.Patterns()) EXPECT_EQ(read.GetShortcut(p.id), p.Text()) << p.id;
}

TEST(TolvexShortcutFileTest, FilesThatAreNotShortcutFilesLeaveTheBindings) {
    test::TempFolder folder;
    // Three of these texts name FileNew with F5, so a binding applied before the file is found
    // unusable would show up.
    const std::pair<const char*, std::string> cases[] = {
        {"another root", Declared("<Config>\n    <Action id=\"FileNew\" key=\"F5\" />\n</Config>\n")},
        {"not XML", "Action id=FileNew key=F5"},
        {"cut short", Declared("<Shortcut>\n    <Action id=\"FileNew\" key=\"F5\"")},
        {"empty", ""},
    };
    for (const auto& [what, text] : cases) {
        test::WriteText(folder / "shortcut.xml", text);
        CTolvexShortcut table;
        // F9 is not the default, so it tells a table left alone from one that was reset to its
        // defaults.
        table.Overwrite(CShortcutPattern(L"FileSave", false, false, false, L"F9"));
        EXPECT_FALSE(table.Open(folder / "shortcut.xml")) << what;
        EXPECT_EQ(table.GetShortcut(L"FileNew"), L"Ctrl+N") << what;
        EXPECT_EQ(table.GetShortcut(L"FileSave"), L"F9") << what;
    }
    CTolvexShortcut table;
    EXPECT_FALSE(table.Open(folder / "missing.xml"));
    // A path that exists but is a folder must fail like a missing file.
    EXPECT_FALSE(table.Open(folder.path()));
    EXPECT_EQ(table.GetShortcut(L"FileNew"), L"Ctrl+N");
}

TEST(TolvexShortcutFileTest, ARootWithoutActionsUnbindsEverything) {
    test::TempFolder folder;
    // The right root is enough for Open to succeed. The other element names a real command and its
    // key, but only Action elements bind.
    test::WriteText(folder / "shortcut.xml",
                    Declared("<Shortcut>\n    <Other id=\"FileNew\" key=\"N\" />\n</Shortcut>\n"));
    CTolvexShortcut table;
    ASSERT_TRUE(table.Open(folder / "shortcut.xml"));
    for (const CShortcutPattern& p : table.Patterns()) EXPECT_FALSE(p.Bound()) << p.id;
    ASSERT_TRUE(table.Save(folder / "shortcut.xml"));
    // With nothing bound, the root is written as a single closed tag.
    EXPECT_EQ(test::ReadText(folder / "shortcut.xml"), Declared("<Shortcut />\n"));
}

TEST(TolvexShortcutFileTest, ElementsAreReadInOrderAndOnlyTheirOwnFlagsCount) {
    test::TempFolder folder;
    // Only the exact text "true" sets a flag: "TRUE", "1" and "yes" leave FileSave on plain S. A
    // missing flag counts as false, so EditUndo becomes Shift+Z. FileClose has a flag but no key
    // and stays unbound.
    test::WriteText(
        folder / "shortcut.xml",
        Declared(
            "<Shortcut>\n"
            "    <Action id=\"FileNew\" key=\"F5\" ctrl=\"false\" shift=\"false\" alt=\"false\" />\n"
            "    <Action id=\"FileNew\" key=\"F6\" ctrl=\"true\" shift=\"false\" alt=\"false\" />\n"
            "    <Action id=\"FileOpen\" key=\"F6\" ctrl=\"true\" shift=\"false\" alt=\"false\" />\n"
            "    <Action id=\"FileSave\" key=\"S\" ctrl=\"TRUE\" shift=\"1\" alt=\"yes\" />\n"
            "    <Action id=\"FileClose\" ctrl=\"true\" />\n"
            "    <Action id=\"NoSuchCommand\" key=\"F7\" ctrl=\"false\" shift=\"false\" alt=\"false\" />\n"
            "    <Action id=\"EditUndo\" key=\"Z\" shift=\"true\" />\n"
            "</Shortcut>\n"));
    CTolvexShortcut table;
    ASSERT_TRUE(table.Open(folder / "shortcut.xml"));
    EXPECT_EQ(table.GetShortcut(L"FileNew"), L"Ctrl+F6");  // the later element wins
    EXPECT_EQ(table.GetShortcut(L"FileOpen"), L"Ctrl+F6"); // clashes are taken as they are
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"S");
    EXPECT_EQ(table.GetShortcut(L"FileClose"), L"");
    EXPECT_EQ(table.GetShortcut(L"EditUndo"), L"Shift+Z");
    EXPECT_EQ(table.GetShortcut(L"EditRedo"), L""); // absent from the file: unbound
    // An unknown id adds no entry and does not stop the reading: EditUndo, which comes after it,
    // was still bound.
    EXPECT_EQ(table.Find(L"NoSuchCommand"), nullptr);

    ASSERT_TRUE(table.Save(folder / "again.xml"));
    CTolvexShortcut again;
    ASSERT_TRUE(again.Open(folder / "again.xml"));
    EXPECT_EQ(again.GetShortcut(L"FileClose"), L"");
    EXPECT_EQ(again.GetShortcut(L"FileNew"), L"Ctrl+F6");
    // Unbound commands are left out of the file, which is enough because Open unbinds whatever the
    // file doesn't name.
    EXPECT_EQ(test::ReadText(folder / "again.xml").find("FileClose"), std::string::npos);
}

TEST(TolvexShortcutFileTest, AFailedSaveKeepsTheOldFile) {
    test::TempFolder folder;
    CTolvexShortcut table;
    ASSERT_TRUE(table.Save(folder / "shortcut.xml"));
    // Makes the table differ from the file on disk, so a save that went through would be noticed.
    table.ClearKey();
    {
        // The declaration line alone has 39 characters, so even the emptied table goes over 20.
        // The inner scope ends the limit before the last Save, which must fail for its missing
        // folder and not for the limit.
        test::FileSizeLimit full(20);
        EXPECT_FALSE(table.Save(folder / "shortcut.xml"));
    }
    // The old text must survive in full, so a save can't begin by emptying the existing file.
    EXPECT_EQ(test::ReadText(folder / "shortcut.xml"), test::ReadText(kDefaults));
    EXPECT_FALSE(table.Save(folder / "no folder" / "shortcut.xml"));
}

// A child saves two different tables by turns until it is killed at some moment; the file it
// leaves is always one of the two, whole.
TEST(TolvexShortcutFileTest, AKilledSaveLeavesAWholeFile) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "shortcut.xml";
    CTolvexShortcut defaults;
    CTolvexShortcut rebound;
    rebound.Overwrite(CShortcutPattern(L"ViewZoomIn", false, false, false, L"F5"));
    ASSERT_TRUE(defaults.Save(path));
    ASSERT_TRUE(rebound.Save(folder / "rebound.xml"));
    // Both texts are read before any child exists; they are the only two contents the file may
    // have later.
    const std::string texts[] = {test::ReadText(path), test::ReadText(folder / "rebound.xml")};
    for (int run = 0; run < 10; ++run) {
        const pid_t child = ::fork();
        // Must stop the test on failure: fork then returns -1, and kill with -1 would signal every
        // process this one may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Even turns save the rebound table and odd ones the defaults. The loop has no end, so
            // the child never returns into the test framework or deletes the shared folder.
            for (int i = 0;; ++i) (i % 2 ? defaults : rebound).Save(path);
        }
        // Waits 5 ms in the first run and 32 ms in the tenth, so that the kill lands at different
        // points of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + run * 3));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once waitpid returns, the child is gone and can't replace the file during the read
        // below; it also leaves no zombie behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string left = test::ReadText(path);
        EXPECT_TRUE(left == texts[0] || left == texts[1]) << "run " << run << ": " << left.size() << " bytes";
    }
}

} // namespace
} // namespace kiln
