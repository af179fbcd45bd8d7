/*
 * Turns hue and scales saturation and value in integer arithmetic. CHsvShift fixes the steps once,
 * and the FilterHSV forms pass their pixels to its Apply through a CLastColor. The tiled form
 * makes one CLastColor per tile, because the worker pool runs tiles at once and the cache is
 * written without a lock; the CHsvShift they share is only read.
 */
#include "core/filters/filter_hsv.h"

#include "core/filters/mask_mix.h"
#include "core/filters/range_tiles_mt.h"
#include "core/geometry/grad_mask.h"
#include "core/image/blend_normal.h"
#include "core/image/color_models.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Remembers the last colour's result: painted layers hold long runs of one colour.
class CLastColor {
public:
    // Keeps a reference, so the shift has to outlive this object.
    explicit CLastColor(const CHsvShift& shift) : m_shift(shift) {}
    TBpp32 operator()(TBpp32 c) {
        // Without m_valid, a first pixel equal to the zeroed m_in would get the zeroed m_out
        // without Apply ever running.
        if (!m_valid || c != m_in) {
            m_in = c;
            m_out = m_shift.Apply(c);
            m_valid = true;
        }
        return m_out;
    }

private:
    const CHsvShift& m_shift;
    TBpp32 m_in{};
    TBpp32 m_out{};
    bool m_valid = false;
};

// The integer part of x, held to lo..hi (NaN gives lo): no cast of a huge factor overflows.
int TruncIn(double x, int lo, int hi) {
    return x > lo ? x < hi ? int(x) : hi : lo;
}

} // namespace

// Factors are held in thousandths, cut to 0..1000000: 1.5 becomes 1500, and a negative or NaN
// factor becomes 0.
CHsvShift::CHsvShift(double hue, double saturation, double value)
    : m_hueStep(TruncIn(std::fmod(hue, 360.0) * 10, -3600, 3600)),
      m_satMul(TruncIn(saturation * 1000, 0, 1000000)), m_valMul(TruncIn(value * 1000, 0, 1000000)) {
    // -30 degrees arrives as -300 and becomes 3300. With the step in 0..3599, Apply needs at most
    // one subtraction to wrap. A NaN hue arrives as -3600 and ends as no turn.
    if (m_hueStep < 0) m_hueStep += 3600;
    if (m_hueStep >= 3600) m_hueStep -= 3600;
}

TBpp32 CHsvShift::Apply(TBpp32 c) const {
    // The integer model's round trip alone moves some colours by a level or two.
    if (m_hueStep == 0 && m_satMul == 1000 && m_valMul == 1000) return c;
    int h = 0, s = 0, v = 0;
    RGB2HSV_INT(c, &h, &s, &v);
    // A hue of -1 marks a grey; adding the step would make it a real hue.
    if (h != -1) {
        h += m_hueStep;
        if (h >= 3600) h -= 3600;
    }
    // 64-bit: a factor far above 2 must clamp, not wrap.
    const int64_t sat = int64_t(s) * m_satMul, val = int64_t(v) * m_valMul;
    // The bound is the first product that would divide to 1001. Saturation 600 at factor 1.5 gives
    // 900000, so 900; 800 gives 1200000 and is held at 1000.
    s = sat < 1001000 ? int(sat / 1000) : 1000;
    v = val < 256000 ? int(val / 1000) : 255;
    HSV2RGB_INT(h, s, v, &c);
    return c;
}

bool FilterHSV(const CFilterInfo& info, CImageTile32& image, double hue, double saturation, double value) {
    const CHsvShift shift(hue, saturation, value);
    return ForRangeTilesMT(info, image, [&](CImage32& tile, int left, int top) {
        CLastColor shifted(shift);
        for (int y = 0; y < CImageTile32::kSide; ++y) {
            TBpp32* row = tile.PixelAddressNC(0, y);
            for (int x = 0; x < CImageTile32::kSide; ++x) {
                TBpp32& p = row[x];
                if (p.a == 0) continue;
                const int m =
                    GradMaskAt(info.mask, int64_t(left) + x + info.ofsX, int64_t(top) + y + info.ofsY);
                // Tested before the conversion, so unselected pixels cost no HSV round trip and do
                // not displace the cached colour.
                if (m == 0) continue;
                const TBpp32 n = shifted(p);
                p = m == 255
                        ? n
                        : TBpp32{MixByMask(n.b, p.b, m), MixByMask(n.g, p.g, m), MixByMask(n.r, p.r, m), p.a};
            }
        }
    });
}

void FilterHSV(CImage32& image, double hue, double saturation, double value) {
    const CHsvShift shift(hue, saturation, value);
    CLastColor shifted(shift);
    for (int y = 0; y < image.height; ++y) {
        TBpp32* row = image.PixelAddressNC(0, y);
        for (int x = 0; x < image.width; ++x) row[x] = shifted(row[x]);
    }
}

void FilterHSV(CImage32& image, const CImage8& mask, double hue, double saturation, double value) {
    const CHsvShift shift(hue, saturation, value);
    CLastColor shifted(shift);
    // Only the area common to both is walked, so neither buffer is read past its edge if the sizes
    // differ.
    const int w = std::min(image.width, mask.width), h = std::min(image.height, mask.height);
    for (int y = 0; y < h; ++y) {
        TBpp32* row = image.PixelAddressNC(0, y);
        const TBpp8* m = mask.PixelAddressNC(0, y);
        for (int x = 0; x < w; ++x) {
            if (m[x].v == 0) continue;
            const TBpp32 n = shifted(row[x]);
            PixelSet(&row[x], &n, m[x].v);
        }
    }
}

} // namespace kiln
