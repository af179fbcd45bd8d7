#pragma once
// Opacity (and an 8-bit density) as the artist reads it: a 0..255 value in whole percent and
// back, rounded to the nearest as other programs read a PSD layer's opacity byte. A value set as
// 70 % is stored as 179, which every label here and every other program reads as 70 %, and the
// 179 another program writes for 70 % reads as 70 % here. Every label, slider and box that turns
// one into the other goes through these.
namespace kiln {

// The value (0..255) in whole percent. Only 0 and 255 read 0 and 100: anything between reads
// 1..99, so a layer that is not quite clear or quite opaque never says it is.
int OpacityPercent(int value);
// A percent (held within 0..100; fractions from a slider allowed) as the value, halves away from
// zero: 70 gives 179, 50 gives 128, 1 gives 3.
int OpacityFromPercent(double percent);
// A slider position on the 0..255 range as the value it shows, held within 0..255 and rounded:
// the label read while dragging and the value the release stores are the same.
int OpacityAt(double position);

} // namespace kiln
