#pragma once
// The options of one polygon fill and the edge list the scanline fills work on. The edge list
// points into the caller's vertex lists, which must outlive it.
#include "core/base/nrect.h"
#include "core/geometry/vector2.h"

#include <vector>

namespace kiln {

class CPolygonInfo {
public:
    // Set together from one anti-alias setting: fractional span ends, and sampling every row on
    // 4 x the oversampling factor sub-rows.
    bool antiAlias = false;
    bool overSample = false;
    // Every fill grows it by the spans it draws and never clears it; it may reach one row above
    // and below the image.
    NRECT rect;

    int OSAA_Mag() const { return factor; }
    // Stores n clamped into 1..4.
    void SetOSAA_Mag(int n) { factor = n <= 0 ? 1 : n > 4 ? 4 : n; }

private:
    int factor = 1;
};

class CPolySides {
public:
    struct TPolySide {
        const CVector2<double>* start;
        const CVector2<double>* end;
        // (end.x - start.x) / (end.y - start.y), 0 for a horizontal edge; set by CalcSideInfo.
        double slope = 0;
        bool mostlyHorizontal = false; // |dx| > |dy|; no fill reads it
        bool downward = false;         // end.y > start.y
    };

    // Added to every sample line so that it never meets a vertex exactly.
    static constexpr double kNudge = 0.00123456789;

    std::vector<TPolySide> sides;

    // False when memory runs out.
    bool Add(const CVector2<double>* a, const CVector2<double>* b);
    void Clear() { sides.clear(); }
    int Count() const { return int(sides.size()); }
    void CalcSideInfo();
    // Appends to dst every edge whose vertical extent meets [y, y + h], ends included; dst
    // needs CalcSideInfo afterwards. False when memory runs out.
    bool AddInside(CPolySides& dst, double y, double h) const;
    void Get(const CVector2<double>** a, const CVector2<double>** b, double* slope, int i) const;
    void Get(const CVector2<double>** a, const CVector2<double>** b, bool* downward, int i) const;
    // Whether edge i crosses the sample line y (nudged), and where, measured from its upper end.
    bool FindIntersection(int i, double y, double* x) const;
};

} // namespace kiln
