#pragma once
// What the renderer works out for every dab from the brush, the stroke options and the pen:
// the pressure after the brush's curve, the radius, the opacity, the spacing to the next dab
// and the sub-pixel sampling of the dab's rim. Pure functions, so each rule is testable alone.
#include "core/brush/brush_type.h"

namespace kiln {

class CBrushInfo;
struct CMangaBrushParam;

// The pressure clamped into 0..1, through the brush's curve, and clamped again: a curve
// exponent read from a file may be negative and give infinity at pressure 0.
double DabPressure(const CBrushInfo& brush, double pressure);
// Half the brush's width at the pressure, at least 0.1 and at most kMaxDabRadius; at least 0.5
// without anti-alias, where a smaller dab would vanish; 1.4 times that for the kinds whose rim
// fades out.
double DabRadius(const CBrushInfo& brush, double width, double pressure, bool antiAlias);
// The dab opacity 0..255 and the pressure as 0..255 (255 unless pressure changes opacity).
void DabOpacity(const CBrushInfo& brush, double pressure, int* alpha, int* pressureAlpha);
// The distance in pixels from one dab to the next: a percentage of the radius (at least 0.2),
// 1 % for a redraw, 2 % for the airbrush and watercolour and for radii from 15, else 20 %.
double DabSpacing(TBrushType type, double radius, bool redraw);
// The same distance as a step of the stroke parameter along a segment of the given length;
// segments shorter than 0.1 pixel count as 0.1 long.
double DabStep(double spacing, double segmentLength);
// The rim sampling from the travel (dx, dy) since the last dab: finer across the stroke than
// along it, coarser for dabs of 250 pixels and more.
void DabSampling(CMangaBrushParam* p, double dx, double dy, double radius);

} // namespace kiln
