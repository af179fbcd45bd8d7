// Runs arbitrary bytes as a brush script: its declarations, a short stroke on a small 32-bit
// layer with a mask and a layer offset, and the stroke end. The declarations and the stroke
// have one budget each, so an input that loops costs at most two of them.
#include "core/brush/brush_info.h"
#include "core/brush/brush_script.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "fuzz/scratch_folder.h"

#include <fstream>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchFolder folder;
    {
        std::ofstream out(folder.path() / "input.bs", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    CBrushScript::SetRoot(folder.Folder());
    CBrushInfo brush;
    brush.SetProgram();
    brush.scriptFile = L"input.bs";
    CBrushScript::SetParam(&brush, true);

    CImageTile32 layer, saved;
    CImageTile8 mask;
    CMangaDensity density;
    layer.Resize(96, 64);
    saved.Resize(96, 64);
    mask.Resize(128, 96);
    mask.Fill(TBpp8{200});
    density.ResizeDensity(128, 96);
    CBrushStroke stroke;
    stroke.SetInfo(&brush);
    stroke.bezier = false;
    CMangaBrushUpdateInfo info;
    CMangaBrush renderer;
    renderer.SetType(BrushProgram);
    renderer.SetProgCanvas(128, 96, 350, 0.5);
    for (int i = 0; i < 5; ++i) {
        TStrokePoint p;
        p.x = 10.0 + 15 * i, p.y = 30.0 + 3 * i, p.pressure = 0.2 * i;
        stroke.points.push_back(p);
        renderer.Set32(&layer, &saved, &density, &mask);
        renderer.SetMaskOffset(16, 20);
        NRECT r;
        renderer.Update(&stroke, &r, &info, true);
    }
    renderer.LastProgram(&stroke, &info, 70, 42, 1.0);
    CMangaBrush::SetBrushScriptMode(0);
    return 0;
}
