#pragma once
// The program's binarisation rule: whether a pixel is ink for a grey level when a gradient, a
// gradient map or a texture fill is drawn onto a 1-bit layer. Round screen-tone dots at a ruling
// and resolution, a 50 % threshold, or a 4 x 4 ordered matrix (Bayer, along rows, along
// columns), or a matrix of one's own. Levels are ink coverage: 0 no ink, 255 full ink. One rule
// lives in the program settings; the binarisation dialog configures it. Exists only reads, so
// tile workers may ask it at once while no one changes the rule.
#include "core/filters/halftone_data.h"
#include "core/geometry/dither_source.h"

#include <cstdint>
#include <vector>

namespace kiln {

enum TDither : int32_t {
    DitherHalftone = 0,
    DitherThreshold = 1,
    DitherOrder4 = 2,
    DitherHorizontal4 = 3,
    DitherVertical4 = 4,
};

class CDither : public CDitherSource {
public:
    static constexpr int kDefaultLines = 60;
    static constexpr int kDefaultDpi = 600;
    static constexpr int kMaxSide = 256;

    // Round dots of 60 lines at 600 dpi.
    CDither();

    // The halftone kind builds its dots afresh at every call; the matrix kinds set the 4 x 4
    // matrix; the threshold keeps whatever matrix an earlier kind left.
    void SetType(TDither type);
    TDither Type() const { return m_type; }
    // Stored only: the next SetType(DitherHalftone) builds the dots from them.
    void SetHalftoneInfo(int lines, int dpi);
    int Lines() const { return m_lines; }
    int Dpi() const { return m_dpi; }
    const CHalftoneData& Halftone() const { return m_halftone; }

    bool Exists(int x, int y, int level) const override;

    // A matrix of one's own, for the kinds other than the halftone and the threshold: side n with
    // every entry 0 (at most kMaxSide); one entry (outside the side, nothing); every entry 0.
    void SetSize(int n);
    void Set(int x, int y, uint8_t value);
    void Clear();
    int Side() const { return m_side; }

private:
    int m_side = 0;
    TDither m_type = DitherHalftone;
    // Row-major, row index y.
    std::vector<int> m_matrix;
    CHalftoneData m_halftone;
    int m_lines = kDefaultLines;
    int m_dpi = kDefaultDpi;
};

} // namespace kiln
