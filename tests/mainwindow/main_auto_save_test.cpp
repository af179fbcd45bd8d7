// Auto-save and recovery of the main window, headless: real pages written through the landed
// auto-save, a fake document window, a stepped clock and message boxes that answer as told.
#include "app/mainwindow/autosave/main_auto_save.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"

#include "app/i18n/message_tables.h"
#include "base/test_files.h"
#include "core/base/key_state.h"
#include "core/base/path_text.h"
#include "core/engine/manga_undo_apply.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "fake_shell_window.h"
#include "fileio/page_compare.h"
#include "main_form_fixture.h"
#include "stepped_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kiln {
namespace {

// The layer-step lines of the debug log: neither a "[AutoSave]" line nor an empty one.
std::vector<std::wstring> StepLines(const std::vector<std::wstring>& log) {
    std::vector<std::wstring> steps;
    // One entry holds the text of one tick's steps, such as "0 : 40 [ms], 1 : 40 [ms], ", so the
    // number of entries is the number of ticks that took a step.
    for (const std::wstring& line : log)
        if (!line.empty() && !line.starts_with(L"[AutoSave]")) steps.push_back(line);
    return steps;
}

// Drives one saver against a fake window in a temporary folder. Time moves by clock.Set and by the
// cost given to a step, so a test picks the exact millisecond at which a wait ends. What the saver
// did is read back from the log, the status texts, the messages and the files.
class MainAutoSaveTest : public ::testing::Test {
protected:
    MainAutoSaveTest() {
        std::filesystem::create_directories(autoSave);
        std::filesystem::create_directories(backup);
        // The services pointer is global while the object is a member of the fixture, so the
        // destructor has to clear it before the member goes.
        NSetSystemServices(&services);
        // The plain OK answers the failure messages; a test that asks a Yes/No question sets its
        // own answer first.
        services.answer = DA_OK;
        saver.SetFolders(autoSave, backup);
        saver.SetDebugLog([this](const std::wstring& line) { log.push_back(line); });
        saver.SetInfoStatus([this](const std::wstring& text) { status.push_back(text); });
        window.BuildPage(5);
    }
    // Key state outlives a test as well: a key left down here would postpone the runs of the next
    // one.
    ~MainAutoSaveTest() override {
        NSetSystemServices(nullptr);
        KeyEventClear();
    }

    // A tick at the time given, after a file on its way to the disk has landed.
    void Tick(uint32_t at, CFakeShellWindow& target) {
        // The state belongs to the document, so the wait is for the window being ticked. Without
        // it, whether this tick finds the file in place would depend on thread timing.
        target.Document().AutoSaveState().Wait();
        clock.Set(at);
        saver.AutoSave(gate, &target.Document(), &CSteppedClock::Timed);
    }
    void Tick(uint32_t at) { Tick(at, window); }
    // From an edit to the end of the run it makes due: the tick that notices the change, then
    // ticks a minute apart until the run is done or has failed.
    void RunUntilDone(CFakeShellWindow& target) {
        // Remembers where the log stood, since the closing line of an earlier run would otherwise
        // end this one at once.
        const size_t before = log.size();
        // This tick only notices the change, which starts the minute; the run begins at a later
        // one.
        Tick(CSteppedClock::Now(), target);
        // The bound turns a run that never ends into a test failure instead of a hang.
        for (int i = 0; i < 100; ++i) {
            const std::vector<std::wstring> since(log.begin() + std::ptrdiff_t(before), log.end());
            // A run ends in one of two ways: "Merge - " when the file is in place, "Canceled" when
            // writing failed. The look comes before the tick, so no tick follows the one that
            // ended the run.
            const bool ended = std::any_of(since.begin(), since.end(), [](const std::wstring& line) {
                return line.starts_with(L"[AutoSave] Merge - ") || line == L"[AutoSave] Canceled";
            });
            if (ended) return;
            // 61000 ms is more than both the minute after a noticed change and the five seconds
            // after a release, so a single tick gets past either wait.
            Tick(CSteppedClock::Now() + 61000, target);
        }
        // This marks the test as failed but does not stop it; the caller goes on with its own
        // checks.
        ADD_FAILURE() << "the run did not end";
    }
    // Puts the paths together by hand instead of asking saver.AutoSavePath, which creates the
    // folder. A check that a folder is absent would otherwise make it exist.
    TAutoSavePaths Paths(const std::string& id) const {
        const std::filesystem::path folder = autoSave / id;
        return {folder / "auto_save.wqd", folder / "auto_save.wqdbin", folder / "auto_save_path.xml",
                folder / "auto_save.wqm"};
    }

    CSteppedClock clock{1000};
    // Must stay ahead of autoSave and backup, whose initial values are built from it in
    // declaration order.
    test::TempFolder data;
    std::filesystem::path autoSave = data / "autosave";
    std::filesystem::path backup = data / "autosave_backup";
    CAnsweringServices services;
    CMainAutoSave saver;
    // The setting is on and no progress is shown, so by default nothing in the gate holds a run
    // back.
    TAutoSaveGate gate{true, false};
    std::vector<std::wstring> log;
    std::vector<std::wstring> status;
    CFakeShellWindow window;
};

TEST_F(MainAutoSaveTest, ARunWaitsAMinuteAfterTheFirstNoticedChangeAndFiveSecondsAfterTheLastRelease) {
    window.Edit();
    Tick(1000);
    // The change was noticed at 1000, so the run is due at 1000 + 60000 = 61000; this tick is one
    // millisecond short of it.
    Tick(60999);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(std::filesystem::exists(autoSave / window.Id()));
    Tick(61000);
    EXPECT_EQ(log, std::vector<std::wstring>{L"[AutoSave] Begin..."});
    EXPECT_TRUE(std::filesystem::is_directory(autoSave / window.Id()));

    // A release four seconds before the minute is up holds the run one more second.
    CFakeShellWindow late{2};
    // A second document has its own state, so its minute starts with its own first tick and owes
    // nothing to the run already begun for the other window.
    late.BuildPage(1);
    clock.Set(100000);
    late.Edit();
    Tick(100000, late);
    clock.Set(156000);
    // Takes the release at the clock's present time, so the clock has to be set first. The minute
    // ends at 100000 + 60000 = 160000, the release wait at 156000 + 5000 = 161000, and the later
    // one counts.
    late.Document().AutoSaveState().Postponement();
    Tick(160999, late);
    // The one line is still the first window's "Begin...", as the log is shared and was not
    // cleared.
    EXPECT_EQ(log.size(), 1u);
    Tick(161000, late);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MainAutoSaveTest, HeldKeysAPressedButtonATransformAPreviewAPendingMoveABusyPageOrProgressPostpone) {
    struct Case {
        const char* name;
        // Called with true to put the obstacle in place and with false to take it away again.
        std::function<void(bool)> hold;
    };
    // Builds the hold function of a key; the code is captured by value because the parameter is
    // gone when the case runs.
    auto key = [](unsigned short code) {
        return [code](bool down) { down ? KeyEventDown(code) : KeyEventUp(code); };
    };
    const Case cases[] = {
        {"setting off", [this](bool on) { gate.enabled = !on; }},
        {"Space", key(0x20)},
        {"Ctrl", key(MK_Ctrl)},
        {"Shift", key(MK_Shift)},
        {"Alt", key(MK_Alt)},
        {"button", [this](bool on) { SetButtonPressed(window.Document(), on); }},
        {"transform", [this](bool on) { SetTransformOpen(window.Document(), on); }},
        {"preview", [this](bool on) { SetFilterPreview(window.Document(), on); }},
        {"pending move", [this](bool on) { SetMovePending(window.Document(), on); }},
        {"busy page", [this](bool on) { window.Page().busy = on; }},
        {"progress", [this](bool on) { gate.progressShown = on; }},
    };
    window.Edit();
    // Notices the edit at 1000, so the minute is up at 61000 and from then on only the obstacle of
    // the case can keep the run from starting.
    Tick(1000);
    uint32_t now = 61000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(true);
        // The eleven cases tick at 61200, 61400 and so on up to 63200, each with one obstacle in
        // place.
        Tick(now += 200);
        // Taken away before the next case, so that no case passes because of the obstacle of
        // another.
        c.hold(false);
        EXPECT_TRUE(log.empty());
    }
    // With no document window there is nothing to save, and the tick must leave without a trace.
    saver.AutoSave(gate, nullptr, &CSteppedClock::Timed);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(std::filesystem::exists(autoSave / window.Id()));
    // At 63400 the run begins, only 200 ms after the last obstacle went. These obstacles hold back
    // just the ticks that meet them; the five seconds belong to Postponement.
    Tick(now += 200);
    EXPECT_EQ(log, std::vector<std::wstring>{L"[AutoSave] Begin..."});

    // A run under way waits the same way and goes on from the layer where it stood.
    clock.SetStepCost(40);
    Tick(now += 200);
    KeyEventDown(MK_Shift);
    Tick(now += 200);
    KeyEventUp(MK_Shift);
    Tick(now += 200);
    // Three ticks give two lines: the one with Shift down took no step, and the next wrote layer
    // 0's part and started layer 1 instead of beginning again.
    EXPECT_EQ(StepLines(log), (std::vector<std::wstring>{L"0 : 40 [ms], ", L"0 : 40 [ms], 1 : 40 [ms], "}));
}

// A tick takes a step only while one as long as its longest so far still fits in 100 ms, and
// none after a step that left a part of a block compressing: each layer's first step starts its
// part and the next tick's writes it. The tick after the last layer finds the file in place.
TEST_F(MainAutoSaveTest, EachTickTakesStepsWhileTheNextStillFitsAHundredMilliseconds) {
    struct Case {
        uint32_t cost;
        std::vector<std::wstring> ticks;
    };
    // With 40, a tick that writes a part has used 40 ms and 40 + 40 = 80 still fits, so it also
    // starts the next layer. With 50 the sum is exactly 100, which fits too. With 99 it is 198, so
    // a tick takes one step and five layers need ten ticks. The first tick takes one step at any
    // cost, since it leaves a part compressing.
    const Case cases[] = {
        {40,
         {L"0 : 40 [ms], ", L"0 : 40 [ms], 1 : 40 [ms], ", L"1 : 40 [ms], 2 : 40 [ms], ",
          L"2 : 40 [ms], 3 : 40 [ms], ", L"3 : 40 [ms], 4 : 40 [ms], ", L"4 : 40 [ms], "}},
        {50,
         {L"0 : 50 [ms], ", L"0 : 50 [ms], 1 : 50 [ms], ", L"1 : 50 [ms], 2 : 50 [ms], ",
          L"2 : 50 [ms], 3 : 50 [ms], ", L"3 : 50 [ms], 4 : 50 [ms], ", L"4 : 50 [ms], "}},
        {99,
         {L"0 : 99 [ms], ", L"0 : 99 [ms], ", L"1 : 99 [ms], ", L"1 : 99 [ms], ", L"2 : 99 [ms], ",
          L"2 : 99 [ms], ", L"3 : 99 [ms], ", L"3 : 99 [ms], ", L"4 : 99 [ms], ", L"4 : 99 [ms], "}},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        // A new window with a new id for each cost, so that no run finds the state or the files of
        // the one before.
        CFakeShellWindow target{++id};
        target.BuildPage(5);
        log.clear();
        status.clear();
        clock.SetStepCost(c.cost);
        target.Edit();
        Tick(CSteppedClock::Now(), target);
        uint32_t now = CSteppedClock::Now() + 60000;
        Tick(now, target);
        // The tick that begins the run takes no step yet and shows no status, so the steps counted
        // below start with the tick after it.
        EXPECT_EQ(log, std::vector<std::wstring>{L"[AutoSave] Begin..."});
        EXPECT_TRUE(status.empty());
        for (size_t i = 0; i < c.ticks.size(); ++i) Tick(now += 1000, target);
        // Compared before the closing ticks, which must add no step line of their own.
        EXPECT_EQ(StepLines(log), c.ticks);
        // The last layer's tick ends the file when a further step fits, else the next tick
        // does, showing nothing; the tick after that finds the file in place.
        for (int i = 0; i < 2 && log.back() != L""; ++i) Tick(now += 1000, target);
        // The checks below reach back three lines from the end, which a shorter log would not
        // allow.
        ASSERT_GE(log.size(), 4u);
        EXPECT_TRUE(log[log.size() - 3].starts_with(L"[AutoSave] Done - ")) << log[log.size() - 3];
        // The last three lines come in a fixed order: "Done", "Merge" and an empty line that
        // closes the run. The merge costs the same as one step, as the clock charges it the same.
        EXPECT_EQ(log[log.size() - 2], L"[AutoSave] Merge - " + std::to_wstring(c.cost) + L" [ms]");
        EXPECT_EQ(log.back(), L"");
        // One status text for each tick that took a step and one for the finished file: 6 + 1 for
        // a cost of 40, 10 + 1 for 99. A closing tick in between shows none.
        ASSERT_EQ(status.size(), c.ticks.size() + 1);
        EXPECT_TRUE(status.front().starts_with(MainStr(50) + L" ")) << status.front();
        EXPECT_TRUE(status.front().ends_with(L" [ms]"));
        EXPECT_EQ(status.back(), MainStr(51));
        EXPECT_TRUE(IsValidWQMFileStrict(Paths(target.Id()).wqm));
        // Done: nothing more until the next change.
        Tick(now + 600000, target);
        EXPECT_EQ(StepLines(log).size(), c.ticks.size());
    }
}

TEST_F(MainAutoSaveTest, AFinishedRunLeavesAValidWqmItsPathFileAndABackup) {
    // The title has letters outside ASCII, so the checks below also cover its way into the path
    // file and back.
    window.Page().title = L"/home/artist/漫画/p01.wqm";
    window.Edit();
    RunUntilDone(window);
    const TAutoSavePaths paths = Paths(window.Id());
    ASSERT_TRUE(IsValidWQMFileStrict(paths.wqm));
    // Opened into an engine of its own, so the comparison is with what is on the disk and not with
    // the page in memory.
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, paths.wqm, nullptr, &info, nullptr));
    test::ExpectSamePages(opened, window.Page());

    const std::vector<unsigned char> bytes = test::ReadBytes(paths.wqm);
    // The reads below go up to byte 19, the last of the 20-byte header.
    ASSERT_GT(bytes.size(), 20u);
    // Reads four bytes with the lowest first, whatever the byte order of the machine.
    auto word = [&](size_t at) {
        return uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    // The length is given because the mark ends in a zero byte, at which a plain string literal
    // would stop.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("wqdpack\0", 8));
    EXPECT_EQ(word(8), 0u);
    // The words at 12 and 16 are the lengths of two parts that follow the header, and together
    // they must account for the whole file with nothing left over.
    EXPECT_EQ(bytes.size(), 20u + word(12) + word(16));

    const std::string pathXml = test::ReadText(paths.pathXml);
    EXPECT_NE(pathXml.find("<Tolvex path=\"/home/artist/漫画/p01.wqm\""), std::string::npos) << pathXml;
    // The text check above fixes how the file is written; this one shows that the reader recovery
    // relies on gets the same title out of it.
    EXPECT_EQ(CMangaAutoSave::Fullpath(paths.pathXml), window.Page().title);
    EXPECT_EQ(test::ReadBytes(backup / (window.Id() + ".wqm")), bytes);
}

TEST_F(MainAutoSaveTest, ANewUndoStepDuringARunStartsItAgainFromTheFirstLayer) {
    clock.SetStepCost(40);
    window.Edit();
    Tick(1000);
    Tick(61000);
    Tick(61200);
    Tick(61400);
    EXPECT_EQ(StepLines(log), (std::vector<std::wstring>{L"0 : 40 [ms], ", L"0 : 40 [ms], 1 : 40 [ms], "}));
    clock.Set(62000);
    // The edit comes at 62000 while layer 1 is half done. What was written so far belongs to the
    // older page, so the run cannot simply go on.
    window.Edit();
    // 62000 + 5000 = 67000, so this tick is still too early and the log keeps its three lines: one
    // "Begin..." and two step lines. A new minute is not asked for, as the next tick already
    // begins.
    Tick(66999);
    EXPECT_EQ(log.size(), 3u);
    Tick(67000);
    Tick(67200);
    EXPECT_EQ(std::count(log.begin(), log.end(), L"[AutoSave] Begin..."), 2);
    // Layer 0 stands alone again, as in the first tick of any run.
    EXPECT_EQ(StepLines(log).back(), L"0 : 40 [ms], ");
}

TEST_F(MainAutoSaveTest, UndoAndRedoMakeItDueAndTheCopyNeverHoldsAnUndoneEdit) {
    CMangaEngine& page = window.Page();
    const NRECT whole{0, 0, page.width, page.height};
    // The undo step has to be taken before the fill, since it keeps the pixels as they are now.
    ASSERT_TRUE(window.Document().History().PushUndoRect(page.LayerAt(2)->img32, &whole, 2, "Brush"));
    page.LayerAt(2)->img32.Fill(Bpp32(0xFFFF0000u));
    window.Edit();
    const TAutoSavePaths paths = Paths(window.Id());
    // An ASSERT inside a lambda leaves only the lambda, so after a failed open the test itself
    // goes on.
    auto expectCopyIsPage = [&] {
        CMangaEngine opened{nullptr, nullptr};
        CWQDOpenInfo info;
        ASSERT_TRUE(OpenWQMProject(&opened, paths.wqm, nullptr, &info, nullptr));
        test::ExpectSamePages(opened, page);
    };
    RunUntilDone(window);
    expectCopyIsPage();
    for (const int mode : {UndoStep, RedoStep}) {
        SCOPED_TRACE(mode);
        int kind = -1;
        // The step is applied to the page directly. It has to take effect, or the copy compared
        // below would match without anything having been saved anew.
        ASSERT_NE(UndoRedoAct(mode, nullptr, &page, &window.Document().History(), &kind), 0);
        window.Document().AutoSaveState().Postponement();
        // An empty line closes a run, so counting them counts the runs that ended; the check after
        // the run wants exactly one more.
        const size_t done = std::count(log.begin(), log.end(), L"");
        RunUntilDone(window);
        EXPECT_EQ(std::count(log.begin(), log.end(), L""), std::ptrdiff_t(done + 1));
        expectCopyIsPage();
    }
}

TEST_F(MainAutoSaveTest, AFailedWriteIsReportedOnceAndEndsAutoSaveForThatWindow) {
    // After a finished run the copy is marked read-only, so no save may replace it: it stays,
    // and so does the path file naming it.
    window.Edit();
    RunUntilDone(window);
    const TAutoSavePaths paths = Paths(window.Id());
    // The bytes of the good copy, to show later that the failed run left them alone.
    const auto finished = test::ReadBytes(paths.wqm);
    std::filesystem::permissions(paths.wqm, std::filesystem::perms::owner_read);
    window.Edit();
    log.clear();
    RunUntilDone(window);
    // Write permission comes back before the checks, so a failing one cannot leave a read-only
    // file behind.
    std::filesystem::permissions(paths.wqm, std::filesystem::perms::owner_all);
    // No "Begin..." comes before "Canceled": with a copy that cannot be replaced, the run gives up
    // before it starts on the layers.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"[AutoSave] Canceled", L""}));
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(52)});
    EXPECT_EQ(test::ReadBytes(paths.wqm), finished);
    EXPECT_TRUE(std::filesystem::exists(paths.pathXml));

    // A target that is a folder: no path file names a copy.
    CFakeShellWindow joinless{2};
    joinless.BuildPage(2);
    // A folder under the very name of the finished file, so the file cannot be put in place there.
    std::filesystem::create_directories(Paths("2").wqm);
    joinless.Edit();
    log.clear();
    RunUntilDone(joinless);
    // As in a good run an empty line comes last, so the outcome is the line before it.
    EXPECT_EQ(log.end()[-2], L"[AutoSave] Canceled");
    // One message from each window, so the count is two over the whole test.
    EXPECT_EQ(services.messages.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Paths("2").pathXml));

    // Off for good: later edits write and show nothing.
    log.clear();
    for (CFakeShellWindow* target : {&window, &joinless}) {
        target->Edit();
        // Five ticks 61 seconds apart are enough to notice the edit, begin a run and take steps if
        // auto-save were still on for the window.
        for (uint32_t t = 0; t < 5; ++t) Tick(CSteppedClock::Now() + 61000, *target);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST_F(MainAutoSaveTest, BackupsBeyondFiveLoseTheLowestNumberWhileOtherNamesNeitherCountNorGo) {
    CWQDSaveInfo info;
    ASSERT_TRUE(SaveWQMProject(&window.Page(), data / "valid.wqm", &info));
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> gone;
    };
    // The new "200" counts too. 5, 3, 9 and 7 with 200 make five, so nothing goes; with 11 there
    // are six and 3 goes. Numbers are compared by value, as in text order 11 would be lowest.
    // 18446744073709551616 is 2 to the power of 64, one more than 64 bits hold, so it counts as a
    // name and not as a number.
    const Case cases[] = {
        {{"100", "101", "102", "103", "104"}, {"100"}},
        {{"a", "b", "c", "d", "e"}, {}},
        {{"5", "3", "9", "7", "notes", "18446744073709551616", "-"}, {}},
        {{"5", "3", "9", "7", "11", "notes", "18446744073709551616"}, {"3"}},
        {{"9000000000000000000", "8000000000000000000", "150", "160", "170"}, {"150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        std::filesystem::remove_all(backup);
        std::filesystem::create_directories(backup);
        // The files hold only their own names, so whether a backup counts can depend on its file
        // name alone, not on its content.
        for (const std::string& name : c.present) test::WriteText(backup / (name + ".wqm"), name);
        // Its number would be the lowest of all, but it lacks the ".wqm" ending and so must
        // neither count nor go.
        test::WriteText(backup / "1.txt", "not a backup");
        // AutoSavePath makes the folder the copy goes into. From the second case on the file is
        // already there, hence the overwriting.
        std::filesystem::copy_file(data / "valid.wqm", saver.AutoSavePath("200").wqm,
                                   std::filesystem::copy_options::overwrite_existing);
        saver.AutoSaveBackup("200");
        EXPECT_EQ(test::ReadBytes(backup / "200.wqm"), test::ReadBytes(data / "valid.wqm"));
        for (const std::string& name : c.present)
            EXPECT_EQ(std::filesystem::exists(backup / (name + ".wqm")),
                      std::find(c.gone.begin(), c.gone.end(), name) == c.gone.end())
                << name;
        EXPECT_TRUE(std::filesystem::exists(backup / "1.txt"));
    }

    // Where no second name can be made for the finished file, the backup is a copy of it.
    std::filesystem::remove(backup / "200.wqm");
    // The folder takes the name the link would first be made under, and the entry inside keeps it
    // from being removed as an empty one.
    std::filesystem::create_directories(backup / "200.wqm.link" / "in the way");
    saver.AutoSaveBackup("200");
    EXPECT_EQ(test::ReadBytes(backup / "200.wqm"), test::ReadBytes(data / "valid.wqm"));
    // One name means a file of its own; a hard link to the finished file would count two.
    EXPECT_EQ(std::filesystem::hard_link_count(backup / "200.wqm"), 1u);
}

TEST_F(MainAutoSaveTest, CleaningRemovesThePairOrTheWholeFolderOfItsIdOnly) {
    const TAutoSavePaths paths = saver.AutoSavePath("123");
    EXPECT_EQ(paths.wqm, autoSave / "123" / "auto_save.wqm");
    EXPECT_EQ(paths.pathXml, autoSave / "123" / "auto_save_path.xml");
    for (const auto* file : {&paths.wqd, &paths.wqdbin, &paths.pathXml, &paths.wqm})
        test::WriteText(*file, "x");
    // Without the flag only the pair goes, and the finished copy with the path file that names it
    // stays fit for recovery.
    saver.AutoSaveClean("123", false);
    EXPECT_FALSE(std::filesystem::exists(paths.wqd));
    EXPECT_FALSE(std::filesystem::exists(paths.wqdbin));
    EXPECT_TRUE(std::filesystem::exists(paths.wqm));
    EXPECT_TRUE(std::filesystem::exists(paths.pathXml));
    saver.AutoSaveClean("123", true);
    EXPECT_FALSE(std::filesystem::exists(autoSave / "123"));

    // Only an id's own folder: never the auto-save folder itself or what lies beside it.
    test::WriteText(autoSave / "auto_save.wqd", "x");
    // Joined to the auto-save folder, "" and "." mean that folder itself, ".." its parent, and
    // "../autosave" leads back to it. Removing any of these would take the copies of other
    // documents along.
    for (const char* id : {"", ".", "..", "../autosave"}) saver.AutoSaveClean(id, true);
    EXPECT_TRUE(std::filesystem::exists(autoSave / "auto_save.wqd"));
    // Cleaning an id that has no folder must not create one on the way.
    saver.AutoSaveClean("456", true);
    EXPECT_FALSE(std::filesystem::exists(autoSave / "456"));
}

// Adds the start-up side: LeaveBehind writes the folder of a run that ended early, and Recover
// notes what the saver hands over, so a test compares the two without a real window.
class MainAutoSaveRecoverTest : public MainAutoSaveTest {
protected:
    // What a run killed after a finished auto-save leaves: the ".wqm", the pair, the path file.
    void LeaveBehind(const std::string& id, const std::wstring& title, bool withWqm = true) {
        const TAutoSavePaths paths = saver.AutoSavePath(id);
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQDProject(&window.Page(), paths.wqd, paths.wqdbin, &info));
        if (withWqm) {
            ASSERT_TRUE(SaveWQMProject(&window.Page(), paths.wqm, &info));
        }
        ASSERT_TRUE(CMangaAutoSave::ProcessDone(paths.pathXml, title));
    }
    // With taken false the callback answers as if no window could be made for the page.
    void Recover(bool taken = true) {
        saver.AutoSaveRecover(*AM(), nullptr,
                              [this, taken](std::unique_ptr<CMangaEngine> page, const std::string& id,
                                            const std::wstring& path) {
                                  // The page is moved in, so the fixture owns it even when the
                                  // callback then refuses it.
                                  adopted.push_back({std::move(page), id, path});
                                  return taken;
                              });
    }
    struct TAdopted {
        std::unique_ptr<CMangaEngine> page;
        std::string id;
        std::wstring path;
    };
    std::vector<TAdopted> adopted;
};

TEST_F(MainAutoSaveRecoverTest, AFolderThatNamesNoDocumentGoesUnasked) {
    const TAutoSavePaths paths = saver.AutoSavePath("11");
    CWQDSaveInfo info;
    // Folder 11 has a readable pair but no path file, and folder 12 is empty. A page alone is not
    // enough to be asked about.
    ASSERT_TRUE(SaveWQDProject(&window.Page(), paths.wqd, paths.wqdbin, &info));
    saver.AutoSavePath("12");
    Recover();
    EXPECT_FALSE(std::filesystem::exists(autoSave / "11"));
    EXPECT_FALSE(std::filesystem::exists(autoSave / "12"));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(adopted.empty());
}

TEST_F(MainAutoSaveRecoverTest, NoRemovesTheFolderAndYesHandsItsPageToANewWindow) {
    const std::wstring title = L"/home/artist/p01.wqm";
    LeaveBehind("21", title);
    services.answer = DA_No;
    Recover();
    // The question is the message text, an empty line and the title from the path file.
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(53) + L"\n\n" + title});
    EXPECT_FALSE(std::filesystem::exists(autoSave / "21"));
    EXPECT_TRUE(adopted.empty());

    LeaveBehind("22", title);
    services.answer = DA_Yes;
    Recover();
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_EQ(adopted[0].id, "22");
    EXPECT_EQ(adopted[0].path, title);
    test::ExpectSamePages(*adopted[0].page, window.Page());
    // The folder stays until the recovered window is saved or closed.
    EXPECT_TRUE(std::filesystem::exists(Paths("22").wqm));
    // One question for each of the two folders, and no failure message after the Yes.
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST_F(MainAutoSaveRecoverTest, WithoutItsWqmThePairOpensAndAnUnreadablePathFileAsksForUntitled) {
    LeaveBehind("31", L"/home/artist/p02.wqm", false);
    // Cut off in the middle of the tag: the file is there, so the folder is not dropped unasked,
    // but no title can be read from it.
    test::WriteText(Paths("31").pathXml, "<Tolvex path=");
    services.answer = DA_Yes;
    Recover();
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(53) + L"\n\nUntitled"});
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_EQ(adopted[0].path, L"Untitled");
    test::ExpectSamePages(*adopted[0].page, window.Page());
}

TEST_F(MainAutoSaveRecoverTest, AFolderWhosePageCannotBeReadIsKeptAndTheFailureShown) {
    LeaveBehind("41", L"/home/artist/p03.wqm");
    // Shorter than the header, so it cannot be opened. The readable pair beside it is not used in
    // its place, and the failure names the ".wqm".
    test::WriteText(Paths("41").wqm, "wqdpack");
    services.answer = DA_Yes;
    Recover();
    EXPECT_TRUE(adopted.empty());
    // The first message is the question, the second the failure.
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1], MainStr(34) + L"\n\n" + PathText(Paths("41").wqm));
    EXPECT_TRUE(std::filesystem::exists(Paths("41").wqm));
    EXPECT_TRUE(std::filesystem::exists(Paths("41").pathXml));

    // Nor does a page that no window could take lose its folder.
    std::filesystem::remove_all(autoSave / "41");
    LeaveBehind("42", L"/home/artist/p04.wqm");
    services.messages.clear();
    Recover(false);
    EXPECT_EQ(services.messages.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(Paths("42").wqm));
}

} // namespace
} // namespace kiln
