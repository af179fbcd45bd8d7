#include "core/view/ruler_marks.h"

#include "core/base/numeric.h"
#include "core/base/units.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kiln {

namespace {

constexpr int64_t kNone = -9999999;
// Ticks closer than this keep only the label steps.
constexpr int kTickGap = 5;
// Labels closer than this are left out.
constexpr int kLabelGap = 20;
// Below these pixels per centimetre only whole centimetres get ticks, and nothing a label.
constexpr double kMillimetreTicks = 50.0;
constexpr double kLabels = 12.0;

int LabelStep(int lengthMm) {
    return lengthMm < 1000 ? 10 : lengthMm < 10000 ? 100 : 1000;
}

int TickStart(int j) {
    return j % 10 == 0 ? 4 : j % 5 == 0 ? 9 : 14;
}

} // namespace

int RulerLengthMm(int pagePixels, int dpi, bool turnedOrMirrored) {
    const int n = TruncToInt(Pixel2Cm(pagePixels * 10.0, dpi));
    return turnedOrMirrored ? TruncToInt(n * 1.5) : n;
}

TRulerMarks RulerMarks(double origin, double pixelsPerCm, int lengthMm, int direction, int bandLength) {
    TRulerMarks marks;
    const int u = LabelStep(lengthMm);
    const double step = pixelsPerCm / 10.0;
    for (const int pass : {1, -1}) {
        const int sign = pass * direction;
        int64_t lastTick = kNone, lastLabel = kNone;
        for (int j = 0; j <= lengthMm; ++j) {
            const int64_t x = int64_t(std::floor(origin + sign * j * step));
            // Past the band's far side nothing more shows.
            if ((sign > 0 && x - kLabelGap > bandLength) || (sign < 0 && x + kLabelGap < 0)) break;
            const bool crowded = j > 0 && ((std::llabs(x - lastTick) < kTickGap && j % u != 0) ||
                                           (pixelsPerCm < kMillimetreTicks && j % 10 != 0));
            if (!crowded) {
                // Ticks before the band's near side are counted but not kept.
                if (x >= -1 && x <= bandLength)
                    marks.ticks.push_back({int(x), TickStart(j), j % (10 * u) == 0});
                lastTick = x;
            }
            const bool candidate = j % u == 0 && (j == 0 || std::llabs(x - lastLabel) > kLabelGap);
            if (!candidate || pixelsPerCm < kLabels) continue;
            // A candidate outside the band still keeps the next one its distance away.
            lastLabel = x;
            if (x + kLabelGap >= 0 && x - kLabelGap <= bandLength)
                marks.labels.push_back({int(x), j / 10, j == 0});
        }
    }
    return marks;
}

} // namespace kiln
