#include "core/brush/brush_preview.h"

#include "core/base/random.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_script.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/image/blt_rect.h"
#include "core/image/opaque_colours.h"

namespace kiln {

namespace {

constexpr int kScriptDpi = 150;

// Where the stroke starts: the eraser removes a grey so erased paint shows as the checker, the
// blur and the finger move a fine checker so their smearing shows; the rest paint on nothing.
void PrepareLayer(TBrushType type, int w, int h, CImageTile32* layer) {
    if (type == BrushErase) {
        CImage32 grey;
        if (grey.Resize(w, h) && grey.Fill(TBpp32{176, 176, 176, 255})) layer->Copy(&grey);
    } else if (type == BrushBlur || type == BrushFinger) {
        CImage32 checker;
        if (checker.Resize(w, h) && checker.FillChecker(kWhite, TBpp32{64, 64, 64, 255}, 4))
            layer->Copy(&checker);
    }
}

// The stroke through its scratch buffers; answers the script's error text.
std::string Render(CBrushInfo* brush, int w, int h, int randomSeed, bool fitSize, int amplitude,
                   CImageTile32* layer) {
    CImageTile32 saved;
    CMangaDensity density;
    if (!layer->Resize(w, h) || !saved.Resize(w, h)) return {};
    density.ResizeDensity(w, h);
    density.ResizeGauss(w, h);
    PrepareLayer(brush->type, w, h, layer);
    saved.Copy(*layer);

    CBrushStroke stroke;
    stroke.SetInfo(brush);
    for (TStrokePoint p : PreviewStrokePoints(w, h, amplitude)) stroke.Add(p, 1.0, true, false);

    CMangaBrushUpdateInfo info;
    info.width = PreviewWidth(*brush, h, fitSize);
    info.color = TBpp32{0, 0, 0, 255};
    info.colorBG = kWhite;
    info.opacity = brush->opacity;
    info.showOutline = false;
    info.antiAlias = true;
    info.dither = false;
    info.redraw = false;

    CMangaBrush renderer;
    renderer.SetType(brush->type);
    renderer.Set32(layer, &saved, &density, nullptr);
    renderer.UpdateSeed();
    renderer.SetProgCanvas(w, h, kScriptDpi, 0.0);
    // The pattern brush shows its own tip here, whatever tool is current.
    renderer.SetPatternFromTip(true);
    // Seeded after the renderer drew its stroke table, which is drawn again from the seed, so
    // the seed alone decides every random choice.
    NSrand(uint32_t(randomSeed));
    renderer.FillRandoms();

    CBrushScript::SetPreview(true);
    NRECT rect;
    renderer.Update(&stroke, &rect, &info, 0, 3);
    std::string error;
    if (brush->type == BrushProgram) {
        const TStrokePoint& end = stroke.points.back();
        renderer.LastProgram(&stroke, &info, end.x, end.y, 0.0);
        error = renderer.ErrorText();
    }
    CBrushScript::SetPreview(false);
    return error;
}

} // namespace

std::array<TStrokePoint, 4> PreviewStrokePoints(int w, int h, int amplitude) {
    const double m = w * 0.95;
    const int c = h / 2, t = amplitude ? amplitude : h / 4;
    const double at[4][3] = {{0.05 * m, double(c), 0.0},
                             {0.4 * m, double(c - t), 0.6},
                             {0.75 * m, double(c + t / 2), 1.0},
                             {m, double(c), 0.0}};
    std::array<TStrokePoint, 4> points;
    for (int i = 0; i < 4; ++i) {
        InitStrokePoint(points[i]);
        points[i].x = at[i][0], points[i].y = at[i][1], points[i].pressure = at[i][2];
    }
    return points;
}

double PreviewWidth(const CBrushInfo& brush, int h, bool fitSize) {
    const double width = brush.Width(1.0);
    return fitSize && width > h * 0.5 ? h * 0.5 : width;
}

std::string BrushPreview(CBrushInfo* brush, CImage32* image, int randomSeed, bool fitSize, int amplitude) {
    if (!image || image->width < 1 || image->height < 1) return {};
    const int w = image->width, h = image->height;
    CImageTile32 layer;
    std::string error;
    if (brush) {
        // A copy, so that drawing the preview leaves the brush's scatter remainder and carried
        // paint as they were, and equal seeds give equal previews.
        CBrushInfo copy = *brush;
        copy.scatterCarry = 0.0;
        error = Render(&copy, w, h, randomSeed, fitSize, amplitude, &layer);
    }
    image->FillChecker(kWhite, TBpp32{232, 232, 232, 255}, 5, 0, 0);
    if (brush) {
        CBltInfo<TBpp32> over;
        over.op = BltNormalDA;
        BltRect(&over, *image, 0, 0, layer, 0, 0, w, h);
    }
    return error;
}

} // namespace kiln
