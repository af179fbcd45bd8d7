// The effect-line generators against their geometry written out here from the random draws of the
// same seed: counts, end points and widths of every line, the cull that still takes each line's
// draws, the scale, the ellipse, the wave, the spindle, the mask bounds and the layer offset; then
// what reaches the pixels of the three destination depths.
#include "core/base/random.h"
#include "core/filters/filter_line_parallel.h"
#include "core/filters/filter_line_radial.h"
#include "core/filters/filter_line_urchin.h"
#include "core/image/image_tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

// The generator run and the model both restart from this seed, so their draws agree one for one.
constexpr uint32_t kLineSeed = 1;
constexpr double kPi = std::numbers::pi;

// The next value of the thread's generator, as the generators take it.
double NextDraw() {
    // Dividing by a double keeps the fraction; a draw of 32767 becomes 1.0.
    return NRand() / 32767.0;
}

// The dialogs' defaults: width 33 x 0.25, density 25 %, length and spacing randomness 20 %.
template <class Gen> Gen LineDefaults() {
    // Fields not set here, such as len and the wave settings, keep the generator's own defaults.
    Gen g;
    g.width = 8.25;
    g.density = 0.25;
    g.lenRandom = 0.2;
    g.densityRandom = 0.2;
    return g;
}

// The part of a line the models predict. For radial and urchin lines a is the outer end and b the
// inner one; for parallel lines a is the start. The width w is half of what an untapered urchin
// band measures across.
struct TEnds {
    CVector2d a, b;
    double w;
};

void ExpectSameLines(const std::vector<TEffectLine>& got, const std::vector<TEnds>& want) {
    // The loop indexes both vectors by the expected count, so a difference in size has to stop
    // here.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].a.x, want[i].a.x, 1e-9);
        EXPECT_NEAR(got[i].a.y, want[i].a.y, 1e-9);
        EXPECT_NEAR(got[i].b.x, want[i].b.x, 1e-9);
        EXPECT_NEAR(got[i].b.y, want[i].b.y, 1e-9);
        EXPECT_NEAR(got[i].w, want[i].w, 1e-9);
    }
}

// The generator and the rectangle are taken by value because Rasterlize can change both: it writes
// the mask bounds into the rectangle and moves the clip by the layer offset. The copy also keeps
// the pointer to the local vector out of the caller's generator.
std::vector<TEffectLine> RadialLines(CFilterLineRadial g, NRECT ref, double scale, double cx, double cy) {
    std::vector<TEffectLine> out;
    g.drawn = &out;
    NSrand(kLineSeed);
    g.Rasterlize(&ref, scale, cx, cy);
    return out;
}

std::vector<TEffectLine> ParallelLines(CFilterLineParallel g, NRECT ref, double scale) {
    std::vector<TEffectLine> out;
    g.drawn = &out;
    NSrand(kLineSeed);
    g.Rasterlize(&ref, scale);
    return out;
}

// Reseeding right before Rasterlize matters: any draw taken in between would shift the values of
// all the lines.
std::vector<TEffectLine> UrchinLines(CFilterLineUrchin g, NRECT ref, double scale, double cx, double cy) {
    std::vector<TEffectLine> out;
    g.drawn = &out;
    NSrand(kLineSeed);
    g.Rasterlize(&ref, scale, cx, cy);
    return out;
}

// Randomness only widens a line: at width 8.25, scale 1 and widthRandom 0.5, a draw of 1 gives
// 8.25 * 2.5 = 20.625, and a draw of 0 leaves 8.25.
double LineWidth(const CFilterLineBase& g, double rw, double scale) {
    return g.width * scale * (1 + 3 * rw * g.widthRandom);
}

// The wave takes between 0 and 2 * wavePower off a radial position, so it moves ends inward. Zero
// waves need their own case, since the formula would give sin(0) = 0 and still pull every line in
// by wavePower. The phase counts in full turns.
double WaveOf(const CFilterLineBase& g, double t) {
    return g.waveNum == 0 ? 0.0 : g.wavePower * (1 + std::sin(g.waveNum * (t - 2 * kPi * g.wavePhase)));
}

// Every line of the seed, unclipped, at scale 1, with centre (cx, cy).
std::vector<TEnds> RadialModel(const CFilterLineRadial& g, const NRECT& ref, double cx, double cy) {
    // The radius reaches the farthest corner of the reference from the given centre, which need
    // not be its middle. For the 1000 x 1000 page and centre (420, 610) that corner is (1000, 0),
    // at about 841.7.
    double r = 0;
    for (double x : {0, 1})
        for (double y : {0, 1})
            r = std::max(r, std::hypot(ref.x + x * ref.width - cx, ref.y + y * ref.height - cy));
    // A positive aspect stretches the ellipse across and a negative one down. At -0.6 the factors
    // are bx = 0.7 and ay = 1 with outer = 1.3 r, so the half axes are 0.91 r across and 1.3 r
    // down.
    const double k = g.aspect, bx = k < 0 ? 1 + k / 2 : 1, ay = k > 0 ? 1 - k / 2 : 1;
    const double outer = r * (1 + std::abs(k) / 2);
    // On the 1000 x 1000 page, 2 pi * 707.1 / 8.25 * 0.25 is 134.6, cut to 134. The minimum of 1
    // covers a reference of no size, where r is 0, and keeps the step below from dividing by zero.
    const int n = std::max(1, int(2 * kPi * r / g.width * g.density));
    const double step = 2 * kPi / n;
    NSrand(kLineSeed);
    std::vector<TEnds> out;
    for (int i = 0; i < n; ++i) {
        // Three draws per line, in the order angle, length, width. The declarators are evaluated
        // left to right, so reordering them would pair the draws with the wrong properties.
        const double ra = NextDraw(), rl = NextDraw(), rw = NextDraw();
        const double t = i * step + ra * step * g.densityRandom;
        const double l = g.len * (1 - rl * g.lenRandom);
        // The inner end as a fraction of the outer radius: length 0.5 with lenRandom 0.2 and a
        // draw of 1 gives l = 0.4 and s = 0.6. The wave then pulls it inward, and the clamp at 0
        // stops it at the centre instead of crossing to the other side.
        const double s = std::clamp(std::min(1.0, 1 - l) - WaveOf(g, t), 0.0, 1.0);
        out.push_back({{cx + outer * std::cos(t) * bx, cy + outer * std::sin(t) * ay},
                       {cx + s * outer * std::cos(t) * bx, cy + s * outer * std::sin(t) * ay},
                       LineWidth(g, rw, 1)});
    }
    return out;
}

std::vector<TEnds> ParallelModel(const CFilterLineParallel& g, const NRECT& ref) {
    // The halving is in integers before the sum becomes a double, so a width of 601 puts the
    // centre 300 from the left edge and 301 from the right. The radius below therefore comes from
    // the farther corner.
    const double mx = ref.x + ref.width / 2, my = ref.y + ref.height / 2;
    double r = 0;
    for (double x : {0, 1})
        for (double y : {0, 1})
            r = std::max(r, std::hypot(ref.x + x * ref.width - mx, ref.y + y * ref.height - my));
    // The lines share the circle's diameter: 1414.2 / 8.25 * 0.25 is 42.86 on the page, cut to 42,
    // which leaves a spacing of 33.67.
    const int n = std::max(1, int(2 * r / g.width * g.density));
    const double spacing = 2 * r / n;
    const double ux = std::cos(g.rad), uy = std::sin(g.rad);
    NSrand(kLineSeed);
    std::vector<TEnds> out;
    for (int i = 0; i < n; ++i) {
        // The order here is length, position, width, unlike the radial lines, which draw their
        // position first.
        const double rl = NextDraw(), rp = NextDraw(), rw = NextDraw();
        const double l = 2 * r * g.len * (1 - rl * g.lenRandom);
        // Offsets across the lines start at -r, and the jitter goes one way only. With
        // densityRandom 0.2 it adds up to 0.4 of a spacing, so neighbours cannot change places.
        const double p = i * spacing - r + 2 * rp * g.densityRandom * spacing;
        // The start lies r behind the centre along the direction (ux, uy) and p along its
        // perpendicular (-uy, ux).
        const double sx = mx - r * ux - p * uy, sy = my - r * uy + p * ux;
        out.push_back({{sx, sy}, {sx + l * ux, sy + l * uy}, LineWidth(g, rw, 1)});
    }
    return out;
}

std::vector<TEnds> UrchinModel(const CFilterLineUrchin& g, const NRECT& ref, double cx, double cy) {
    // Integer halves again: 1001 x 601 gives half axes of 500 and 300. The spikes lie on this
    // inscribed ellipse, while their number follows the distance to the corner.
    const int rx = ref.width / 2, ry = ref.height / 2;
    const int n = std::max(1, int(2 * kPi * std::sqrt(rx * rx + ry * ry) / g.width * g.density));
    const double step = 2 * kPi / n;
    NSrand(kLineSeed);
    std::vector<TEnds> out;
    for (int i = 0; i < n; ++i) {
        // Four draws per spike; the offset draw is taken even when offsetRandom is 0, which keeps
        // the later spikes on the same values.
        const double ra = NextDraw(), rl = NextDraw(), ro = NextDraw(), rw = NextDraw();
        const double t = i * step + ra * step * g.densityRandom;
        const double l = g.len * (1 - rl * g.lenRandom);
        // Half of the lost length goes to each end, so a shortened spike stays in the middle of
        // its band. With len 0.5 and l = 0.4, o is 0.05 and the spike runs from 0.95 to 0.55,
        // centred on 0.75 like the full one from 1 to 0.5. The random offset then pushes it
        // inward.
        const double o = (g.len - l) / 2 + ro * g.offsetRandom;
        const double tOut = std::clamp(1 - o - WaveOf(g, t), 0.0, 1.0);
        const double tIn = std::clamp(1 - l - o - WaveOf(g, t), 0.0, 1.0);
        out.push_back({{cx + tOut * rx * std::cos(t), cy + tOut * ry * std::sin(t)},
                       {cx + tIn * rx * std::cos(t), cy + tIn * ry * std::sin(t)},
                       LineWidth(g, rw, 1)});
    }
    return out;
}

const NRECT kLinePage(0, 0, 1000, 1000);

TEST(FilterLine, CountsAtTheDialogDefaults) {
    EXPECT_EQ(RadialLines(LineDefaults<CFilterLineRadial>(), kLinePage, 1, 500, 500).size(), 134u);
    EXPECT_EQ(UrchinLines(LineDefaults<CFilterLineUrchin>(), kLinePage, 1, 500, 500).size(), 134u);
    EXPECT_EQ(ParallelLines(LineDefaults<CFilterLineParallel>(), kLinePage, 1).size(), 42u);
    // A point draws one line.
    const NRECT point(7, 9, 0, 0);
    EXPECT_EQ(RadialLines(LineDefaults<CFilterLineRadial>(), point, 1, 7, 9).size(), 1u);
    EXPECT_EQ(UrchinLines(LineDefaults<CFilterLineUrchin>(), point, 1, 7, 9).size(), 1u);
    EXPECT_EQ(ParallelLines(LineDefaults<CFilterLineParallel>(), point, 1).size(), 1u);
}

TEST(FilterLine, RadialOuterEndsLieOnTheCircleThroughTheFarthestCorner) {
    const std::vector<TEffectLine> lines =
        RadialLines(LineDefaults<CFilterLineRadial>(), kLinePage, 1, 500, 500);
    for (const TEffectLine& line : lines)
        EXPECT_NEAR(std::hypot(line.a.x - 500, line.a.y - 500), 707.1068, 1e-4);
}

// Off-centre origins and odd sizes are chosen on purpose: they tell the farthest corner from the
// nearest, and integer halving from exact halving, which a centred square page would not.
TEST(FilterLine, EveryLineAsItsDrawsSay) {
    CFilterLineRadial radial = LineDefaults<CFilterLineRadial>();
    radial.widthRandom = 0.5;
    ExpectSameLines(RadialLines(radial, kLinePage, 1, 420, 610), RadialModel(radial, kLinePage, 420, 610));
    radial.aspect = -0.6;
    radial.waveNum = 7;
    radial.wavePower = 0.2;
    radial.wavePhase = 0.3;
    ExpectSameLines(RadialLines(radial, NRECT(-50, 20, 800, 600), 1, 300, 200),
                    RadialModel(radial, NRECT(-50, 20, 800, 600), 300, 200));

    CFilterLineParallel parallel = LineDefaults<CFilterLineParallel>();
    parallel.len = 0.75;
    parallel.widthRandom = 1;
    for (double rad : {0.0, kPi / 2, 2.5, -kPi / 4}) {
        parallel.rad = rad;
        ExpectSameLines(ParallelLines(parallel, NRECT(10, 30, 900, 701), 1),
                        ParallelModel(parallel, NRECT(10, 30, 900, 701)));
    }

    CFilterLineUrchin urchin = LineDefaults<CFilterLineUrchin>();
    urchin.offsetRandom = 0.3;
    urchin.widthRandom = 0.25;
    ExpectSameLines(UrchinLines(urchin, NRECT(0, 0, 1001, 601), 1, 500, 300),
                    UrchinModel(urchin, NRECT(0, 0, 1001, 601), 500, 300));
    urchin.waveNum = 3;
    urchin.wavePower = 0.25;
    ExpectSameLines(UrchinLines(urchin, kLinePage, 1, 500, 500), UrchinModel(urchin, kLinePage, 500, 500));
}

// The lines a clip keeps are those whose ends do not both lie beyond one side of it (grown by the
// margin), each with the end points of the unclipped rendering.
std::vector<TEnds> KeptByClip(const std::vector<TEnds>& all, NRECT clip, int margin) {
    // Grows the local copy only; the caller's clip keeps its size.
    clip.Extend(margin, margin);
    std::vector<TEnds> out;
    for (const TEnds& e : all) {
        // The tests are strict, so a line that ends exactly on an edge is kept. Being kept does
        // not mean crossing the clip: with clip (0, 0, 300, 200), a line from (-100, 150) to (50,
        // 350) passes outside the lower left corner, yet lies wholly beyond no single side.
        const bool left = std::max(e.a.x, e.b.x) < clip.x;
        const bool right = std::min(e.a.x, e.b.x) > clip.Right();
        const bool top = std::max(e.a.y, e.b.y) < clip.y;
        const bool bottom = std::min(e.a.y, e.b.y) > clip.Bottom();
        if (!left && !right && !top && !bottom) out.push_back(e);
    }
    return out;
}

std::vector<TEnds> ScaledEnds(std::vector<TEnds> lines, double scale) {
    // The width scales along with the ends.
    for (TEnds& e : lines) e = {e.a * scale, e.b * scale, e.w * scale};
    return lines;
}

// A culled line that skipped its draws would hand them to the next one, and the lines after it
// would all differ from the model. The clip is given at full scale, so the expected lines are
// culled at scale 1 and shrunk afterwards.
TEST(FilterLine, CulledLinesStillTakeTheirDraws) {
    const NRECT clips[] = {NRECT(0, 0, 300, 200), NRECT(600, 650, 400, 350), NRECT(450, 0, 1, 1000)};
    CFilterLineRadial radial = LineDefaults<CFilterLineRadial>();
    radial.widthRandom = 0.5;
    CFilterLineParallel parallel = LineDefaults<CFilterLineParallel>();
    parallel.rad = 0.3;
    CFilterLineUrchin urchin = LineDefaults<CFilterLineUrchin>();
    urchin.offsetRandom = 0.5;
    for (const NRECT& clip : clips) {
        SCOPED_TRACE(clip.x);
        radial.clip = parallel.clip = urchin.clip = clip;
        const std::vector<TEnds> radialAll = RadialModel(radial, kLinePage, 500, 500);
        const std::vector<TEnds> radialKept = KeptByClip(radialAll, clip, 0);
        // Makes sure the clip really drops some lines; otherwise the comparisons would say nothing
        // about culling.
        ASSERT_LT(radialKept.size(), radialAll.size());
        ExpectSameLines(RadialLines(radial, kLinePage, 1, 500, 500), radialKept);
        ExpectSameLines(RadialLines(radial, kLinePage, 0.5, 500, 500), ScaledEnds(radialKept, 0.5));
        // Spacing 33.67: the parallel cull keeps 67 more pixels around the clip.
        ExpectSameLines(ParallelLines(parallel, kLinePage, 0.5),
                        ScaledEnds(KeptByClip(ParallelModel(parallel, kLinePage), clip, 67), 0.5));
        ExpectSameLines(UrchinLines(urchin, kLinePage, 0.25, 500, 500),
                        ScaledEnds(KeptByClip(UrchinModel(urchin, kLinePage, 500, 500), clip, 0), 0.25));
    }
}

TEST(FilterLine, ParallelCullMarginIsTwoSpacings) {
    // Horizontal lines; a clip below them all keeps the lowest only while it is 67 pixels away.
    CFilterLineParallel g = LineDefaults<CFilterLineParallel>();
    const std::vector<TEnds> all = ParallelModel(g, kLinePage);
    // Rows count downward, so the lowest line has the largest y.
    const double lowest = std::max_element(all.begin(), all.end(), [](const TEnds& p, const TEnds& q) {
                              return p.a.y < q.a.y;
                          })->a.y;
    // Growing this clip by 67 puts its top at floor(lowest), which is not below the line, so the
    // line stays. One pixel further down the top is floor(lowest) + 1 and the line goes. The next
    // line up is at least 0.6 of a spacing, about 20 pixels, higher and is culled in both cases.
    g.clip = NRECT(-1000, int(std::floor(lowest)) + 67, 3000, 10);
    EXPECT_EQ(ParallelLines(g, kLinePage, 1).size(), 1u);
    g.clip.y += 1;
    EXPECT_EQ(ParallelLines(g, kLinePage, 1).size(), 0u);
}

TEST(FilterLine, RadialEllipseFromTheAspect) {
    // Aspect 1: radius 1.5 R across and 0.75 R down; aspect -1 the other way round.
    const double r = std::hypot(500, 500);
    for (const double aspect : {1.0, -1.0, 0.0}) {
        SCOPED_TRACE(aspect);
        CFilterLineRadial g = LineDefaults<CFilterLineRadial>();
        g.aspect = aspect;
        const double rx = aspect < 0 ? 0.75 * r : aspect > 0 ? 1.5 * r : r;
        const double ry = aspect > 0 ? 0.75 * r : aspect < 0 ? 1.5 * r : r;
        for (const TEffectLine& line : RadialLines(g, kLinePage, 1, 500, 500)) {
            // Dividing by the half axes maps the ellipse to the unit circle, so a single distance
            // checks both directions.
            EXPECT_NEAR(std::hypot((line.a.x - 500) / rx, (line.a.y - 500) / ry), 1.0, 1e-9);
        }
    }
}

TEST(FilterLine, WaveCrestBringsTheInnerEndToTheCentre) {
    CFilterLineRadial g = LineDefaults<CFilterLineRadial>();
    g.densityRandom = 0;
    g.lenRandom = 0;
    g.wavePower = 0.5;
    g.waveNum = 4;
    g.wavePhase = 0.1875; // line 0 at angle 0 sits on a crest: sin(4 x -3 pi / 2) = 1
    const std::vector<TEffectLine> waved = RadialLines(g, kLinePage, 1, 500, 500);
    EXPECT_NEAR(waved[0].b.x, 500, 1e-9);
    EXPECT_NEAR(waved[0].b.y, 500, 1e-9);
    // Without waves their settings change nothing: every inner end at half the radius.
    g.waveNum = 0;
    for (const TEffectLine& line : RadialLines(g, kLinePage, 1, 500, 500))
        EXPECT_NEAR(std::hypot(line.b.x - 500, line.b.y - 500), std::hypot(500, 500) / 2, 1e-9);
}

TEST(FilterLine, ParallelLinesStartOnTheFarSideOfTheCircle) {
    CFilterLineParallel g = LineDefaults<CFilterLineParallel>();
    const NRECT ref(100, 200, 601, 400); // centre (400, 400), farthest corner (701, 600)
    const double r = std::hypot(301, 200);
    // At a quarter turn the lines run down the page, since y grows downward, and start above the
    // reference at the top of the circle.
    g.rad = kPi / 2;
    for (const TEffectLine& line : ParallelLines(g, ref, 1)) {
        EXPECT_NEAR(line.a.y, 400 - r, 1e-9);
        EXPECT_GT(line.b.y, line.a.y);
        EXPECT_NEAR(line.b.x, line.a.x, 1e-9);
    }
    g.rad = 0;
    for (const TEffectLine& line : ParallelLines(g, ref, 1)) {
        EXPECT_NEAR(line.a.x, 400 - r, 1e-9);
        EXPECT_GT(line.b.x, line.a.x);
    }
}

// Where along a spike (0 at its outer end) an outline vertex lies.
double AlongSpike(const TEffectLine& line, const CVector2d& v) {
    // Projects the vertex onto the spike's axis and divides by the squared length, which gives 0
    // at a and 1 at b whatever the sideways offset. The ends must differ, or the division is by
    // zero.
    const CVector2d d = line.b - line.a;
    return ((v.x - line.a.x) * d.x + (v.y - line.a.y) * d.y) / d.LengthSquared();
}

TEST(FilterLine, UrchinOutlineFollowsTheTaperSwitches) {
    CFilterLineUrchin g = LineDefaults<CFilterLineUrchin>();
    // The widest part is a flat stretch of 0.05 of the length that starts at 0.95 * center, so it
    // stays within the spike: center 0.5 gives 0.475 to 0.525, and center 1 ends exactly at the
    // inner tip.
    struct {
        double center, lo, hi;
    } const spindles[] = {{0, 0, 0.05}, {1, 0.95, 1}, {0.5, 0.475, 0.525}};
    for (const auto& s : spindles) {
        SCOPED_TRACE(s.center);
        g.center = s.center;
        const TEffectLine line = UrchinLines(g, kLinePage, 1, 500, 500).front();
        ASSERT_EQ(line.outline.size(), 6u);
        // The outline runs from the outer tip along one side (1, 2) to the inner tip (3) and back
        // along the other (4, 5), so 1 pairs with 5 and 2 with 4.
        EXPECT_EQ(line.outline[0], line.a);
        EXPECT_EQ(line.outline[3], line.b);
        EXPECT_NEAR(AlongSpike(line, line.outline[1]), s.lo, 1e-9);
        EXPECT_NEAR(AlongSpike(line, line.outline[2]), s.hi, 1e-9);
        EXPECT_NEAR(AlongSpike(line, line.outline[5]), s.lo, 1e-9);
        EXPECT_NEAR(AlongSpike(line, line.outline[4]), s.hi, 1e-9);
    }
    // One switch: a triangle pointed at that end; none: a band.
    g.outside = true;
    g.inside = false;
    TEffectLine line = UrchinLines(g, kLinePage, 1, 500, 500).front();
    ASSERT_EQ(line.outline.size(), 3u);
    EXPECT_EQ(line.outline[2], line.a);
    g.outside = false;
    g.inside = true;
    line = UrchinLines(g, kLinePage, 1, 500, 500).front();
    ASSERT_EQ(line.outline.size(), 3u);
    EXPECT_EQ(line.outline[2], line.b);
    g.inside = false;
    line = UrchinLines(g, kLinePage, 1, 500, 500).front();
    ASSERT_EQ(line.outline.size(), 4u);
    EXPECT_NEAR(std::hypot(line.outline[0].x - line.outline[1].x, line.outline[0].y - line.outline[1].y),
                2 * line.w, 1e-9);
    EXPECT_NEAR(std::hypot(line.outline[2].x - line.outline[3].x, line.outline[2].y - line.outline[3].y),
                2 * line.w, 1e-9);
}

TEST(FilterLine, UrchinSpikesStayInsideTheInscribedEllipseAndOffsetsMoveThemInward) {
    CFilterLineUrchin g = LineDefaults<CFilterLineUrchin>();
    const NRECT page(0, 0, 1000, 600);
    // Distance from the centre in units of the half axes 500 and 300: 1 on the inscribed ellipse,
    // less inside.
    auto radius = [](const CVector2d& p) { return std::hypot((p.x - 500) / 500, (p.y - 300) / 300); };
    const std::vector<TEffectLine> plain = UrchinLines(g, page, 1, 500, 300);
    g.offsetRandom = 0.3;
    const std::vector<TEffectLine> moved = UrchinLines(g, page, 1, 500, 300);
    ASSERT_EQ(plain.size(), moved.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // The slack of 1e-12 is for rounding. Equality has to pass as well, since a small offset
        // draw can leave a spike where it was.
        EXPECT_LE(radius(plain[i].a), 1 + 1e-12);
        EXPECT_LE(radius(moved[i].a), radius(plain[i].a) + 1e-12);
        EXPECT_LE(radius(moved[i].b), radius(plain[i].b) + 1e-12);
    }
}

TEST(FilterLine, MaskBoundsReplaceTheReferenceAndTheOffsetMovesClipAndCentre) {
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(1000, 1000));
    for (int y = 300; y < 350; ++y)
        for (int x = 200; x < 300; ++x) mask.PixelSet(x, y, TBpp8{255});
    const NRECT bounds(200, 300, 100, 50);

    CFilterLineParallel parallel = LineDefaults<CFilterLineParallel>();
    parallel.mask = &mask;
    // Rasterlize is called directly here, because the helper works on a copy of the rectangle and
    // would hide the bounds written back to it.
    NRECT ref = kLinePage;
    std::vector<TEffectLine> lines;
    parallel.drawn = &lines;
    NSrand(kLineSeed);
    parallel.Rasterlize(&ref, 1);
    EXPECT_EQ(ref, bounds);
    parallel.mask = nullptr;
    ExpectSameLines(lines, ParallelModel(parallel, bounds));

    CFilterLineUrchin urchin = LineDefaults<CFilterLineUrchin>();
    urchin.mask = &mask;
    ExpectSameLines(UrchinLines(urchin, kLinePage, 1, 250, 325), UrchinModel(urchin, bounds, 250, 325));
    CFilterLineRadial radial = LineDefaults<CFilterLineRadial>();
    radial.mask = &mask;
    ExpectSameLines(RadialLines(radial, kLinePage, 1, 250, 325), RadialModel(radial, bounds, 250, 325));

    // A layer at (30, -20) of the page: the lines and the clip in its pixels.
    radial.mask = nullptr;
    radial.ofsX = 30;
    radial.ofsY = -20;
    radial.clip = NRECT(0, 0, 400, 400);
    std::vector<TEnds> want = RadialModel(radial, kLinePage, 500, 500);
    // Page to layer coordinates subtracts the offset (30, -20), hence the shift by (-30, 20). The
    // ellipse itself is still laid out from the page rectangle and centre.
    for (TEnds& e : want) e = {e.a + CVector2d(-30, 20), e.b + CVector2d(-30, 20), e.w};
    ExpectSameLines(RadialLines(radial, kLinePage, 1, 500, 500),
                    KeptByClip(want, NRECT(-30, 20, 400, 400), 0));
    ref = kLinePage;
    radial.drawn = nullptr;
    // Called on the generator itself to see its clip field rewritten in place. The helper call
    // above moved the clip of a copy, so this one still starts from (0, 0, 400, 400).
    radial.Rasterlize(&ref, 1, 500, 500);
    EXPECT_EQ(radial.clip, NRECT(-30, 20, 400, 400));
    EXPECT_EQ(ref, kLinePage);
}

TEST(FilterLine, AClipApartFromEveryLineDrawsNothing) {
    CImageTile8 dst;
    ASSERT_TRUE(dst.Resize(1000, 1000));
    CFilterLineRadial g = LineDefaults<CFilterLineRadial>();
    g.clip = NRECT(5000, 5000, 10, 10);
    NRECT ref = kLinePage;
    NSrand(kLineSeed);
    g.Rasterlize(&dst, &ref, 1, 500, 500, TBpp8{255});
    // No cell may even be allocated: culled lines must leave the destination untouched, not merely
    // blank.
    EXPECT_TRUE(dst.AllocatedRect().IsNull());
}

TEST(FilterLine, EveryDepthTakesTheSameCoverage) {
    // All three destinations at once: the 32-bit alpha is the 8-bit coverage, and the 1-bit layer
    // takes ink where the coverage is high.
    CImageTile32 d32;
    CImageTile8 d8;
    CImageTile1 d1;
    ASSERT_TRUE(d32.Resize(600, 600) && d8.Resize(600, 600) && d1.Resize(600, 600));
    CFilterLineUrchin g = LineDefaults<CFilterLineUrchin>();
    g.dst32 = &d32;
    g.dst8 = &d8;
    g.dst1 = &d1;
    g.color32 = TBpp32{10, 20, 30, 255};
    g.color8 = TBpp8{255};
    g.color1 = TBpp1{1};
    NRECT ref(0, 0, 600, 600);
    NSrand(kLineSeed);
    g.Rasterlize(&ref, 1, 300, 300);
    int inked = 0, mismatched = 0, strayBits = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) {
            const int c = d8.PixelGet(x, y).v;
            inked += c > 0;
            // Alpha must match at every pixel, but red only where there is ink.
            mismatched += d32.PixelGet(x, y).a != c || (c > 0 && d32.PixelGet(x, y).r != 30);
            // Checked one way only: a bit needs some coverage under it, while a lightly covered
            // edge pixel may stay without a bit.
            strayBits += d1.PixelGet(x, y).v != 0 && c == 0;
        }
    // Guards the two zero counts below, which blank images would also satisfy.
    EXPECT_GT(inked, 10000);
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(strayBits, 0);
}

TEST(FilterLine, LineModeDrawsOnePixelLinesBetweenTheEnds) {
    // RadialLines lines inside a 1600 x 1600 image: each end pixel inked, and about one pixel per step
    // along the longer axis, on the 8-bit and the 1-bit destination alike.
    for (const bool oneBit : {false, true}) {
        SCOPED_TRACE(oneBit);
        CImageTile8 d8;
        CImageTile1 d1;
        ASSERT_TRUE(d8.Resize(1600, 1600) && d1.Resize(1600, 1600));
        CFilterLineRadial g = LineDefaults<CFilterLineRadial>();
        g.lineMode = true;
        if (oneBit)
            g.dst1 = &d1, g.color1 = TBpp1{1};
        else
            g.dst8 = &d8, g.color8 = TBpp8{255};
        std::vector<TEffectLine> lines;
        g.drawn = &lines;
        // The outer ends lie 707 from (800, 800), between 93 and 1507, so the image edge cuts off
        // no ink and the count below can be compared with the full lengths.
        NRECT ref(300, 300, 1000, 1000);
        NSrand(kLineSeed);
        g.Rasterlize(&ref, 1, 800, 800);
        auto ink = [&](int x, int y) { return oneBit ? d1.PixelGet(x, y).v != 0 : d8.PixelGet(x, y).v != 0; };
        // Some pixel next to the end's own.
        auto near = [&](const CVector2d& p) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (ink(int(p.x) + dx, int(p.y) + dy)) return true;
            return false;
        };
        int steps = 0, count = 0;
        for (const TEffectLine& line : lines) {
            EXPECT_TRUE(near(line.a));
            EXPECT_TRUE(near(line.b));
            // A line from (0, 0) to (10, 4) covers 11 columns: the longer difference plus one for
            // the first pixel.
            steps += int(std::max(std::abs(line.b.x - line.a.x), std::abs(line.b.y - line.a.y))) + 1;
        }
        for (int y = 0; y < 1600; ++y)
            for (int x = 0; x < 1600; ++x) count += ink(x, y);
        // The lower limit leaves room for lines that share pixels, the upper one for about two
        // pixels a step. Lines filled at their width of 8.25 would go far beyond it.
        EXPECT_GT(count, steps * 0.9);
        EXPECT_LT(count, steps * 2.1);
    }
}

} // namespace
} // namespace kiln
