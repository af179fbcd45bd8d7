#pragma once
// The brush renderer: turns the newest segment of a stroke into dabs and brings the target
// layer up to date while the pen moves. Most kinds raise coverage, carried colour or a smudged
// copy in the page's work buffers (CMangaDensity) rather than in the layer; after each segment
// the touched rectangle of the layer is restored from its pre-stroke copy and the whole
// stroke's buffers are blended onto it once. So a stroke crossing itself never builds up
// opacity, and an eraser or a protected-alpha stroke always starts from the pixels as they
// were before the stroke.
//
// The renderer binds to exactly one target at a time: a 32-, 8- or 1-bit tiled layer, the
// page's copy of it from before the stroke, the work buffers and an optional selection mask.
// Layer pixels and page pixels differ by the layer's offset: stroke points, dab centres and
// the returned rectangles are in layer pixels, the work buffers and the mask in page pixels.
//
// Members by family: binding and state (manga_brush.cpp), the dab loop
// (manga_brush_update.cpp), the blend of the work buffers (manga_brush_blend.cpp), the
// circular dabs (manga_brush_pen.cpp), the tip helpers of the image-tip kinds
// (manga_brush_tip.cpp), the bitmap and scatter dabs (manga_brush_bitmap.cpp), the watercolour
// dabs (manga_brush_wc.cpp), the blur
// (manga_brush_blur.cpp), the finger
// (manga_brush_finger.cpp), the clone stamp (manga_brush_stamp.cpp), the pattern brush
// (manga_brush_pattern.cpp), the roller (manga_brush_roller.cpp), the script host
// (manga_brush_script.cpp) and the drawing operations of scripts (manga_brush_script_draw.cpp).
#include "core/base/dirty_rect.h"
#include "core/base/nrect.h"
#include "core/brush/blended_coverage.h"
#include "core/brush/brush_type.h"
#include "core/brush/script_sandbox.h"
#include "core/brush/script_values.h"
#include "core/geometry/vector2.h"
#include "core/image/blt_type.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CBrushInfo;
class CBrushStroke;
class CMangaDensity;
class CStrokeMaterial;
class CWaterColor;
struct TScriptCall;

// The drawing options of one stroke, filled by the caller before the stroke.
struct CMangaBrushUpdateInfo {
    double width = 10.0;                 // brush diameter in pixels before pressure
    TBpp32 color = Bpp32(0xff000000u);   // foreground
    TBpp32 colorBG = Bpp32(0xffffffffu); // background, the edge pens' second colour
    double opacity = 1.0;                // 0..1
    bool showOutline = false;            // the view draws the brush outline at the cursor
    bool antiAlias = true;               // sub-pixel coverage on 32- and 8-bit targets
    bool dither = false;                 // coverage thresholded to all or nothing
    bool redraw = false;                 // the stroke is drawn again in one pass
};

// One dab as the renderer hands it to every dab function, and what they report back.
struct CMangaBrushParam {
    NRECT dirty; // union of the dabs' boxes, layer pixels
    CBrushStroke* stroke = nullptr;
    CMangaBrushUpdateInfo* info = nullptr;
    int sampling = 5; // sub-samples per pixel side on a dab's rim
    int samplingStepX = 1;
    int samplingStepY = 1;
    double radius = 1.0;
    double radiusMax = 1.0; // at pressure 1
    double radiusMin = 1.0; // at pressure 0
    double x = 0;           // dab centre, layer pixels
    double y = 0;
    double distance = 1.0;          // from the last dab that drew
    double fastCircleRadius = 10.0; // above it a hard dab may skip sub-sampling
    int alpha = 255;                // dab opacity 0..255
    int pressureAlpha = 255;        // pressure as 0..255, or 255
    bool segmentMode = false;       // a dab function drew the whole segment at once
    double segX1 = 0, segY1 = 0, segX2 = 0, segY2 = 0;
    double segPressure = 1.0;
    double segLength = 0;
    bool wholeRect = false; // the call's rectangle is dabRect instead of dirty
    NRECT dabRect;
    double scale = 1.0; // a dab function may enlarge its reach (rotated tips)

    // Adds the box of a polygon, vertices truncated and shifted, grown by 2 on every side.
    void UpdatePoints(const std::vector<CVector2<double>>& points, int offsetX, int offsetY);
};

// The box of a polygon's vertices, each truncated and shifted, grown by 2 on every side; null
// for no vertex.
NRECT PolygonBox(const std::vector<CVector2<double>>& points, int offsetX, int offsetY);

class CMangaBrush {
public:
    CMangaBrush();
    ~CMangaBrush();
    CMangaBrush(const CMangaBrush&) = delete;
    CMangaBrush& operator=(const CMangaBrush&) = delete;

    // Kind and target ------------------------------------------------------------------
    void SetType(TBrushType type) { m_type = type; }
    TBrushType Type() const { return m_type; }
    // 32, 8 or 1 while bound, else 0.
    int Depth() const { return m_depth; }
    // Bind to a layer, the page's copy of it from before the stroke, the page's work buffers
    // and the selection mask (page pixels, may be null). A missing layer, copy or buffer set
    // leaves the brush unbound.
    void Set32(CImageTile32* layer, CImageTile32* saved, CMangaDensity* density, CImageTile8* mask);
    void Set8(CImageTile8* layer, CImageTile8* saved, CMangaDensity* density, CImageTile8* mask);
    void Set1(CImageTile1* layer, CImageTile1* saved, CMangaDensity* density, CImageTile8* mask);
    // The layer's offset on the page: page pixel = layer pixel + offset.
    void SetMaskOffset(int x, int y);
    void SetProtectAlpha(bool on) { m_protectAlpha = on; }
    // The stroke removes paint: the pen's eraser end, the right button, the eraser tool.
    void SetErase(bool on) { m_erase = on; }
    bool Erase() const { return m_erase; }
    // The pattern images of the stamp tool's pattern mode (each may be null), and whether the
    // pattern brush paints its own first tip (true: the brush tool, the selection pen, the
    // brush preview) or these images. The caller knows which tool draws; the renderer does not.
    void SetTexture(CImage32* texture32, CImage8* texture8, CImage1* texture1);
    void SetPatternFromTip(bool fromTip) { m_patternFromTip = fromTip; }
    void UpdateSeed();
    uint64_t Seed() const { return m_seed; }

    // Drawing --------------------------------------------------------------------------
    // Draws the segment the stroke's newest point has made final and blends it. True when a
    // dab drew; *out receives the changed rectangle in layer pixels, null when nothing
    // changed. An empty stroke, a stroke without brush or an unbound renderer draws nothing.
    bool Update(CBrushStroke* stroke, NRECT* out, CMangaBrushUpdateInfo* info, bool smooth);
    // Draws the dabs of the stroke parameter range [from, to) and blends them. A from below
    // the previous call's to starts a new stroke; equal continues it.
    bool Update(CBrushStroke* stroke, NRECT* out, CMangaBrushUpdateInfo* info, int from, int to);
    // Update over a whole path built at once (brush along an outline): every segment's dabs
    // are counted from the segment's start.
    bool UpdateShape(CBrushStroke* stroke, NRECT* out, CMangaBrushUpdateInfo* info, int from, int to);
    // Start-of-stroke preparation, run by Update until the first dab draws.
    void UpdateInit(CBrushStroke* stroke, CMangaBrushUpdateInfo* info);

    // Blending the work buffers over a rectangle (layer pixels) -------------------------
    // The blend Update does after its dabs, over r.
    void Blend(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT& r);
    // While held is set, Update leaves the layer alone and adds its area to *held when the
    // kind's blend redraws that area whole from the pre-stroke copy and the work buffers: one
    // Blend of the held area then gives the same pixels as a blend per Update. For points fed
    // together that are shown once.
    void HoldBlend(NRECT* held) { m_heldBlend = held; }
    // The next blend redoes its whole area: the layer was put back from the copy, or a new
    // stroke begins.
    void ForgetBlended() {
        m_blended.Forget();
        m_changedPartsKnown = false;
    }
    // The layer rectangles the blends since the last call wrote, moved into *parts, when they
    // are all that changed on the layer: every blend in between was a pen's or an eraser's,
    // which writes only the coverage's changed parts, a few of a wide brush's box. False,
    // parts empty, when a blend of another kind or a put-back from the copy came between.
    bool TakeChangedParts(std::vector<NRECT>* parts);
    void UpdateBlt32(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT* r);
    void UpdateBlt8(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT* r);
    void UpdateBlt1(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT* r);

    // Dab functions: each returns at once unless the renderer draws its kind, or when the
    // dab lies closer than the kind's threshold to the last one (interval: the distance
    // divided by the radius, 1.0 for a stroke's first dab). One that drew sets drawn and adds
    // its box to the param's dirty rectangle, or sets segmentMode with the segment's ends.
    void DrawDot(CMangaBrushParam* p, int index, bool& drawn);
    void DrawPen(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawEdge(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawEdge2(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawAir(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawErase(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawWC(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawBlur(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawFinger(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawStamp(CMangaBrushParam* p, double interval, bool& drawn);
    void DrawPattern(CMangaBrushParam* p, double interval, bool& drawn);
    // The roller draws nothing for the first two positions of a stroke (the drawn flag stays
    // unset), then maps a strip of tips onto the quad between the last three positions.
    void DrawRoller(CMangaBrushParam* p, double interval, double unused, bool& drawn);
    // The image-tip kinds also take the segment index and stroke position t, for the stroke's
    // direction at the dab.
    void DrawBitmap(CMangaBrushParam* p, int index, double interval, double t, bool& drawn);
    void DrawScatter(CMangaBrushParam* p, int index, double interval, double t, bool& drawn);
    void DrawBitmapWC(CMangaBrushParam* p, int index, double interval, double t, bool& drawn);
    void DrawScatterWC(CMangaBrushParam* p, int index, double interval, double t, bool& drawn);

    // Watercolour: mixes the paint the brush carries with the canvas at the four corners d
    // away from the dab, each sample as it shows with the stroke so far (the layer under the
    // watercolour buffer); m is the mixing factor, k the refill factor.
    void MixWC32(CMangaBrushParam* p, CWaterColor* wc, double d, double m, double k);
    // The same on an 8-bit layer: the four layer values at the corners.
    void MixWC8(CMangaBrushParam* p, CWaterColor* wc, double d, double m, double k);

    // Blur: the deviation and kernel extent for a radius R (half the size at full pressure),
    // and whether a script in coverage mode paints or erases.
    void BltParam(const CBrushInfo* brush, double R, double& sigma, int& extent, bool& paint,
                  bool& erase) const;
    // Mixes the blurred copy into the layer by the coverage over r (layer pixels), from the
    // pre-stroke copy; with protectAlpha the layer keeps its pre-stroke alpha.
    void Blend(const NRECT& r, CImageTile32* layer, const CImageTile32& blurred, const CImageTile32& saved,
               const CImageTile8& density) const;
    void Blend(const NRECT& r, CImageTile8* layer, const CImageTile8& blurred, const CImageTile8& saved,
               const CImageTile8& density) const;
    // Finger: loads the cells of the work copy the rectangle (page pixels) touches for the first
    // time in this stroke from the layer.
    void AddFingerDirty32(const NRECT& r);
    void AddFingerDirty8(const NRECT& r);
    // Clone stamp on 32-bit layers: composites the pre-stroke copy from (sx, sy) away over the
    // layer by the coverage (read at the mask offset (ox, oy)); transparent beyond the copy.
    static void BltStamp(CImageTile32* layer, const CImageTile32& saved, int x, int y, int w, int h,
                         const CImageTile8& density, int sx, int sy, int ox, int oy);
    // Pattern: paints the pattern (the brush's first tip, or the textures) through the coverage
    // over r (layer pixels).
    void PatternBlt32(const CBrushInfo* brush, const CMangaBrushUpdateInfo* info, const NRECT& r);
    void PatternBlt8(const CBrushInfo* brush, const NRECT& r);
    void PatternBlt1(const CBrushInfo* brush, const NRECT& r);
    // Roller: the tip of step k with last the last tip index, in order or from the stroke's
    // random table; and the recolouring of a tip copy for step k.
    CStrokeMaterial* RollerMaterial(int k, int last, const CBrushInfo* brush) const;
    void RollerApplyColor(int k, CImage32* image, const CMangaBrushParam* p) const;

    // A tip turned and scaled into its scratch image: work8 (its ink) or work32 (its picture).
    struct TPlacedTip {
        CStrokeMaterial* tip = nullptr;
        bool ink = true;
        int width = 0, height = 0;
        double angle = 0;
    };

    // Contract of the dab kinds ---------------------------------------------------------
    // Whether a kind can draw on a layer of the depth: 1-bit layers refuse the watercolour
    // kinds, the blur and the finger.
    static bool Enabled(TBrushType type, int depth);
    // The stroke position at t of segment index, and a hundredth of a segment later.
    static void GetXY(const CBrushStroke* stroke, int index, double t, double& x1, double& y1, double& x2,
                      double& y2);
    // The tip angle from the stroke direction (in angle) and three brush parameters: turn
    // along the stroke (a check box), a fixed turn (50 none) and a random turn.
    static void ApplyRotParam2(const CBrushInfo* brush, int along, int turn, int random, double& angle);
    // The even scratch size of a w x h tip rotated by angle at scale, with at least one empty
    // pixel on every side.
    static void MwMh(int w, int h, double scale, double angle, int* mw, int* mh);
    // Whether a script's drawing is scattered enough (over 1000 pixels either way) to be
    // blended cell by cell; false at once when it neither paints nor erases.
    bool UseDirty(bool paint, bool erase) const;

    // Script state shared by every brush: only one script brush runs at a time.
    // Mode 0: the script draws into the layer; 1: into the coverage buffer, blended here.
    static void SetBrushScriptMode(int mode);
    static int BrushScriptMode();
    // Script strokes begun since program start.
    static int ScriptStrokeCount();
    // The 128-pixel cells (layer pixels) a script drew into since the last blend.
    CDirtyRect& LuaDirty() { return m_luaDirty; }
    // The brush whose script runs now, which every "bs_" function acts on; null outside calls
    // into a script.
    static CMangaBrush* ScriptBrush() { return s_scriptBrush; }

    // Script brushes --------------------------------------------------------------------
    // A fresh Lua state with the brush's script loaded and its top level run; the stroke's
    // first dab makes one, and a stroke whose script failed to load does not try again. Each
    // stroke (and each check) begins one script budget; the declarations below share the
    // brush's budget, so all that one brush load asks of a script has one budget.
    void InitLua(CBrushStroke* stroke);
    void FreeLua();
    // Loads the script and calls "main"(0, 0, 1) once; false, with ErrorText, when either fails.
    bool CheckProgram(CBrushStroke* stroke);
    // The declarations, asked of the script InitLua loaded; a brush load asks them all of one
    // state. False when the script is not loaded, has no such function or it fails.
    // "param<index + 1>": name, range clamped into 0..100 and default.
    bool ProgramParam(int index, std::wstring& name, int* min, int* max, int* def);
    // "use_base".
    bool ProgramMark(bool* useBase);
    // "default_size": size clamped into 0.1..2000 and ratio into 0..1, written only when the
    // call succeeds.
    bool ProgramDefault(double* size, double* ratio);
    // The script dab: "main" at the dab's position and pressure.
    void DrawProgram(CMangaBrushParam* p, int index, double interval, double t, bool& drawn);
    // Stroke end: "last" at the given point, then in coverage mode the blend of what it drew.
    void LastProgram(CBrushStroke* stroke, CMangaBrushUpdateInfo* info, double x, double y, double pressure);
    // Page size, resolution and view rotation, and the ruler's base point (page pixels), as the
    // stroke pipeline passes them before every point.
    void SetProgCanvas(int width, int height, int dpi, double angle);
    void SetProgMark(double x, double y);
    bool LuaReady() const { return m_luaReady; }
    // The script's last error or stop, empty when none.
    const std::string& ErrorText() const { return m_errorText; }
    // The stroke's script failed to load and is not loaded again before the next stroke.
    bool ScriptFailed() const { return m_scriptFailed; }
    TBrushScriptValues& Prog() { return m_prog; }

    // What a script draws, in layer pixels, through the paint rules of the target: into the
    // layer (direct mode) or the coverage buffer (coverage mode), through the mask, keeping
    // alpha, or erasing. Colours are opaque; alpha is the operation's opacity.
    void ProgPolygon(const std::vector<CVector2<double>>& points, TBpp32 color, uint8_t alpha);
    // Several contours filled together by the even-odd rule.
    void ProgPolygons(const std::vector<std::vector<CVector2<double>>>& contours, TBpp32 color,
                      uint8_t alpha);
    void ProgRect(int x, int y, int width, int height, TBpp32 color, uint8_t alpha);
    // A disc; soft (hard false) fades from the centre with fade as the fall-off's exponent.
    void ProgCircle(double x, double y, double r, TBpp32 color, uint8_t alpha, bool hard, double fade);
    TBpp32 ProgPixelGet(int x, int y) const;
    uint8_t ProgPixelGetAlpha(int x, int y) const;
    void ProgPixelSet(int x, int y, int r, int g, int b, int alpha);
    // The pixels of the layer that a shape within the box (layer pixels) may cover, for the
    // script's budget.
    int64_t ProgArea(double x0, double y0, double x1, double y1) const;

    // Stroke state ---------------------------------------------------------------------
    bool First() const { return m_first; }
    // The end of the segments drawn so far: the `to` of the last Update of this stroke.
    int LastTo() const { return m_lastTo; }
    const NRECT& LastRect() const { return m_lastRect; }
    // 1,024 random values drawn at every stroke start, so a dab drawn again gets the same.
    const std::vector<int>& Randoms() const { return m_randoms; }
    // Draws the table afresh from the thread's generator as it stands, so a caller that seeds
    // the generator decides every random choice of the stroke.
    void FillRandoms();
    const std::vector<CVector2<double>>& RollerPoints() const { return m_rollerPoints; }
    double RollerLength() const { return m_rollerLength; }

private:
    // Everything that belongs to one stroke starts afresh.
    void StartStroke();
    // The pens and erasers: their blend reads only the pre-stroke copy and the coverage buffer.
    bool PenCoverage() const;
    // The kind's blend restores its area from the pre-stroke copy and applies the work buffers,
    // reading nothing the dabs leave in the layer.
    bool BlendRedrawsItsArea() const;
    // Runs every dab function in their fixed order; only the one of the current kind acts.
    void DrawDab(CMangaBrushParam* p, int index, double t, double interval, bool& drawn);
    // The shared prologue of the circle kinds: kind, threshold and the dab box.
    bool AdmitCircle(CMangaBrushParam* p, TBrushType kind, double interval);
    // Coverage disc of the pen and eraser into the coverage buffer, or straight into a
    // 1-bit layer; hard dabs above the fast radius without mask skip sub-sampling.
    void PenDisc(CMangaBrushParam* p, uint8_t bit, bool maxMode, bool fade, bool& drawn);
    void EdgeDiscs(CMangaBrushParam* p, double inner, bool& drawn);
    // The blur's composite: blurs what is new of r since the last call into the blurred copy,
    // then mixes it in by the coverage.
    void UpdateBlur(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT& r);
    // The areas a blend covers: r, or the script's touched cells when they lie far apart.
    std::vector<NRECT> BlendAreas(const NRECT& r) const;
    // The parts of a (layer pixels) whose coverage changed since they were last blended, for
    // the kinds whose blend reads only the copy and the coverage buffer; all of a for others.
    std::vector<NRECT> CoverageParts(const void* layer, const void* saved, TBltType op, uint32_t paint,
                                     const NRECT& a);
    // The image-tip kinds: turns and scales the tip for a dab of diameter d into its scratch
    // image, the rotation's two random draws (sign, then amount) included; false when the tip
    // level is missing or memory runs out.
    bool PlaceTip(CMangaBrushParam* p, CStrokeMaterial* tip, double d, double sizeFactor, double direction,
                  int along, int turn, int random, bool ink, TPlacedTip* out);
    // The scatter kinds' step: adds the travel to the particle carry, then answers the particle
    // diameter (with its size jitter), the stroke direction and how many particles to throw.
    struct TScatterStep {
        double width = 0, direction = 0;
        int count = 0;
    };
    TScatterStep BeginScatter(CMangaBrushParam* p, int index, double t);
    // The top-left corner of a tip of w x h thrown at random within the dab's radius.
    void ThrowParticle(const CMangaBrushParam* p, int w, int h, int* left, int* top);
    // Takes away what lies outside the selection from the placed tip at (left, top), layer pixels.
    void CutByMask(const TPlacedTip& tip, int left, int top);
    // Paints the placed tip into the layer, its box at (left, top), and adds the box to dirty.
    void PaintTip(CMangaBrushParam* p, const TPlacedTip& tip, int left, int top, TBpp32 colour);
    // The foreground colour after colour jitter (32- and 8-bit) and hue jitter (32-bit).
    TBpp32 TipColour(const CMangaBrushParam* p, int colourJitter, int hueJitter) const;
    // The watercolour forms: the placed ink painted in the carried colour into the colour buffer
    // (32-bit) or the layer (8-bit).
    void PaintTipWC(CMangaBrushParam* p, const TPlacedTip& tip, int left, int top);
    bool ScriptCoverage() const { return m_type == BrushProgram && BrushScriptMode() == 1; }
    // One call into the loaded script; a stop closes the state for the rest of the stroke.
    bool CallScript(TScriptCall& call);
    // The shared paint rules of the shapes: fill(image, value, opacity) draws the shape into
    // any tiled image; bbox is the box it may touch.
    template <class Fill> void ProgShape(const NRECT& bbox, TBpp32 color, uint8_t alpha, Fill fill);
    void AddScriptRect(const NRECT& r);
    // The bound layer's own rectangle, layer pixels.
    NRECT ScriptLayerRect() const;

    static inline int s_scriptMode = 0;
    static inline int s_scriptStrokes = 0;
    static inline CMangaBrush* s_scriptBrush = nullptr;

    TBrushType m_type = BrushNone;
    int m_depth = 0;
    bool m_shapeMode = false;
    CImageTile32* m_layer32 = nullptr;
    CImageTile32* m_saved32 = nullptr;
    CImageTile8* m_layer8 = nullptr;
    CImageTile8* m_saved8 = nullptr;
    CImageTile1* m_layer1 = nullptr;
    CImageTile1* m_saved1 = nullptr;
    CMangaDensity* m_density = nullptr;
    CImageTile8* m_mask = nullptr;
    bool m_protectAlpha = false;
    int m_maskOffsetX = 0;
    int m_maskOffsetY = 0;
    uint64_t m_seed = 0;
    bool m_erase = false;
    double m_lastX = 0;
    double m_lastY = 0;
    NRECT m_lastRect;
    std::vector<int> m_randoms;
    int m_lastTo = 0;
    bool m_first = true;
    NRECT* m_heldBlend = nullptr;
    CBlendedCoverage m_blended;
    std::vector<NRECT> m_changedParts;
    bool m_changedPartsKnown = false;
    CDirtyRect m_luaDirty;
    CImage32* m_texture32 = nullptr;
    CImage8* m_texture8 = nullptr;
    CImage1* m_texture1 = nullptr;
    bool m_patternFromTip = true;
    CDirtyRect m_fingerDirty;                     // work-copy cells the finger loaded this stroke
    std::vector<CVector2<double>> m_rollerPoints; // the last page positions, at most 4
    double m_rollerLength = 0;                    // in tip widths from the stroke start

    // Script state of the current stroke; the budget of its work, begun at each stroke start.
    CScriptBudget m_scriptBudget;
    std::unique_ptr<CScriptSandbox> m_lua;
    bool m_luaReady = false;
    bool m_scriptFailed = false;
    bool m_luaAntiAlias = true;
    NRECT m_luaRect; // what the current script call drew, layer pixels
    std::unique_ptr<CImageTile32> m_luaWork32;
    std::unique_ptr<CImageTile8> m_luaWork8;
    std::unique_ptr<CImageTile1> m_luaWork1;
    TBrushScriptValues m_prog;
    std::string m_errorText;
};

} // namespace kiln
