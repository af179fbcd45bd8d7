#include "app/dialogs/form_progress_model.h"

#include <algorithm>
#include <cmath>

int CProgressModel::BarPosition(const kiln::CProgressCallbackInfo& info) {
    double percent = -1.0;
    if (info.kind == kiln::CProgressCallbackInfo::KindPercent) percent = info.percent;
    if (info.kind == kiln::CProgressCallbackInfo::KindStep && info.stepCount > 0)
        percent = 100.0 * info.step / info.stepCount;
    if (!(percent >= 0.0)) return -1;
    return int(std::lround(std::min(percent, 100.0)));
}
