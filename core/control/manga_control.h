#pragma once
// The program-wide drawing state: everything about how the next stroke, fill or selection will
// look that belongs to no one document. The current stroke and the normal, eraser and stamp
// brushes, the foreground and background colours, the pen pressure that pointer messages report,
// and the values of the tool options panel, which copies its controls into these fields on every
// tick of its timer. The manager owns the one instance; every document's input dispatcher points
// at it, and edit commands, the stroke pipeline, the pen road and the cursor read it. Fields are
// plain values their writers set directly; only the colours go through the calls below.
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/geometry/grad_map.h"
#include "core/geometry/grad_param.h"
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

class CMangaTool;

class CImage1;
class CImage8;
class CImage32;

class CMangaControl {
public:
    // What the brush tool draws (the options panel's brush shape list).
    enum TBrushShape : int64_t {
        ShapeFreehand = 0,
        ShapeLine = 1,
        ShapePolyline = 2,
        ShapePolygon = 3,
        ShapeRectangle = 4,
        ShapeEllipse = 5,
        ShapeCurve = 6,
    };
    static constexpr double kStampSize = 30.0;

    // Every default; the stroke and the normal brush start on the embedded fallback brush.
    CMangaControl();
    // The stroke and the brush pointer refer into the object itself.
    CMangaControl(const CMangaControl&) = delete;
    CMangaControl& operator=(const CMangaControl&) = delete;

    // The brush panel points the normal brush at the selected brush of the brush list (not owned).
    void SetBrushNormal(CBrushInfo* b) { brushNormal = b; }
    CBrushInfo* BrushNormal() const { return brushNormal; }

    // The colours always read and store as opaque.
    TBpp32 Color() const { return Opaque(color); }
    TBpp32 ColorBG() const { return Opaque(colorBG); }
    void SetColor(TBpp32 c) { color = Opaque(c); }
    void SetColorBG(TBpp32 c) { colorBG = Opaque(c); }
    void SwapColor();
    // At each press on a canvas: strokes taper in and out only with the brush tool on a pen-type
    // normal brush whose taper is on.
    void UpdateIriNuki(const CMangaTool& tool);
    // Opaque black on opaque white.
    void InitColor();
    // Ink density of the colours for 8-bit layers: 255 minus the mean of the three channels.
    TBpp8 Color8() const { return CBrushInfo::Color8(color); }
    TBpp8 ColorBG8() const { return CBrushInfo::Color8(colorBG); }
    // Ink bit of the colours for 1-bit layers: 1 when the channel mean is below 128.
    TBpp1 Color1() const { return CBrushInfo::Color1(color); }
    TBpp1 ColorBG1() const { return CBrushInfo::Color1(colorBG); }

    // The current normal brush: the embedded one until the brush panel sets another.
    CBrushInfo* brushNormal;
    // The stroke being drawn; the stroke pipeline sets its points and its brush.
    CBrushStroke stroke;
    // The fallback normal brush.
    CBrushInfo brush;
    // The eraser, with minimum width ratio 0; the options panel writes its pressure switches
    // and its fade.
    CBrushInfo eraser;
    // The stamp: a pattern brush of size 30; the options panel sets its dither switch.
    CBrushInfo stamp;
    TBpp32 color = Bpp32(0xFF000000);
    TBpp32 colorBG = Bpp32(0xFFFFFFFF);
    // The colour panel chose "transparent" as the drawing colour: fills then use colour 0.
    bool transparentColor = false;

    // Brush options.
    bool brushAA = true;
    // Pen pressure is used; off draws at pressure 1.0.
    bool pressure = true;
    // Dithered dabs on 1-bit layers.
    bool brushDither = false;
    bool eraseDither = false;
    // The low-latency pen path may be taken; the main window turns it on when it is created.
    bool lowLatency = false;
    int64_t brushShape = ShapeFreehand;
    // A pen pointer message has arrived; and one arrived while a document window was active.
    bool penSeen = false;
    bool penOverDocument = false;
    // Last pen pressure 0..1 of pointer messages, 1.0 while the pen is away; the document window
    // gives it to mouse contacts.
    double penPressure = 1.0;
    // Smooth strokes with Bezier curves: 1 on, 0 off.
    int64_t bezier = 1;
    // 1 while the brush tool is active with a pen-type normal brush whose taper is on; the main
    // window recomputes them at each press.
    int64_t taperIn = 0;
    int64_t taperOut = 0;
    // Global stroke correction 0..40.
    int32_t correction = 0;
    // The tablet is used as a mouse: the pen roads draw nothing.
    bool tabletAsMouse = false;
    // Size of the dot pen and dot eraser.
    int32_t dotSize = 1;
    // Stamp: 0 copies from a source point, 1 paints the pattern texture; edge 0 solid, 1 soft,
    // 2 dither.
    int64_t stampMode = 0;
    int64_t stampType = 0;
    // The texture property window's pattern (not owned): exactly one, by its depth, is set while
    // the stamp paints the pattern texture.
    CImage32* texture32 = nullptr;
    CImage8* texture8 = nullptr;
    CImage1* texture1 = nullptr;

    // Eyedropper options, passed to the page's colour pick.
    bool spoitIgnoreColor = true;
    bool spoitIgnoreDraft = false;

    // Shape fill options.
    bool fillAA = false;
    bool fillCenter = false;
    // Line width of line and frame shapes, pixels.
    double fillWidth = 10.0;
    // Opacity of shape fills 0..255.
    int32_t fillOpacity = 255;
    bool fillOddEven = false;
    bool fillAspect = false;
    bool fillRound = false;
    // Corner rounding: the panel's spinner value / 100.
    double fillRoundRatio = 1.0;

    // Bucket fill options: what it looks at (0 the merged image, 1 the active layer), how far it
    // grows, its gap closing (0 off, else 2, 4, 8, 12 or 15), black-line protection, tolerance.
    bool bucketAA = false;
    int32_t bucketType = 0;
    int32_t bucketExtend = 0;
    int32_t bucketGap = 0;
    bool bucketProtect = true;
    int32_t bucketTolerance = 1;

    // Gradation options; the switch goes into the gradation commands' parameters. The colour
    // mode starts where the tool options panel starts ("Fore to BG", its stored default), so
    // the gradation tool draws foreground to background before the panel ever copies it here.
    bool gradOption = true;
    int32_t gradColor = GradForeToBack;
    int32_t gradType = GradLinear;
    int32_t gradWrap = GradClamp;
    // The custom gradation from the gradient-map editor (owned table, no table until one is
    // made); the preview and the custom gradation command use its shape and wrap.
    CGradMap<TBpp32> gradCustom;
    int32_t gradCustomType = GradLinear;
    int32_t gradCustomWrap = GradClamp;

    // Selection options.
    bool selectAA = true;
    bool selectCenter = false;
    // Magic wand: what it looks at (0 merged image, 1 active layer), growth, gap closing as the
    // bucket's, reference switch, tolerance, anti-aliasing.
    int32_t wandType = 0;
    int32_t wandExtend = 0;
    int32_t wandGap = 0;
    bool wandRef = true;
    int32_t wandTolerance = 1;
    bool wandAA = false;
    bool selectOddEven = false;
    bool selectAspect = false;
    bool selectRound = false;
    double selectRoundRatio = 1.0;
    bool selectPenAA = true;

    // Move tool options.
    bool moveActive = false;
    bool moveUndo = false;

    // Panel division: its option switch, the gaps and their units (0 "px", 1 "mm").
    bool divEnv = true;
    int32_t divWidth = 4;
    int32_t divHeight = 8;
    int32_t divWidthUnit = 0;
    int32_t divHeightUnit = 0;

private:
    static TBpp32 Opaque(TBpp32 c) {
        c.a = 255;
        return c;
    }
};

} // namespace kiln
