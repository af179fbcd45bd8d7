// A process killed at any moment of an auto-save or a ".wqm" save leaves files that open: this
// test runs its own program again as a child that saves generation after generation, kills it
// at random moments and opens what it left.
#include "core/fileio/manga_auto_save.h"

#include "base/fake_tick.h"
#include "base/test_files.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace kiln {
namespace {

constexpr const char* kChildFolder = "TOLVEX_KILL_TEST_FOLDER";
constexpr const char* kChildBase = "TOLVEX_KILL_TEST_BASE";

// The generation a saved page holds, painted into every pixel of its two layers.
uint32_t Colour(uint32_t generation) {
    return 0xFF000000u | generation;
}

void Report(const std::filesystem::path& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string text = line + "\n";
    ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
    ::close(fd);
}

// The child: auto-saves and saves "page.wqm" generation after generation until it is killed,
// reporting each generation's start and end.
TEST(AutoSaveKillChild, SavesUntilKilled) {
    const char* folderText = std::getenv(kChildFolder);
    if (!folderText) GTEST_SKIP() << "runs only as the child of the kill test";
    const std::filesystem::path folder = folderText;
    const uint32_t base = uint32_t(std::atoi(std::getenv(kChildBase)));
    // Every read of the tick is a second later, so each cycle is due after its minute.
    CFakeTick clock(0, 1000);
    CMangaEngine page{nullptr, nullptr};
    test::BuildStack(page, {{Layer32bpp, 1}, {Layer32bpp, 2}}, 400, 300);
    CMangaUndo undo;
    CMangaAutoSave save;
    for (uint32_t generation = base + 1;; ++generation) {
        for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->img32.Fill(Bpp32(Colour(generation)));
        ++undo.m_revision;
        page.edited = true;
        Report(folder / "report", "S " + std::to_string(generation));
        int result;
        do result = save.Process(&page, &undo, folder / "auto_save.wqd", folder / "auto_save.wqdbin", false);
        while (result == AutoSaveStarted || result == AutoSaveLayer || result == AutoSaveIdle);
        ASSERT_EQ(result, AutoSaveFinished);
        ASSERT_EQ(save.Finish(folder / "auto_save.wqd", folder / "auto_save.wqdbin", folder / "auto_save.wqm",
                              folder / "auto_save_path.xml", L"page.wqm"),
                  AutoSaveFinished);
        CWQDSaveInfo info;
        ASSERT_TRUE(SaveWQMProject(&page, folder / "page.wqm", &info));
        Report(folder / "report", "D " + std::to_string(generation));
    }
}

// The generation a ".wqm" opens to, 0 when it does not open.
uint32_t OpenedGeneration(const std::filesystem::path& wqm) {
    CMangaEngine page{nullptr, nullptr};
    CWQDOpenInfo info;
    if (!IsValidWQMFileStrict(wqm) || !OpenWQMProject(&page, wqm, nullptr, &info, nullptr) ||
        page.LayerCount() != 2)
        return 0;
    const uint32_t colour = page.LayerAt(1)->img32.PixelGet(399, 299).Word();
    return page.LayerAt(0)->img32.PixelGet(0, 0).Word() == colour ? colour & 0xFFFFFF : 0;
}

TEST(AutoSaveKillTest, AKilledSaveLeavesTheLastGenerationOrTheNext) {
    if (std::getenv(kChildFolder)) GTEST_SKIP();
    test::TempFolder folder;
    std::mt19937 random(37);
    uint32_t done = 0, started = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const size_t reportedBefore = test::ReadText(folder / "report").size();
        const std::string folderVar = std::string(kChildFolder) + "=" + folder.path().string();
        const std::string baseVar = std::string(kChildBase) + "=" + std::to_string(run * 1000);
        std::vector<std::string> env = {folderVar, baseVar};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = "/proc/self/exe", filter = "--gtest_filter=AutoSaveKillChild.SavesUntilKilled";
        char* argv[] = {self.data(), filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Let it finish a generation or more, then kill it somewhere in the next ones.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (test::ReadText(folder / "report").find('D', reportedBefore) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        std::istringstream report(test::ReadText(folder / "report").substr(reportedBefore));
        char kind;
        for (uint32_t generation; report >> kind >> generation;) (kind == 'D' ? done : started) = generation;
        ASSERT_NE(done, 0u);
        const uint32_t autoSaved = OpenedGeneration(folder / "auto_save.wqm");
        EXPECT_TRUE(autoSaved == done || autoSaved == started) << autoSaved << " " << done << " " << started;
        const uint32_t saved = OpenedGeneration(folder / "page.wqm");
        EXPECT_TRUE(saved == done || saved == started) << saved << " " << done << " " << started;
        EXPECT_EQ(CMangaAutoSave::Fullpath(folder / "auto_save_path.xml"), L"page.wqm");
    }
}

} // namespace
} // namespace kiln
