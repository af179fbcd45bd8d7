// A process killed at any moment of an auto-save, a ".wqm" save or a fast save leaves files that
// open and nothing else for good: a child saves generation after generation until it is killed
// at a random moment, twenty times over; what it left is opened after each kill, and the next
// save into the folder leaves only the saved files. The child is this test program started
// again: a bare fork would inherit the locks the parent's other threads held at that moment.
#include "core/fileio/manga_auto_save.h"

#include "base/fake_tick.h"
#include "base/test_files.h"
#include "core/base/temp_beside.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/fileio/wqm_save_fast.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace kiln {
namespace {

constexpr int kSide = 256;

// The generation a saved page holds, painted into every pixel of its two layers.
uint32_t Colour(uint32_t generation) {
    return 0xFF000000u | generation;
}

void Report(const std::filesystem::path& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    const std::string text = line + "\n";
    if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size())) ::_exit(3);
    ::close(fd);
}

// The child: auto-saves, saves "page.wqm" and fast-saves "fast.wqm" from it generation after
// generation, reporting each generation's start and end, until it is killed. It never returns;
// a failure exits. Named temporaries stand for file systems without unnamed ones.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, uint32_t base, bool named) {
    NAllowUnnamedTemporaries(!named);
    // Every read of the tick is a second later, so each cycle is due after its minute.
    CFakeTick clock(0, 1000);
    CMangaEngine page{nullptr, nullptr};
    test::BuildStack(page, {{Layer32bpp, 1}, {Layer32bpp, 2}}, kSide, kSide);
    CMangaUndo undo;
    CMangaAutoSave save;
    for (uint32_t generation = base + 1;; ++generation) {
        for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->img32.Fill(Bpp32(Colour(generation)));
        ++undo.m_revision;
        page.edited = true;
        Report(folder / "report", "S " + std::to_string(generation));
        page.title = L"page.wqm";
        int result;
        do
            result =
                save.Process(&page, &undo, {folder / "auto_save.wqm", folder / "auto_save_path.xml"}, false);
        while (result == AutoSaveStarted || result == AutoSaveLayer || result == AutoSaveIdle);
        CWQDSaveInfo info;
        if (result != AutoSaveFinished || !SaveWQMProject(&page, folder / "page.wqm", &info)) ::_exit(2);
        page.LayerAt(0)->SetEdited(true);
        CWQDSaveFastInfo fast;
        if (!SaveWQMProjectFast(&page, &fast, folder / "page.wqm", folder / "fast.wqm")) ::_exit(4);
        Report(folder / "report", "D " + std::to_string(generation));
    }
}

constexpr char kChildFolder[] = "TOLVEX_SAVE_UNTIL_KILLED";
constexpr char kChildTest[] = "--gtest_filter=AutoSaveKillChild.SavesUntilKilled";

// Starts this program as the child; everything exec needs is built before the fork.
pid_t StartChild(const std::filesystem::path& folder, uint32_t base, bool named) {
    std::vector<std::string> env = {std::string(kChildFolder) + "=" + folder.native(),
                                    "TOLVEX_CHILD_BASE=" + std::to_string(base),
                                    std::string("TOLVEX_CHILD_NAMED=") + (named ? "1" : "0")};
    // Not the runner's shard or output settings: the child runs its one test whatever the shard.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 6) != "GTEST_") env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = "tests_fileio", filter = kChildTest;
    char* argv[] = {program.data(), filter.data(), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        ::execve("/proc/self/exe", argv, envp.data());
        ::_exit(5);
    }
    return child;
}

TEST(AutoSaveKillChild, SavesUntilKilled) {
    const char* folder = std::getenv(kChildFolder);
    if (!folder) GTEST_SKIP() << "the kill test starts this in a process of its own";
    SaveUntilKilled(folder, uint32_t(std::stoul(std::getenv("TOLVEX_CHILD_BASE"))),
                    std::string(std::getenv("TOLVEX_CHILD_NAMED")) == "1");
}

// The generation a ".wqm" opens to, 0 when it does not open whole.
uint32_t OpenedGeneration(const std::filesystem::path& wqm) {
    CMangaEngine page{nullptr, nullptr};
    CWQDOpenInfo info;
    if (!IsValidWQMFileStrict(wqm) || !OpenWQMProject(&page, wqm, nullptr, &info, nullptr) ||
        page.LayerCount() != 2)
        return 0;
    const uint32_t colour = page.LayerAt(1)->img32.PixelGet(kSide - 1, kSide - 1).Word();
    return page.LayerAt(0)->img32.PixelGet(0, 0).Word() == colour ? colour & 0xFFFFFF : 0;
}

TEST(AutoSaveKillTest, AKilledSaveLeavesTheLastGenerationOrTheNext) {
    test::TempFolder folder;
    std::mt19937 random(37);
    uint32_t done = 0, started = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const size_t reportedBefore = test::ReadText(folder / "report").size();
        const pid_t child = StartChild(folder.path(), uint32_t(run) * 1000, run % 2 == 1);
        ASSERT_GE(child, 0);
        // Let it finish a generation, then kill it somewhere in the next ones.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool finished = false;
        while (!finished && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            finished = test::ReadText(folder / "report").find('D', reportedBefore) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        ASSERT_TRUE(finished) << "the child finished no generation";

        std::istringstream report(test::ReadText(folder / "report").substr(reportedBefore));
        char kind;
        for (uint32_t generation; report >> kind >> generation;) (kind == 'D' ? done : started) = generation;
        ASSERT_NE(done, 0u);
        const uint32_t autoSaved = OpenedGeneration(folder / "auto_save.wqm");
        EXPECT_TRUE(autoSaved == done || autoSaved == started) << autoSaved << " " << done << " " << started;
        const uint32_t saved = OpenedGeneration(folder / "page.wqm");
        EXPECT_TRUE(saved == done || saved == started) << saved << " " << done << " " << started;
        EXPECT_EQ(CMangaAutoSave::Fullpath(folder / "auto_save_path.xml"), L"page.wqm");

        // The next save into the folder sweeps whatever the killed one left.
        CMangaEngine next{nullptr, nullptr};
        test::BuildStack(next, {{Layer32bpp, 1}}, 8, 8);
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&next, folder / "next.wqm", &info));
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename());
        names.erase("fast.wqm"); // absent while no fast save has ended
        EXPECT_EQ(names, (std::set<std::string>{"auto_save.wqm", "auto_save_path.xml", "next.wqm", "page.wqm",
                                                "report"}));
    }
}

} // namespace
} // namespace kiln
