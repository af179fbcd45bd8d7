#pragma once
// Repeat tiles of traditional Japanese patterns in two colours. Each generator resizes the
// image to the pattern's period and overwrites every pixel: the background first (a bg of alpha
// 0 leaves the gaps transparent), then the motifs in fg. Motifs that cross a tile edge are drawn
// on both sides, so tiles laid edge to edge with wrap-around join into the endless pattern.
// s is the size in pixels (the dialog passes 12..512); aa switches anti-aliasing.
#include "core/geometry/vector2.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <vector>

namespace kiln {

class CWagara {
public:
    using Points = std::vector<CVector2<double>>;

    // Tiles built from filled areas: discs, masks, rectangles and triangles.
    static void Seigaiha(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Sippou(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Sippou2(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Sangi(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    // variant: longer feathers (3s instead of 2s).
    static void Yagasuri(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool variant, bool aa);
    static void Uroko(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Chidori(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    // density 5..100 (lower values act as 5): the dot radius is density / 200 x s.
    static void Mizutama(CImage32& image, int s, TBpp32 fg, TBpp32 bg, int density, bool aa);
    static void Suribitta(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    // Never anti-aliased.
    static void Ichimatsu(CImage32& image, int s, TBpp32 fg, TBpp32 bg);
    static void Hundou(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);

    // Tiles drawn from bands, outlines and lattices.
    static void HishiSeigaiha(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Kikkou(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Asanoha(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Tatewaku(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Higaki(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);
    static void Sayagata(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa);

    // One fan of six concentric discs of radius r, 5r/6, ... r/6, outermost first: on a mask
    // alternately 255 and 0; on a colour image alternately a and b.
    static void DrawSeigaiha(CImage8& mask, double cx, double cy, double r, bool aa);
    static void DrawSeigaiha(CImage32& image, double cx, double cy, double r, TBpp32 a, TBpp32 b, bool aa);

    // Replaces points by the band of width w along the hexagon (cx - a, cy - b), (cx, cy - 2b),
    // (cx + a, cy - b), (cx + a, cy + b), (cx, cy + 2b), (cx - a, cy + b).
    static void SetKikkou(Points& points, double cx, double cy, double a, double b, double w);

    // The interlocked key's four lattice steps of length d, 60, 120 and 60 degrees apart.
    static void SayagataUnit(double d, CVector2<double>& e0, CVector2<double>& e1, CVector2<double>& e2,
                             CVector2<double>& e3);
    // Moves point by k steps along step i (0..3).
    static void GetSayagata(double d, CVector2<double>& point, int i, int k);
    // The same, then appends the moved point.
    static void PushSayagata(double d, Points& points, CVector2<double>& point, int i, int k);
    // Fills one interlocked-key motif whose first vertex is (x, y).
    static void DrawSayagata(double d, CImage32& image, double x, double y, TBpp32 fg, bool aa);
};

} // namespace kiln
