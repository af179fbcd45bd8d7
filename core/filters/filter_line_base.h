#pragma once
// What the three effect-line generators (radial, parallel, sea-urchin) share: the settings, the
// destinations with their colours, and the drawing of one line (cull, outline, fill, progress).
// A generator is a short-lived value: fill its fields, seed the thread's generator (NSrand) and
// call one Rasterlize entry once. Every line takes all its random values before it is culled, so
// with one seed a clipped preview at a reduced scale shows exactly the lines of the full result.
//
// The dialogs use a generator twice: for the preview straight into the view's work image
// (work32 with the foreground colour, work8 with Color8, work1 with Color1), with clip = the
// visible page and the layer's offset; and for OK into a page-sized CImageTile8 coverage image
// with value 255, oversample on, no offset, clip = the selection's bounds (or null), which
// CMangaAfter::Fill32_, Fill8_, Fill1_ or Fill1HT_ then paint into the layer under one undo record.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/geometry/vector2.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <vector>

namespace kiln {

// One line as it is filled: its end points in destination pixels after the scale (a to b, the
// order of the one-pixel line), its half-width and its outline.
struct TEffectLine {
    CVector2d a, b;
    double w = 0;
    std::vector<CVector2d> outline;
};

class CFilterLineBase {
public:
    // Page pixels; lines whose two ends lie beyond the same side of it are skipped (the line's
    // width is not looked at). Null culls nothing. Moved by (-ofsX, -ofsY) when rendering.
    NRECT clip;
    // Each line drawn as a one-pixel line between its ends instead of its filled outline.
    bool lineMode = false;
    // Anti-aliased outlines sampled on 4 x 4 sub-rows instead of 4.
    bool oversample = false;
    CImageTile32* dst32 = nullptr;
    CImageTile8* dst8 = nullptr;
    CImageTile1* dst1 = nullptr;
    TBpp32 color32{};
    TBpp8 color8{};
    TBpp1 color1{};
    // Selection mask; when set its exact bounds replace the reference rectangle.
    CImageTile8* mask = nullptr;
    // The destination layer's origin in page pixels.
    int ofsX = 0;
    int ofsY = 0;
    // One step report per drawn line. With stopped set, a report that answers false sets it and
    // the lines after it are skipped; without, the answer is ignored.
    TProgressCallback callback = nullptr;
    bool* stopped = nullptr;
    bool aa = true;
    double len = 0.5;
    // Half-width in pixels of a line's thick end.
    double width = 10.0;
    // Lines per width of circumference (radial, urchin) or of diameter (parallel).
    double density = 0.5;
    double lenRandom = 0.1;
    // Forward jitter of each line's angle or position, as a fraction of one step.
    double densityRandom = 0.2;
    // Up to (1 + 3 x widthRandom) times as wide.
    double widthRandom = 0.0;
    // Waves per full turn, 0 for none; their amplitude as a fraction of the radius, phase in turns.
    int waveNum = 0;
    double wavePower = 0.1;
    double wavePhase = 0.0;
    // When set, every line that passes the cull is appended here as it is drawn (for exporting
    // the outlines, and for checking them).
    std::vector<TEffectLine>* drawn = nullptr;

    // Stores the distance between the two points in *far when it is larger.
    static void FarLength(double x1, double y1, double x2, double y2, double* far);

protected:
    enum class TShape { Tapered, Band, Spindle };

    // One line before it is scaled: end points in layer pixels, its width draw r_w, its outline
    // (built from a to b, thick at a for a taper, or from b to a when flipped) and, for a
    // spindle, where it is widest.
    struct TLineCore {
        CVector2d a, b;
        double widthDraw = 0;
        TShape shape = TShape::Tapered;
        bool flip = false;
        double centre = 0.5;
    };

    // Store a destination of one depth with its colour.
    void SetTarget(CImageTile32* dst, TBpp32 color) {
        dst32 = dst;
        color32 = color;
    }
    void SetTarget(CImageTile8* dst, TBpp8 color) {
        dst8 = dst;
        color8 = color;
    }
    void SetTarget(CImageTile1* dst, TBpp1 color) {
        dst1 = dst;
        color1 = color;
    }

    // The mask's exact bounds into *ref when there is a mask.
    void TakeMaskBounds(NRECT* ref) const;
    // The clip (when set) and the centre moved into the destination layer's pixels.
    void MoveToLayer(double* cx, double* cy);
    // max(1, trunc(span / width x density)).
    int LineCount(double span) const;
    // Culls line i of n against clip grown by margin on every side, then scales, outlines, draws
    // and reports it.
    void Emit(int i, int n, const TLineCore& line, double scale, int margin);
};

} // namespace kiln
