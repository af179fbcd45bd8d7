/*
 * Renders an editable list of anchors into the 65536 entries of a gradient map. Make walks the
 * list in its stored order without sorting: EntryOf turns positions into entries, ColorOf settles
 * each anchor's colour and Mix blends between neighbours. Where the spans of two pairs overlap,
 * the later pair overwrites the earlier.
 */
#include "core/geometry/grad_map_maker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr int kLast = kGradMapSize - 1;

// The table index of a position, NaN and out-of-range values clamped so no span runs past the
// table.
int EntryOf(double position) {
    // The test is negated so that NaN, which fails every ordered comparison, lands on entry 0.
    if (!(position > 0.0)) return 0;
    if (!(position < 1.0)) return kLast;
    return int(position * kLast);
}

TBpp32 ColorOf(const CGradMapMaker32::Anchor& anchor, TBpp32 foreground, TBpp32 background) {
    if (anchor.kind != CGradMapMaker32::KindForeground && anchor.kind != CGradMapMaker32::KindBackground)
        return anchor.color;
    TBpp32 c = anchor.kind == CGradMapMaker32::KindForeground ? foreground : background;
    c.a = uint8_t(std::clamp(anchor.alpha, 0.0, 1.0) * 255.0);
    return c;
}

uint8_t Mix(uint8_t from, uint8_t to, double u) {
    // The scaled difference is truncated toward zero, so for u in 0..1 the result stays between
    // both ends: from 200 to 100 at u = 0.255 it is 200 - 25 = 175.
    return uint8_t(int(from) + int((int(to) - int(from)) * u));
}

} // namespace

void CGradMapMaker32::Init(std::wstring name, TGradationType type, TGradationWrap wrap) {
    m_name = std::move(name);
    m_type = type;
    m_wrap = wrap;
    m_anchors.clear();
}

void CGradMapMaker32::AddAnchor(int kind, double alpha, int interpolation, double position) {
    m_anchors.push_back(Anchor{kind, alpha, TBpp32{}, interpolation, position});
}

void CGradMapMaker32::AddAnchor(TBpp32 color, int interpolation, double position) {
    m_anchors.push_back(Anchor{KindFixed, 1.0, color, interpolation, position});
}

// The pointer leads into the vector's storage, so adding or removing anchors can invalidate it.
CGradMapMaker32::Anchor* CGradMapMaker32::GetAnchor(int index) {
    return index >= 0 && index < AnchorCount() ? &m_anchors[size_t(index)] : nullptr;
}

void CGradMapMaker32::RemoveAnchor(int index) {
    if (index >= 0 && index < AnchorCount()) m_anchors.erase(m_anchors.begin() + index);
}

bool CGradMapMaker32::Make(CGradMap<TBpp32>* map, TBpp32 foreground, TBpp32 background) const {
    if (m_anchors.size() < 2) {
        TBpp32* table = map->Allocate();
        if (!table) return false;
        for (int i = 0; i < kGradMapSize; i++) {
            const uint8_t grey = uint8_t(i * 255 / kGradMapSize);
            table[i] = TBpp32{grey, grey, grey, 255};
        }
        return true;
    }
    TBpp32* table = map->Table() ? map->Table() : map->Allocate();
    if (!table) return false;
    TBpp32 last = ColorOf(m_anchors[0], foreground, background);
    std::fill(table, table + EntryOf(m_anchors[0].position), last);
    int tail = 0;
    for (size_t k = 0; k + 1 < m_anchors.size(); k++) {
        const Anchor& from = m_anchors[k];
        const int h = EntryOf(from.position), g = EntryOf(m_anchors[k + 1].position);
        // Two neighbouring anchors on the same entry give a hard edge: their pair is skipped,
        // which also keeps n above zero for the division below.
        if (h >= g) continue;
        const TBpp32 start = ColorOf(from, foreground, background);
        const TBpp32 end = ColorOf(m_anchors[k + 1], foreground, background);
        const int n = g - h;
        for (int m = 0; m < n; m++) {
            // u ends at (n - 1) / n, so a blended span stops just short of the end colour, which
            // the next ascending pair writes as its start.
            double u = double(m) / n;
            if (from.interpolation == InterpCosine) u = (1.0 - std::cos(std::numbers::pi * u)) / 2.0;
            // A step gives the whole span the end anchor's colour.
            if (from.interpolation == InterpStep) u = 1.0;
            last = TBpp32{Mix(start.b, end.b, u), Mix(start.g, end.g, u), Mix(start.r, end.r, u),
                          Mix(start.a, end.a, u)};
            table[h + m] = last;
        }
        tail = g - 1;
    }
    std::fill(table + tail, table + kGradMapSize, last);
    return true;
}

} // namespace kiln
