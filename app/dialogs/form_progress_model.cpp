/*
 * Turns a progress report into a bar position and a status text, choosing by the report's kind
 * which of its fields count.
 */
#include "app/dialogs/form_progress_model.h"

#include "core/text/message_catalogue.h"
#include "core/text/message_parameters.h"

#include <algorithm>

namespace {

constexpr int kBarMax = 100;

// At least 1, so the division in BarPosition never meets zero.
int Steps(const kiln::CProgressCallbackInfo& info) {
    return std::max(info.stepCount, 1);
}

} // namespace

int CProgressModel::BarPosition(const kiln::CProgressCallbackInfo& info) {
    double position = 0.0;
    if (info.kind == kiln::CProgressCallbackInfo::KindPercent) position = info.percent;
    if (info.kind == kiln::CProgressCallbackInfo::KindStep) position = 100.0 * info.step / Steps(info);
    // 250 gives 50; a negative count such as -30 gives 70, because the added 100 lifts the
    // remainder back into range.
    if (info.kind == kiln::CProgressCallbackInfo::KindCount)
        return (info.count % kBarMax + kBarMax) % kBarMax;
    // Written as a negation so that NaN also gives 0.
    if (!(position > 0.0)) return 0;
    return int(std::min(position, double(kBarMax)));
}

std::wstring CProgressModel::StatusText(const kiln::CProgressCallbackInfo& info, uint32_t now) const {
    // Set before S() builds the text. Unsigned subtraction survives a tick wrap: from 0xFFFFFF00
    // to 0x2E8 is 1000 ms, one second.
    kiln::SParam(0, std::to_wstring(uint32_t(now - m_start) / 1000));
    const std::wstring elapsed = kiln::S(kiln::MsgSecondsElapsed);
    switch (info.kind) {
    case kiln::CProgressCallbackInfo::KindPercent:
        if (info.percent == 0.0) return {};
        return std::to_wstring(int(info.percent)) + L" % (" + elapsed + L")";
    case kiln::CProgressCallbackInfo::KindStep:
        return std::to_wstring(info.step) + L"/" + std::to_wstring(Steps(info)) + L" (" + elapsed + L")";
    default:
        return elapsed;
    }
}
