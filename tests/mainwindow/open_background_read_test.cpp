// A reader off the window's thread and the window's side of it, on a clock the test steps: the
// reader stops at its next report after Cancel whatever step it was at, a Cancel at the very end
// still throws the read away, a failure stays a failure, and the progress window shows only for a
// read that lasts.
#include "app/mainwindow/open/open_background_read.h"
#include "core/control/progress_hooks.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <new>

namespace kiln {
namespace {

class CFakeProgress : public CProgressWindow {
public:
    void Initialize() override { ++initialized; }
    void SetCancelEnabled(bool enabled) override { cancelEnabled = enabled; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool Visible() const override { return visible; }
    void ProcessMessages() override {}
    bool Report(const CProgressCallbackInfo& info) override {
        last = info;
        ++reports;
        if (cancelAtStep >= 0 && info.kind == CProgressCallbackInfo::KindStep && info.step == cancelAtStep)
            cancelled = true;
        return !cancelled;
    }

    int initialized = 0;
    bool cancelEnabled = false;
    bool visible = false;
    int reports = 0;
    int cancelAtStep = -1;
    bool cancelled = false;
    CProgressCallbackInfo last;
};

// A reader of `steps` reports that waits after each until the window's side has looked at it,
// so the test decides exactly which report a Cancel follows.
class CLockstepReader {
public:
    explicit CLockstepReader(int steps) : m_steps(steps) {}

    bool Read(TProgressCallback callback) {
        for (int i = 0; i < m_steps; ++i) {
            CProgressCallbackInfo info;
            info.SetStep(i, m_steps);
            const bool goOn = callback(info);
            std::unique_lock lock(m_mutex);
            m_made = i + 1;
            m_wake.notify_all();
            if (!goOn) return false;
            m_wake.wait(lock, [&] { return m_seen > i; });
        }
        return true;
    }
    // Waits for report i, then lets the reader go on past it.
    void WaitFor(int i) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_made > i; });
    }
    void Release(int i) {
        const std::lock_guard lock(m_mutex);
        m_seen = i + 1;
        m_wake.notify_all();
    }
    int Made() {
        const std::lock_guard lock(m_mutex);
        return m_made;
    }

private:
    const int m_steps;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_made = 0;
    int m_seen = 0;
};

TEST(OpenBackgroundReadTest, ACancelAtAnyReportStopsTheReaderAtItsNextAndThrowsTheReadAway) {
    constexpr int kSteps = 5;
    for (int cancelAt = 0; cancelAt < kSteps; ++cancelAt) {
        CLockstepReader reader(kSteps);
        CFakeProgress window;
        window.cancelAtStep = cancelAt;
        CBackgroundRead read([&](TProgressCallback callback) { return reader.Read(callback); });
        {
            COpenProgress progress(read, &window, 0);
            EXPECT_EQ(window.initialized, 1);
            EXPECT_TRUE(window.cancelEnabled);
            for (int i = 0; i <= cancelAt; ++i) {
                reader.WaitFor(i);
                progress.Step(10);
                EXPECT_EQ(window.last.step, i);
                reader.Release(i);
            }
            EXPECT_EQ(read.Wait(), CBackgroundRead::Cancelled) << cancelAt;
            // The report after the Cancel was the reader's last, unless the Cancel came at the end.
            EXPECT_EQ(reader.Made(), std::min(cancelAt + 2, kSteps)) << cancelAt;
            EXPECT_FALSE(progress.Step(20));
        }
        EXPECT_FALSE(window.visible);
    }
}

TEST(OpenBackgroundReadTest, AReadThatEndsBeforeTheWindowsStepKeepsItsAnswer) {
    for (const bool answer : {true, false}) {
        CFakeProgress window;
        CBackgroundRead read([&](TProgressCallback) { return answer; });
        COpenProgress progress(read, &window, 0);
        while (progress.Step(5)) {
        }
        EXPECT_EQ(read.Wait(), answer ? CBackgroundRead::Read : CBackgroundRead::Failed);
        EXPECT_GE(window.reports, 1);
    }
    // A reader that throws has not read.
    CBackgroundRead read([](TProgressCallback) -> bool { throw std::bad_alloc(); });
    EXPECT_EQ(read.Wait(), CBackgroundRead::Failed);
}

TEST(OpenBackgroundReadTest, TheWindowShowsOnlyForAReadThatLasts) {
    CLockstepReader reader(2);
    CFakeProgress window;
    CBackgroundRead read([&](TProgressCallback callback) { return reader.Read(callback); });
    {
        COpenProgress progress(read, &window, 1000);
        reader.WaitFor(0);
        EXPECT_TRUE(progress.Step(1000 + COpenProgress::kShowDelay - 1));
        EXPECT_FALSE(window.visible);
        EXPECT_TRUE(progress.Step(1000 + COpenProgress::kShowDelay));
        EXPECT_TRUE(window.visible);
        reader.Release(0);
        reader.WaitFor(1);
        reader.Release(1);
        EXPECT_EQ(read.Wait(), CBackgroundRead::Read);
    }
    EXPECT_FALSE(window.visible);

    // One that has ended by the step after the delay never shows it.
    CFakeProgress quick;
    CBackgroundRead done([](TProgressCallback) { return true; });
    done.Wait();
    COpenProgress progress(done, &quick, 0);
    EXPECT_FALSE(progress.Step(COpenProgress::kShowDelay * 10));
    EXPECT_FALSE(quick.visible);
}

TEST(OpenBackgroundReadTest, WithoutAWindowTheReadRunsAndLeavingCancelsIt) {
    CBackgroundRead read([](TProgressCallback) { return true; });
    COpenProgress progress(read, nullptr, 0);
    EXPECT_EQ(read.Wait(), CBackgroundRead::Read);
    EXPECT_FALSE(progress.Step(1));

    // A reader that only stops when told does stop when the read is left.
    bool stopped = false;
    {
        CBackgroundRead endless([&](TProgressCallback callback) {
            while (callback(CProgressCallbackInfo())) {
            }
            stopped = true;
            return true;
        });
    }
    EXPECT_TRUE(stopped);
}

} // namespace
} // namespace kiln
