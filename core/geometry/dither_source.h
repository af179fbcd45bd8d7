#pragma once
// What the 1-bit gradient needs of a dither: whether a pixel is set for a grey or ink level.
// The filters library's dither (screen-tone cells, threshold, ordered matrices) implements it.
namespace kiln {

class CDitherSource {
public:
    virtual ~CDitherSource() = default;
    // Whether the 1-bit pixel (x, y) is set for the level value 0..255.
    virtual bool Exists(int x, int y, int value) const = 0;
};

} // namespace kiln
