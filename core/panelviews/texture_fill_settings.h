#pragma once
// The pattern fill dialog's settings and rules: density, hue shift, angle,
// magnification and pattern offset with what typing and dragging do to them, the slider
// positions, the pattern and view mipmap levels a fill reads, and the texture-fill records of the
// final fill and of the live preview. The settings live as long as the program and are never
// written to a file.
#include "core/commands/texture_fill_hook.h"
#include "core/panelviews/multi_track_bar.h"

#include <optional>
#include <string_view>

namespace kiln {

// A fill at a mipmap level: the level's pixels are factor times the full size.
struct TTextureLevel {
    int level = 0;
    double factor = 1.0;
};

// The pattern level the final fill reads at scale s: level 0 above 0.5, else the smallest level
// whose reduction s still exceeds half of.
TTextureLevel FillLevel(double s);
// The level the canvas shows at zoom z; none once z is 0.5^7 or less (nothing is previewed).
std::optional<TTextureLevel> ViewLevel(double z);
// A fill over more pixels than this asks first.
constexpr int64_t kLargeFillPixels = 0x3fffff;
bool AsksBeforeFill(int width, int height);

class CTextureFillSettings {
public:
    static constexpr int kDensityWidth = 100, kDensityHeight = 21;
    static constexpr int kHueWidth = 100, kHueHeight = 21;

    CTextureFillSettings();

    // Density, hue and magnification back to their start (another pattern was loaded).
    void Initialize();
    // Every setting back to its start, offsets and angle included.
    void Reset();

    // 0..255: the density as a share of 255, halves away from zero.
    int Alpha() const;
    // The magnification as a scale, held within 0.05 and 100.
    double Zoom() const;
    double Density() const { return densityBar.Pos(0); }
    int Hue() const { return int(hueBar.Pos(0)); }

    // Typed texts; a text that is not a whole number changes nothing and answers false.
    // The density's handle takes 0..100, its spinner 1..100.
    bool TypeDensity(std::string_view text);
    // The angle as typed, the spinner held within -180..180.
    bool TypeAngle(std::string_view text);
    // The magnification as typed, unheld (the scale holds it).
    bool TypeMagnification(std::string_view text);
    void SetDensitySpinner(int value);
    void SetAngleSpinner(int value);
    // The density handle dragged to its place: the spinner follows on release.
    void DensityReleased();

    // A drag of (dx, dy) screen pixels in the pattern box moves the pattern the other way, in
    // pattern pixels at the canvas's zoom (unscaled without a document).
    void DragPattern(double dx, double dy, std::optional<double> viewZoom);

    // The record of the final fill with a pattern of this depth (32, 8 or 1), whose mipmap
    // level *level it reads.
    CFilterTextureInfo FillInfo(int depth, int pivotX, int pivotY, bool keepAlpha, int* level) const;
    // The record of the preview at the view's level; the mask offset is the layer's offset at
    // that level. Dragging samples the nearest texel.
    CFilterTextureInfo PreviewInfo(const TTextureLevel& view, int maskX, int maskY, int pivotX, int pivotY,
                                   bool dragging, bool keepAlpha) const;

    CMultiTrackBar densityBar;
    CMultiTrackBar hueBar;
    int densitySpinner = 100;
    int angle = 0;
    int angleSpinner = 0;
    int magnification = 100;
    double offsetX = 0;
    double offsetY = 0;
    bool useSelection = true;
};

// The angle and magnification sliders, `width` pixels wide: the angle's middle is 0 degrees;
// the magnification's left half spans 0 to 100 percent, its right half 100 to 400.
int PosFromDeg(int width, int angle);
int DegFromPos(int width, int x);
int PosFromZoom(int width, int magnification);
int ZoomFromPos(int width, int x);
// The angle or magnification slider with its pointer at x: a black triangle on white, framed.
void DrawSlider(CImage32* picture, int x);

} // namespace kiln
