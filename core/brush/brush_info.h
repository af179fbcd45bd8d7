#pragma once
// One brush as the user sees it in the brush list: its kind, name and group, size, opacity,
// pressure behaviour, soft edge, taper, correction, the parameters its kind or script
// defines, and for tip-image kinds the shared tip images and the file they came from.
// Brushes are plain values, copied freely; copies share the tip images, which belong to the
// brush panel.
#include "core/brush/brush_property.h"
#include "core/brush/brush_type.h"
#include "core/brush/water_color.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <string>

namespace kiln {

class CStrokeMaterial;
class CStrokeMaterialMulti;

constexpr double kBrushMinSize = 0.1;
constexpr double kBrushMaxSize = 2000.0;

class CBrushInfo {
public:
    TBrushType type = BrushPen;
    CStrokeMaterialMulti* tips = nullptr; // not owned
    std::wstring name = L"NONAME";
    int32_t group = -1;           // brush-list group; -1 none
    double size = 10.0;           // current diameter in pixels, 0.1..2000
    double registeredSize = 10.0; // the size saved with the brush
    double opacity = 1.0;         // 0..1
    double minRatio = 0.0;        // width at zero pressure as a fraction of size
    bool pressWidth = true;       // pressure changes the width
    bool pressTrans = false;      // pressure changes the opacity
    double control = 1.0;         // exponent of the pressure curve
    bool softEdge = false;        // watercolour, eraser and pattern
    bool iriNuki = false;         // taper in and out at stroke end (pens)
    int32_t correction = -1;      // moving-average length; -1 takes the program-wide setting
    int32_t stampOffsetX = 0;     // from the dab to the stamp's clone source
    int32_t stampOffsetY = 0;
    int32_t dotSize = 1; // of the dot pens
    CBrushProperty property;
    double scatterCarry = 0.0; // remainder of the scatter kinds' particle count
    CWaterColor waterColor;    // the paint a watercolour stroke carries, seeded at stroke start
    std::wstring scriptFile;   // relative to the script folder
    bool useBase = false;      // the script's "use_base"
    std::wstring tipFile;      // relative to the tip image folder

    void Copy(const CBrushInfo* other) {
        if (other) *this = *other;
    }

    // Kind setters: each installs the kind's parameters unless the brush already has that kind
    // (so a second call keeps values the user changed). The bitmap watercolour and both
    // scatter kinds also switch pressure-to-opacity on.
    void SetType(TBrushType kind);
    void SetPen() { SetType(BrushPen); }
    void SetAir() { SetType(BrushAir); }
    void SetWC() { SetType(BrushWC); }
    void SetErase() { SetType(BrushErase); }
    void SetEdge() { SetType(BrushEdge); }
    void SetEdge2() { SetType(BrushEdge2); }
    void SetBlur() { SetType(BrushBlur); }
    void SetFinger() { SetType(BrushFinger); }
    void SetProgram() { SetType(BrushProgram); }
    void SetBitmap() { SetType(BrushBitmap); }
    void SetBitmapWC() { SetType(BrushBitmapWC); }
    void SetScatter() { SetType(BrushScatter); }
    void SetScatterWC() { SetType(BrushScatterWC); }
    void SetPattern() { SetType(BrushPattern); }
    void SetRoller() { SetType(BrushRoller); }

    // Size and registered size, the pressure flags and the ratio, as given (unclamped).
    void SetStatus(double newSize, bool widthByPressure, bool opacityByPressure, double ratio);

    // The diameter at pressure p: size x ((1 - minRatio) p + minRatio), or size when pressure
    // does not change the width. Size does the same for a given diameter s.
    double Width(double p) const { return Size(size, p); }
    double Size(double s, double p) const { return pressWidth ? s * ((1.0 - minRatio) * p + minRatio) : s; }
    // The pressure curve: p to the power of control, 0 below 0.
    double Control(double p) const;

    void SetR(double r);
    void ForceR();
    static double MinRMin() { return 0.0; }
    void SetRMin(double ratio);

    bool SoftEdgeEnabled() const;
    bool RedrawEnabled() const { return type == BrushPen || type == BrushEdge; }
    bool DitherEnabled() const { return (type >= BrushPen && type <= BrushEdge2) || type >= kBrushKinds; }
    // The renderer gives these dabs 1.4 times the reach.
    bool ExtendType() const;
    bool UseMouseEvent() const { return type == BrushBlur; }
    // An edge pen may keep its edge buffers between strokes.
    bool CanKeepEdge() const { return opacity == 1.0 && !pressTrans; }
    bool UseBitmapFile() const { return UsesTipFile(type); }
    bool UseWC() const { return type == BrushWC || type == BrushBitmapWC || type == BrushScatterWC; }
    bool TypeEdge() const { return type == BrushEdge || type == BrushEdge2; }

    // Tip images. Each pick returns the tip and writes its size relative to the largest tip
    // (when scale is not null); without tips, null with the scale untouched.
    int MaterialNum() const;
    CStrokeMaterial* FirstMaterial() const;
    CStrokeMaterial* IndexMaterial(int i, double* scale) const;
    // Reseeds the thread's generator with a + b first, so the same pair gives the same tip.
    CStrokeMaterial* RandomIndexMaterial(int a, int b, double* scale) const;
    CStrokeMaterial* RandomMaterial(double* scale) const;
    // The tips in turn.
    CStrokeMaterial* OrderMaterial(double* scale) const;

    // Ink density and 1-bit ink of a colour, for the script drawing functions.
    static TBpp8 Color8(TBpp32 c) { return TBpp8{uint8_t(255 - (c.r + c.g + c.b) / 3)}; }
    static TBpp1 Color1(TBpp32 c) { return TBpp1{uint8_t((c.r + c.g + c.b) / 3 < 128 ? 1 : 0)}; }
};

} // namespace kiln
