#pragma once
// What the motion blur dialog decides, without Qt: the direction picked on its pad, the pan of
// its picture, where the picture centres when the dialog opens, and when the canvas preview
// follows the inputs (more than half a second after the last one, and only for a direction or
// strength it has not shown). Times are milliseconds from the caller's clock.
#include <cstdint>

namespace kiln {

class CMangaLayer;
class CMangaSelect;

// The centre of the selection's exact bounds in layer coordinates, when its mask holds a tile.
bool SelectionCentre(const CMangaLayer& layer, const CMangaSelect* select, int* x, int* y);

class CMotionBlurModel {
public:
    static constexpr int kPictureSide = 150;
    static constexpr int kPadSide = 64;
    static constexpr int kStrengthMin = 1;
    static constexpr int kStrengthMax = 128;
    static constexpr int kStrengthStart = 4;
    static constexpr uint32_t kQuietMs = 500;

    double Angle() const { return m_angle; }
    // Where the layer's pixel (0, 0) lies in the picture.
    int PanX() const { return m_panX; }
    int PanY() const { return m_panY; }

    // At every opening: the picture centres on the selection's exact bounds or else on the
    // layer's first tile with pixels.
    void Centre(const CMangaLayer* layer, const CMangaSelect* select);
    // A press or a drag on the pad at (x, y): the angle from the pad's centre.
    void PadInput(int x, int y, uint32_t now);
    // The pointer over the picture at (x, y); with the left button held the picture follows it.
    void PointerMove(int x, int y, bool held);
    // A change of the strength.
    void StrengthInput(uint32_t now) { m_input = now; }
    // At a timer tick: true when the canvas preview is to run now.
    bool CanvasPreviewDue(uint32_t now, int strength, bool previewChecked) const;
    // The canvas preview ran with these.
    void Previewed(int strength) { m_previewedAngle = m_angle, m_previewedStrength = strength; }

private:
    double m_angle = 0;
    int m_panX = 10, m_panY = 10;
    int m_pointerX = 0, m_pointerY = 0;
    uint32_t m_input = 0;
    double m_previewedAngle = 0;
    int m_previewedStrength = kStrengthStart;
};

} // namespace kiln
