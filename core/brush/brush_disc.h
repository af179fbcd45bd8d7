#pragma once
// What the stamp and finger dabs work out once per dab and then ask of every pixel: the dab's
// box, corner and centre tests in 1/kUnit pixel (32 for the stamp, 8 for the fingers), the
// fade level from the fade table, and the rim coverage, sub-sampled like every other dab.
#include "core/geometry/distance_table.h"
#include "core/image/circle_info.h"
#include "core/image/dab_box.h"
#include "core/image/dab_pixel.h"
#include "core/image/fill_line_info.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kiln {

template <int kUnit, class Pixel> class CBrushDisc {
public:
    CBrushDisc() = default;
    CBrushDisc(const CBrushDisc&) = delete;
    CBrushDisc& operator=(const CBrushDisc&) = delete;

    // False when the radius is refused (not above 0, above 2000) or the box misses a width x
    // height image. A sampling or step below 1 counts as 1.
    bool Init(const CCircleInfo<Pixel>* info, double cx, double cy, double r, int width, int height) {
        if (!info || !DabBox(cx, cy, r, width, height, m_box)) return false;
        m_small = r <= 3.0;
        m_antialias = info->antialias;
        m_cx = int64_t(kUnit * cx);
        m_cy = int64_t(kUnit * cy);
        m_outer2 = Square(int64_t(kUnit * r));
        m_inner2 = r > 2.0 ? Square(int64_t(kUnit * (r - 2.0))) : 0;
        m_fadeSteps = int64_t(4.0 * r);
        // Without a fade table (no memory) the dab is drawn unfaded.
        m_fade.reset(info->fade ? CDistanceTable::CreateFadeTable(r, info->opacity, info->fadePower)
                                : nullptr);
        m_sampling = *info;
        m_sampling.fade = false;
        m_sampling.subSamples = std::max(m_sampling.subSamples, 1);
        m_sampling.subStepX = std::max(m_sampling.subStepX, 1);
        m_sampling.subStepY = std::max(m_sampling.subStepY, 1);
        m_rim.Init(&m_sampling, &m_box, cx, cy, r);
        return true;
    }

    const TClipFillInfo& Box() const { return m_box; }
    // Radius 3 and below: every pixel is sub-sampled.
    bool Small() const { return m_small; }
    bool Faded() const { return bool(m_fade); }

    // How many of the four corners of pixel (x, y) lie inside the circle.
    int CornersInside(int x, int y) const {
        const int64_t dx = int64_t(kUnit) * x - m_cx, dy = int64_t(kUnit) * y - m_cy;
        return Inside(dx, dy) + Inside(dx + kUnit, dy) + Inside(dx, dy + kUnit) +
               Inside(dx + kUnit, dy + kUnit);
    }
    // The top-left corner of pixel (x, y) lies within radius - 2 of the centre.
    bool CornerInCore(int x, int y) const {
        return Square(int64_t(kUnit) * x - m_cx) + Square(int64_t(kUnit) * y - m_cy) < m_inner2;
    }
    // The fade level at the centre of pixel (x, y), for a Faded() disc; 0 when the pixel is
    // skipped.
    int64_t FadeLevel(int x, int y) const {
        const int64_t d2 =
            Square(m_cx - (int64_t(kUnit) * x + kUnit / 2)) + Square(m_cy - (int64_t(kUnit) * y + kUnit / 2));
        const int64_t divisor = m_outer2 >> 8;
        if (d2 >= m_outer2 || divisor == 0) return 0;
        return m_fade.get()[(d2 >> 8) * m_fadeSteps / divisor];
    }
    // The rim coverage of pixel (x, y), 0..255; without anti-alias 0 below half, else 255.
    int Coverage(int x, int y) const {
        const int c = dab_detail::RimCoverage(m_rim, x, y);
        return m_antialias ? c : c < 128 ? 0 : 255;
    }

private:
    struct FreeTable {
        void operator()(int* table) const { std::free(table); }
    };

    static int64_t Square(int64_t v) { return v * v; }
    int Inside(int64_t dx, int64_t dy) const { return dx * dx + dy * dy < m_outer2 ? 1 : 0; }

    TClipFillInfo m_box{};
    bool m_small = false;
    bool m_antialias = true;
    int64_t m_cx = 0, m_cy = 0;
    int64_t m_outer2 = 0, m_inner2 = 0;
    int64_t m_fadeSteps = 0;
    std::unique_ptr<int, FreeTable> m_fade;
    CCircleInfo<Pixel> m_sampling; // the caller's record with its sampling made safe and no fade
    CFillLineInfo<Pixel> m_rim;    // the shared rim sampler's record
};

} // namespace kiln
