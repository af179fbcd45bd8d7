#pragma once
// What the Japanese pattern dialog decides, without Qt: the pattern, its size and density, the
// dialog's own two colours (swapped or drawn at random, never the program's), the tile drawn at
// those settings, the mipmap level a preview draws from and when a slider's move is previewed
// (more than 200 ms after it rests, looked at on each timer tick). Times are milliseconds from
// the caller's clock, so tests step it.
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

// The mipmap level a preview at zoom draws from and its scale (0.5 per level), the one the
// canvas composites at; false below every level (zoom 1/128 or less): nothing is previewed.
bool WagaraPreviewLevel(double zoom, int* level, double* scale);

class CWagaraDialogModel {
public:
    // The list shows patterns 0..15; the last pattern of the tile set is not offered.
    static constexpr int kTypeCount = 16;
    static constexpr int kPolkaDots = 8;
    static constexpr int kSizeMin = 12;
    static constexpr int kSizeMax = 512;
    static constexpr int kSizeStart = 32;
    static constexpr int kDensityMax = 100;
    static constexpr int kDensityStart = 40;
    static constexpr uint32_t kQuietMs = 200;

    int type = 0;
    int size = kSizeStart;
    int density = kDensityStart;
    bool transparentBG = false;
    TBpp32 fg{0, 0, 0, 255};
    TBpp32 bg{255, 255, 255, 255};

    // The density slider counts only for the polka dots.
    bool DensityEnabled() const { return type == kPolkaDots; }
    // At each showing: the program's current colours, opaque, and the random generator seeded.
    void Shown(TBpp32 colour, TBpp32 colourBG, uint32_t now);
    void Swap();
    // Red, green and blue of the foreground, then of the background, each 0..254.
    void Randomize();

    // A size or density slider moved at now.
    void SliderMoved(uint32_t now);
    // At a timer tick: true once, when a move has rested longer than the quiet time.
    bool PreviewDue(uint32_t now);
    bool Pending() const { return m_pending; }

    // The tile of the chosen pattern at the dialog's settings; false when it could not be had.
    bool Generate(CImageTile32& tile) const;

private:
    bool m_pending = false;
    uint32_t m_moved = 0;
};

} // namespace kiln
