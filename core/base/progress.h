#pragma once
// Progress reports of long operations. The core builds the reports and throttles them to one
// per 100 ms across the program; the receiving callback (the progress window, in the program)
// decides what a report means on screen and may ask for cancellation by answering false.
// A program-wide stage index and count scale each stage of a multi-stage job into its share
// of 0..100.
#include <cstdint>

namespace kiln {

class CProgressCallbackInfo;

// Answers true to go on, false to ask the operation to cancel where it checks.
using TProgressCallback = bool (*)(CProgressCallbackInfo);

class CProgressCallbackInfo {
public:
    enum Kind : int32_t { KindPercent = 0, KindStep = 1, KindCount = 2 };

    int32_t kind = KindPercent;
    double percent = 0.0; // 0..100 for KindPercent
    int32_t step = 0;     // KindStep: the current step of stepCount
    int32_t stepCount = 0;
    int32_t count = 0; // KindCount: a plain count

    void SetPercent(double p);
    void SetStep(int i, int n);
    void SetCount(int c);

    // Sets the stage that every percent report of the program is scaled into; count 0 means
    // no scaling. Set from the user-interface thread around the stages of one job.
    static void SetPercentStep(int index, int count);
    static void InitPercentStep();
};

// Stores the current tick in *now and answers whether a report may be delivered now; when it
// answers true the tick has been taken as the time of the last report.
bool ShouldCallback(unsigned long long* now);

// Each reporter answers true when nothing was delivered (no callback, throttled, nothing to
// report) and otherwise the callback's answer. A throttled report is dropped, not deferred.
// Reports progress i of n as a percent, scaled into the current stage.
bool CallbackPercent(TProgressCallback callback, int i, int n);
// Reports a percent, scaled into the current stage.
bool CallbackPercent(TProgressCallback callback, double percent);
// Reports step i of n, unscaled.
bool CallbackStep(TProgressCallback callback, int i, int n);
// Reports step i of n, unscaled and never throttled: for the few reports between the stages of a
// search whose answer decides whether the work goes on.
bool CallbackStage(TProgressCallback callback, int i, int n);

} // namespace kiln
