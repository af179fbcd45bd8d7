#pragma once
// What the stroke pipeline gives the renderer, built by the test: a tiled layer of one depth
// with its pre-stroke copy, page-sized work buffers, an optional selection mask, a brush and
// a stroke bound to it. Points go into the stroke as they are, without the input filters.
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/geometry/distance_table.h"
#include "core/image/dab_services.h"

#include <vector>

namespace kiln {

struct CBrushTarget {
    CImageTile32 layer32, saved32;
    CImageTile8 layer8, saved8;
    CImageTile1 layer1, saved1;
    CMangaDensity density;
    CImageTile8 mask;
    CBrushInfo brush;
    CBrushStroke stroke;
    CMangaBrushUpdateInfo info;
    CMangaBrush renderer;
    int depth;
    bool useMask = false;

    // A layer of w x h on a page of pageW x pageH.
    CBrushTarget(int depth_, int w, int h, int pageW = 0, int pageH = 0) : depth(depth_) {
        // Soft rims fade as in the program, which installs the builder at start-up.
        SetDabFadeTableBuilder(&CDistanceTable::CreateFadeTable);
        layer32.Resize(w, h);
        layer8.Resize(w, h);
        layer1.Resize(w, h);
        density.ResizeDensity(pageW ? pageW : w, pageH ? pageH : h);
        mask.Resize(pageW ? pageW : w, pageH ? pageH : h);
        stroke.SetInfo(&brush);
        stroke.bezier = false;
        stroke.averageNew = false;
        info.width = 10.0;
        renderer.SetType(BrushPen);
        Sync();
    }

    // The page's copy catches up with the layer, as outside a stroke.
    void Sync() {
        saved32.Copy(layer32);
        saved8.Copy(layer8);
        saved1.Copy(layer1);
    }

    void Kind(TBrushType type) {
        brush.SetType(type);
        renderer.SetType(type);
    }

    void Bind() {
        CImageTile8* m = useMask ? &mask : nullptr;
        if (depth == 32) renderer.Set32(&layer32, &saved32, &density, m);
        if (depth == 8) renderer.Set8(&layer8, &saved8, &density, m);
        if (depth == 1) renderer.Set1(&layer1, &saved1, &density, m);
    }

    void Add(double x, double y, double pressure = 1.0) {
        TStrokePoint p;
        p.x = x, p.y = y, p.pressure = pressure;
        stroke.points.push_back(p);
    }

    // Feeds the points one by one as the pipeline does; the union of the changed rectangles.
    NRECT Draw(const std::vector<CVector2<double>>& points, double pressure = 1.0) {
        NRECT all;
        for (const CVector2<double>& p : points) {
            Add(p.x, p.y, pressure);
            Bind();
            NRECT r;
            renderer.Update(&stroke, &r, &info, true);
            all.Add(r);
        }
        return all;
    }

    // The whole stroke in one call.
    bool DrawRange(int from, int to, NRECT* out) {
        Bind();
        return renderer.Update(&stroke, out, &info, from, to);
    }
};

} // namespace kiln
