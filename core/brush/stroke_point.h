#pragma once
// One pen sample of a stroke: position, pressure, the tablet's twist, altitude and azimuth,
// and its time. The renderer draws with x, y and pressure; the other fields ride along
// unchanged through every copy, average and prediction of the stroke.
#include <cstdint>

namespace kiln {

struct TStrokePoint {
    double x = 0;        // pixels: page pixels from the input, layer pixels once in a stroke
    double y = 0;        //
    double pressure = 0; // 0..1
    double twist = 0;    // 0..1; 0 without a tablet
    double altitude = 0; // -1..1; negative selects erasing (eraser end, right mouse button)
    double azimuth = 0;  // 0..1; 0 without a tablet
    uint64_t tick = 0;   // milliseconds of NTick
};
static_assert(sizeof(TStrokePoint) == 56, "seven 8-byte fields");

// Every field zero.
void InitStrokePoint(TStrokePoint& p);
// The five given fields; twist and azimuth zero (the input fills them from the tablet).
void InitStrokePoint(TStrokePoint& p, double x, double y, double pressure, double altitude, uint64_t tick);
// Clamps pressure, twist and azimuth into 0..1 and altitude into -1..1.
void ForceStrokePoint(TStrokePoint& p);
// Adds b to a field by field, the tick included.
void AddStrokePoint(TStrokePoint& a, const TStrokePoint& b);

} // namespace kiln
