// The dab loop: which segment is ready to draw, where along it the dabs fall, each dab's
// radius, opacity and sampling, and the hand-over to the blend.
#include "core/base/manga_bench.h"
#include "core/base/numeric.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_placement.h"
#include "core/brush/manga_brush.h"
#include "core/brush/pixel_get_average.h"

#include <cmath>

namespace kiln {

namespace {

constexpr int kBenchDabs = 20;
constexpr int kBenchBlend = 21;

// The share of the picked-up paint a watercolour stroke keeps: the kind's colour-refill
// parameter in percent taken away.
double WaterColorKeep(TBrushType type, const CBrushInfo& brush) {
    const int index = type == BrushWC ? 1 : type == BrushBitmapWC ? 5 : type == BrushScatterWC ? 7 : -1;
    return index < 0 ? 1.0 : 1.0 - brush.property.values[index] / 100.0;
}

// 17 x 17 samples over the square of side d / 2 centred on (x, y).
std::vector<CVector2<double>> PickupGrid(double x, double y, double d) {
    std::vector<CVector2<double>> points;
    points.reserve(17 * 17);
    for (int k = 0; k <= 16; ++k)
        for (int j = 0; j <= 16; ++j) points.emplace_back(x - d / 4 + j * d / 32, y - d / 4 + k * d / 32);
    return points;
}

} // namespace

bool CMangaBrush::Update(CBrushStroke* stroke, NRECT* out, CMangaBrushUpdateInfo* info, bool smooth) {
    if (out) out->SetNull();
    if (!stroke || stroke->Count() == 0) return false;
    const int n = stroke->Count();
    // The newest point moves the curve of the segment before it, so that segment is the one
    // now final: one earlier along a Bezier curve than along straight lines.
    const int e = stroke->bezier ? n - 4 : n - 3;
    if (e >= 0 && stroke->averageNew && smooth) stroke->SetAverage3(e + 1);
    if ((m_type == BrushProgram || m_type == BrushBitmap || m_type == BrushBitmapWC) && e < 0) {
        m_first = true;
        return false;
    }
    return Update(stroke, out, info, e, e + 1);
}

bool CMangaBrush::UpdateShape(CBrushStroke* stroke, NRECT* out, CMangaBrushUpdateInfo* info, int from,
                              int to) {
    m_shapeMode = true;
    const bool drawn = Update(stroke, out, info, from, to);
    m_shapeMode = false;
    return drawn;
}

bool CMangaBrush::Update(CBrushStroke* stroke, NRECT* out, CMangaBrushUpdateInfo* info, int from, int to) {
    if (out) out->SetNull();
    CBrushInfo* brush = stroke ? stroke->Info() : nullptr;
    if (!out || !info || !brush || stroke->Count() == 0 || m_depth == 0) return false;
    if (m_lastTo > from) StartStroke();
    m_lastTo = to;
    if (m_first) UpdateInit(stroke, info);

    CMangaBrushParam p;
    p.stroke = stroke;
    p.info = info;
    p.radiusMax = brush->Size(info->width, 1.0) * 0.5;
    p.radiusMin = brush->Size(info->width, 0.0) * 0.5;
    MangaBench().Begin(kBenchDabs);
    bool anyDrawn = false;
    int lastIndex = from;
    for (double t = from; t < to;) {
        // Floor, not truncation: a dab at t = -0.4 belongs to segment -1 (the first point
        // repeated), not 0.4 of a segment before the start of segment 0.
        const int i = int(std::floor(t));
        double x = 0, y = 0, pressure = 0, length = 0;
        stroke->GetInterpolate(i, t - i, &x, &y, &pressure, &length);
        if (m_shapeMode && i != lastIndex) {
            lastIndex = i;
            t = i;
        }
        pressure = DabPressure(*brush, pressure);
        const double r = DabRadius(*brush, info->width, pressure, info->antiAlias);
        DabOpacity(*brush, pressure, &p.alpha, &p.pressureAlpha);
        DabSampling(&p, std::fabs(x - m_lastX), std::fabs(y - m_lastY), r);
        p.distance = Distance(x - m_lastX, y - m_lastY);
        const double interval = m_first ? 1.0 : p.distance / r;
        p.radius = r;
        p.x = x;
        p.y = y;
        p.scale = 1.0;
        bool drawn = false;
        DrawDab(&p, i, t, interval, drawn);

        if (p.segmentMode) {
            // A segment the dot kinds skipped has no ends to repaint.
            if (drawn) {
                NRECT box;
                box.Add(TruncToInt(p.segX1), TruncToInt(p.segY1));
                box.Add(TruncToInt(p.segX2), TruncToInt(p.segY2));
                box.Extend(3, 3);
                p.dirty.Add(box);
            }
        } else if (info->showOutline && m_first) {
            // The first dab repaints the brush outline the view draws around the cursor.
            const double j = p.scale * p.radiusMax + 8.0;
            const int side = TruncToInt(2.0 * j + 4.0);
            p.dirty.Add(NRECT(TruncToInt(x - j - 2.0), TruncToInt(y - j - 2.0), side, side));
            if (p.wholeRect) p.dabRect.Extend(TruncToInt(j), TruncToInt(j));
        }
        if (drawn) {
            m_first = false;
            anyDrawn = true;
            m_lastX = x;
            m_lastY = y;
        }
        const double next = t + (p.segmentMode ? 1.0 : DabStep(DabSpacing(m_type, r, info->redraw), length));
        // A step lost to rounding (an endless segment, a huge parameter) would never end.
        if (!(next > t)) break;
        t = next;
    }
    MangaBench().End(kBenchDabs);

    *out = p.dirty;
    if (p.wholeRect) {
        *out = p.dabRect;
        out->Extend(2, 2);
    }
    if (out->IsNull()) return false;
    if (m_heldBlend && BlendRedrawsItsArea())
        m_heldBlend->Add(*out);
    else
        Blend(brush, info, *out);
    stroke->AddPainted(*out);
    m_lastRect = *out;
    m_luaDirty.SetNull();
    return anyDrawn;
}

void CMangaBrush::Blend(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT& r) {
    MangaBench().Begin(kBenchBlend);
    // The pens' blends record their parts as they go (CoverageParts); the others write
    // wherever their kind does.
    if (!PenCoverage() || (m_depth != 32 && m_depth != 8)) m_changedPartsKnown = false;
    if (m_depth == 32) UpdateBlt32(brush, info, &r);
    if (m_depth == 8) UpdateBlt8(brush, info, &r);
    if (m_depth == 1) UpdateBlt1(brush, info, &r);
    MangaBench().End(kBenchBlend);
}

bool CMangaBrush::TakeChangedParts(std::vector<NRECT>* parts) {
    const bool known = m_changedPartsKnown;
    parts->clear();
    if (known) parts->swap(m_changedParts);
    m_changedParts.clear();
    m_changedPartsKnown = true;
    return known;
}

bool CMangaBrush::PenCoverage() const {
    return m_type == BrushPen || m_type == BrushDotPen || m_type == BrushErase || m_type == BrushDotErase;
}

bool CMangaBrush::BlendRedrawsItsArea() const {
    return PenCoverage() && m_depth == 32;
}

void CMangaBrush::UpdateInit(CBrushStroke* stroke, CMangaBrushUpdateInfo* info) {
    CBrushInfo* brush = stroke ? stroke->Info() : nullptr;
    if (!brush || !info || stroke->Count() == 0) return;
    const TStrokePoint& start = stroke->points.front();
    if (brush->UseWC()) {
        const double keep = WaterColorKeep(m_type, *brush);
        const auto grid = PickupGrid(start.x, start.y, brush->Size(info->width, 1.0));
        if (m_depth == 32)
            brush->waterColor.Initialize32(PixelGetAverage(*m_layer32, grid), info->color, keep);
        if (m_depth == 8) {
            const TBpp8 v = PixelGetAverage(*m_layer8, grid);
            brush->waterColor.Initialize8(TBpp32{0, 0, v.v, 0}, info->color, keep);
        }
    }
    if (m_type == BrushProgram) ++s_scriptStrokes;
    m_lastX = start.x;
    m_lastY = start.y;
}

void CMangaBrush::DrawDab(CMangaBrushParam* p, int index, double t, double interval, bool& drawn) {
    DrawDot(p, index, drawn);
    DrawProgram(p, index, interval, t, drawn);
    DrawRoller(p, interval, 0.0, drawn);
    DrawPen(p, interval, drawn);
    DrawEdge(p, interval, drawn);
    DrawEdge2(p, interval, drawn);
    DrawAir(p, interval, drawn);
    DrawWC(p, interval, drawn);
    DrawErase(p, interval, drawn);
    DrawStamp(p, interval, drawn);
    DrawPattern(p, interval, drawn);
    DrawBlur(p, interval, drawn);
    DrawFinger(p, interval, drawn);
    DrawBitmap(p, index, interval, t, drawn);
    DrawScatter(p, index, interval, t, drawn);
    DrawBitmapWC(p, index, interval, t, drawn);
    DrawScatterWC(p, index, interval, t, drawn);
}

} // namespace kiln
