#include "core/base/progress.h"

#include "core/base/tick.h"

#include <atomic>

namespace kiln {

namespace {

constexpr uint64_t kReportIntervalMs = 100;

// Program-wide state, in practice touched only by the user-interface thread; atomics keep a
// second caller (a run started from another thread) well defined.
std::atomic<uint64_t> g_lastReportTick{0};
std::atomic<int32_t> g_stageIndex{0};
std::atomic<int32_t> g_stageCount{0};

// The throttle: takes the tick as the last report time when at least the interval has passed.
bool TakeReportTime(uint64_t now) {
    uint64_t last = g_lastReportTick.load(std::memory_order_relaxed);
    do {
        if (now - last < kReportIntervalMs) return false;
    } while (!g_lastReportTick.compare_exchange_weak(last, now, std::memory_order_relaxed));
    return true;
}

double ScaleIntoStage(double percent) {
    const int32_t count = g_stageCount.load(std::memory_order_relaxed);
    if (count == 0) return percent;
    const int32_t index = g_stageIndex.load(std::memory_order_relaxed);
    // The stage share is a whole number of percent (33 for 3 stages), as reports always were.
    const int64_t stageStart = static_cast<int64_t>(100 / count) * index;
    return percent / count + static_cast<double>(stageStart);
}

} // namespace

void CProgressCallbackInfo::SetPercent(double p) {
    kind = KindPercent;
    percent = p;
}

void CProgressCallbackInfo::SetStep(int i, int n) {
    kind = KindStep;
    step = i;
    stepCount = n;
}

void CProgressCallbackInfo::SetCount(int c) {
    kind = KindCount;
    count = c;
}

void CProgressCallbackInfo::SetPercentStep(int index, int count) {
    g_stageIndex.store(index, std::memory_order_relaxed);
    g_stageCount.store(count, std::memory_order_relaxed);
}

void CProgressCallbackInfo::InitPercentStep() {
    SetPercentStep(0, 0);
}

bool ShouldCallback(unsigned long long* now) {
    const uint64_t tick = NTick();
    if (now) *now = tick;
    return TakeReportTime(tick);
}

bool CallbackPercent(TProgressCallback callback, int i, int n) {
    if (!callback || !TakeReportTime(NTick())) return true;
    if (n == 0) return true;
    CProgressCallbackInfo info;
    info.SetPercent(ScaleIntoStage(static_cast<double>(i) / n * 100.0));
    return callback(info);
}

bool CallbackPercent(TProgressCallback callback, double percent) {
    if (!callback || !TakeReportTime(NTick())) return true;
    CProgressCallbackInfo info;
    info.SetPercent(ScaleIntoStage(percent));
    return callback(info);
}

bool CallbackStage(TProgressCallback callback, int i, int n) {
    if (!callback) return true;
    CProgressCallbackInfo info;
    info.SetStep(i, n);
    return callback(info);
}

bool CallbackStep(TProgressCallback callback, int i, int n) {
    return !callback || !TakeReportTime(NTick()) || CallbackStage(callback, i, n);
}

} // namespace kiln
