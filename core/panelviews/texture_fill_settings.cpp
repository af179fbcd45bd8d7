/*
 * Holds the pattern fill's density, hue, angle, magnification and offset, and converts them into
 * the filter's parameters. Typed text, spinners, bars and drags all write to these fields, and
 * FillInfo and PreviewInfo read them when a fill or preview is made. The fill folds its reduction
 * level into zoom and offsets, while the preview passes the view's level as a separate scale. The
 * functions at the end map angles and magnifications to slider positions and back, and draw the
 * slider.
 */
#include "core/panelviews/texture_fill_settings.h"

#include "core/base/number_text.h"
#include "core/base/opacity_percent.h"
#include "core/geometry/polygon_fill.h"
#include "core/panelviews/panel_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr int kMaxLevel = 6;

double Radians(int degrees) {
    return degrees / 360.0 * 2 * std::numbers::pi;
}

// The smallest level from 1 to 6 whose reduction v still exceeds half of; none past 6.
std::optional<TTextureLevel> ReducedLevel(double v) {
    // For 0.3 the first test, against 0.25, passes and gives level 1 with factor 0.5; exactly 0.25
    // fails it and gives level 2. Values of 1/128 or less match no level.
    for (int i = 1; i <= kMaxLevel; ++i)
        if (v > std::pow(0.5, i + 1)) return TTextureLevel{i, std::pow(0.5, i)};
    return std::nullopt;
}

// Blanks around a typed number do not make it another text.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

TTextureLevel FillLevel(double s) {
    if (s > 0.5) return {};
    // A fill must always have a source, so where a view would get no level this falls back to the
    // smallest one.
    return ReducedLevel(s).value_or(TTextureLevel{kMaxLevel, std::pow(0.5, kMaxLevel)});
}

std::optional<TTextureLevel> ViewLevel(double z) {
    if (z > 0.5) return TTextureLevel{};
    return ReducedLevel(z);
}

bool AsksBeforeFill(int width, int height) {
    // The widening comes before the multiplication, so large areas do not overflow int.
    return int64_t(width) * height > kLargeFillPixels;
}

CTextureFillSettings::CTextureFillSettings() {
    densityBar.InitPos(0, 0, kDensityWidth, kDensityHeight);
    densityBar.InitRange(0, 100, 100);
    densityBar.AddPos(100);
    hueBar.InitPos(0, 0, kHueWidth, kHueHeight);
    hueBar.InitRange(0, 360, 360);
    hueBar.AddPos(0);
}

// Offset and angle are left as they are; Reset clears those as well.
void CTextureFillSettings::Initialize() {
    densityBar.SetPosForce(0, 100);
    densitySpinner = 100;
    hueBar.SetPosForce(0, 0);
    magnification = 100;
}

void CTextureFillSettings::Reset() {
    Initialize();
    offsetX = offsetY = 0;
    angle = angleSpinner = 0;
}

int CTextureFillSettings::Alpha() const {
    return OpacityFromPercent(Density());
}

double CTextureFillSettings::Zoom() const {
    // The limits apply on reading, so a typed magnification of 3 stays 3 in the field but acts as
    // 0.05. The lower limit also keeps the division in DragPattern away from zero.
    return std::clamp(magnification / 100.0, 0.05, 100.0);
}

bool CTextureFillSettings::TypeDensity(std::string_view text) {
    int value = 0;
    if (!ParseInt(Trimmed(text), value)) return false;
    SetDensitySpinner(value);
    // The bar is given the typed number itself, while the spinner holds it to 1..100: typing 0
    // puts the spinner at 1.
    densityBar.SetPosForce(0, value);
    return true;
}

bool CTextureFillSettings::TypeAngle(std::string_view text) {
    int value = 0;
    if (!ParseInt(Trimmed(text), value)) return false;
    angleSpinner = std::clamp(value, -180, 180);
    // The angle keeps the typed number although the spinner is limited: 270 turns the pattern by
    // 270 degrees and shows 180 on the spinner.
    angle = value;
    return true;
}

bool CTextureFillSettings::TypeMagnification(std::string_view text) {
    int value = 0;
    if (!ParseInt(Trimmed(text), value)) return false;
    magnification = value;
    return true;
}

void CTextureFillSettings::SetDensitySpinner(int value) {
    densitySpinner = std::clamp(value, 1, 100);
}

void CTextureFillSettings::SetAngleSpinner(int value) {
    angleSpinner = std::clamp(value, -180, 180);
    angle = angleSpinner;
}

void CTextureFillSettings::DensityReleased() {
    SetDensitySpinner(int(Density()));
}

void CTextureFillSettings::DragPattern(double dx, double dy, std::optional<double> viewZoom) {
    if (viewZoom) {
        // Converts screen pixels to pattern pixels: at view zoom 0.5 and pattern zoom 1, a drag of
        // 10 moves the offset by 20. A given view zoom must not be 0.
        const double k = 1 / *viewZoom / Zoom();
        dx *= k;
        dy *= k;
    }
    offsetX -= dx;
    offsetY -= dy;
}

CFilterTextureInfo CTextureFillSettings::FillInfo(int depth, int pivotX, int pivotY, bool keepAlpha,
                                                  int* level) const {
    CFilterTextureInfo info;
    info.opacity = Alpha();
    info.hue = Hue();
    info.scale = 1.0;
    info.offsetX = int(offsetX);
    info.offsetY = int(offsetY);
    info.zoom = Zoom();
    info.angle = Radians(angle);
    info.smooth = false;
    info.repeat = true;
    info.pivotX = pivotX;
    info.pivotY = pivotY;
    info.keepAlpha = keepAlpha;
    *level = 0;
    // Ink tiles have no reduced levels to read.
    if (depth == 1) return info;
    const TTextureLevel l = FillLevel(info.zoom);
    *level = l.level;
    // The level already supplies part of the reduction, so only the rest stays in zoom: at 30
    // percent, level 1 leaves 0.6, and an offset of 101 becomes 50 in the halved tile.
    info.zoom /= l.factor;
    info.offsetX = int(info.offsetX * l.factor);
    info.offsetY = int(info.offsetY * l.factor);
    // An unrotated pattern that a level reduces exactly needs no smoothing: 50 percent becomes
    // level 1 at zoom 1.0.
    info.smooth = angle != 0 || info.zoom != 1.0;
    return info;
}

CFilterTextureInfo CTextureFillSettings::PreviewInfo(const TTextureLevel& view, int maskX, int maskY,
                                                     int pivotX, int pivotY, bool dragging,
                                                     bool keepAlpha) const {
    CFilterTextureInfo info;
    info.opacity = Alpha();
    info.hue = Hue();
    // Zoom and offsets stay in full-size terms here, since the view's reduction travels in scale.
    info.scale = view.factor;
    info.maskX = maskX;
    info.maskY = maskY;
    info.offsetX = int(offsetX);
    info.offsetY = int(offsetY);
    info.zoom = Zoom();
    info.angle = Radians(angle);
    // Smoothing is dropped during a drag and returns with the first preview after it.
    info.smooth = !dragging;
    info.repeat = true;
    info.pivotX = pivotX;
    info.pivotY = pivotY;
    info.keepAlpha = keepAlpha;
    return info;
}

int PosFromDeg(int width, int angle) {
    const int half = width / 2;
    // The middle stands for 0 degrees: on a width of 200, 90 lands at 150 and -180 at 0.
    return half + int(half * angle / 180.0);
}

int DegFromPos(int width, int x) {
    // The integer halving is deliberate in effect: it gives the same centre as PosFromDeg for odd
    // widths. The width must be at least 2, or half would be 0.
    const double half = width / 2;
    return std::clamp(int((x - half) / half * 180), -180, 180);
}

int PosFromZoom(int width, int magnification) {
    const int half = width / 2;
    // The halves have different scales, 0 to 100 percent on the left and 100 to 400 on the right:
    // on a width of 200, 50 lands at 50 and 250 at 150.
    if (magnification <= 99) return int(half * magnification / 100.0);
    return half + int(half * (magnification - 100) / 300.0);
}

int ZoomFromPos(int width, int x) {
    const double half = width / 2;
    // Inverts PosFromZoom half by half: position 150 of 200 gives 250. Position 0 works out as 0
    // and is raised to 5.
    const int m = x < half ? int(x / half * 100) : int((x - half) / half * 300) + 100;
    return std::clamp(m, 5, 400);
}

void DrawSlider(CImage32* picture, int x) {
    picture->Fill(Bpp32(0xFFFFFFFF));
    CPolygonInfo info;
    info.antiAlias = true;
    // The tip points up at x + 1 and the base spans x - 2 to x + 4, ten pixels down.
    const std::vector<CVector2<double>> triangle{{x + 1.0, 0.0}, {x + 4.0, 10.0}, {x - 2.0, 10.0}};
    FillPolygon(picture, triangle, Bpp32(0xFF000000), 255, &info);
    DrawFrame(picture, 0, 0, picture->width, picture->height, Bpp32(0xFF606060));
}

} // namespace kiln
