#pragma once
// The program-wide view and system settings: one object, owned by the manager and shared by
// every page and view. It keeps the copy-to-clipboard bookkeeping, how selections and the quick
// mask are shown, the grid, the ruler and brush-size switches, the rotation step, panel-division
// margins, zoom behaviour, the display paths of the repaint, the colours around and behind the
// page, the layer thumbnail size, the shared dither and the zoom steps. Fields are plain values
// that their users read and write directly; the settings loader fills most of them at start-up.
#include "core/control/manga_grid.h"
#include "core/engine/manga_system_base.h"
#include "core/geometry/dither_source.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

class CMangaEngine;

class CMangaSystem : public CMangaSystemBase {
public:
    static constexpr int kDefaultCopyDpi = 600;

    // Every default, the display paths of display mode 0 and the 25 zoom steps.
    CMangaSystem();

    // The zoom steps: 1/64 up to 1/2, each power of two followed by 1.33 times itself, then from
    // 1 up to 64 each power of two followed by 1.5 times itself.
    void SetZoomConstant();

    // The copy commands record the resolution of the page they copied from; 0 stands for 600.
    void SetCopyDpi(int dpi) { copyDpi = dpi == 0 ? kDefaultCopyDpi : dpi; }
    // The page the last copy or cut came from; null forgets it.
    void SetCopySource(const CMangaEngine* page);
    bool IsCopySource(const CMangaEngine* page) const;
    // The corner the last copy came from, for a paste into that same page; 0, 0 for any other.
    void GetCopyPos(int* x, int* y, const CMangaEngine* page) const;

    // The display paths of the main window's display mode 0..3: 0 margin bitmap and scroll
    // cache, 1 scroll cache only, 2 neither, 3 adds the tile-cache path to what is on.
    void SetDisplayMode(int mode);

    // The menu bar's colour, which engine-drawn panels fill their background with.
    TBpp32 FormColor() const;

    void SetLayerThumb(int side) { layerThumb = side; }
    int LayerThumb() const override { return layerThumb; }

    // Copy-to-clipboard bookkeeping.
    int32_t copyX = 0;
    int32_t copyY = 0;
    int32_t copyDpi = kDefaultCopyDpi;
    // The source page's serial, 0 for none: a page closed since is never reached through it,
    // and a page made later in its memory is not taken for it.
    uint64_t copySource = 0;

    // A newly opened document is zoomed to fit its window.
    bool fitZoom = false;
    // The document window shows alone the layer the pointer rests on in the layer panel.
    bool layerPreview = false;
    // The selection pen is the current tool: brushes paint into the selection.
    bool selectPenActive = false;
    // 0: the selection pen adds to the selection; 1: it removes from it.
    int32_t selectPenErase = 0;
    TBpp32 quickMaskColor = Bpp32(0xFFFF0000);
    uint8_t quickMaskAlpha = 96;
    // 1 marching ants, 2 a coloured overlay, 3 both.
    int32_t selectDisplay = 1;
    TBpp32 selectColor = Bpp32(0xFF0000FF);
    uint8_t selectColorAlpha = 96;
    bool rulerShow = true;
    CMangaGrid grid;
    // Every this many lines of the pixel grid is drawn stronger.
    int32_t gridZoom = 8;
    // The one-pixel grid shows from zoom 6 up.
    bool gridZoomEnabled = true;
    // The brush-size outline follows the pointer.
    bool brushSizeShow = false;
    // No grid while a snap ruler is active.
    bool skipGrid = false;
    // Degrees of one step of the rotate-left and rotate-right view commands.
    int32_t viewRotDeg = 30;
    // Gaps between the panels of a panel division, in the unit below.
    int32_t frameMarginX = 2;
    int32_t frameMarginY = 6;
    // 0 millimetres, 1 pixels.
    int32_t frameMarginUnit = 0;
    // Zoom commands keep the window centre fixed instead of the point under the pointer.
    bool zoomCenter = false;
    // Zooming by a drag in the zoom key modes: 0 in steps, 1 continuously.
    int32_t dragZoomType = 0;
    // 1: the drag zoom follows the horizontal drag distance instead of the vertical one.
    int32_t dragZoomDir = 0;
    // The right button picks colours.
    bool rightSpoit = false;
    // The repaint's display paths: the margin bitmap, the scroll cache and the tile-cache path.
    bool useMarginBitmap = true;
    bool useScrollCache = true;
    bool useTileCache = false;
    // Set again at every stroke end; the brush pipeline switches it with the brush feel.
    bool brushFeel = true;
    // Marching ants are drawn; only timing measurements of repaints turn them off.
    bool antsEnabled = true;
    TBpp32 outsideColor = Bpp32(0xFF707070);
    TBpp32 checkerColor1 = Bpp32(0xFFF8F8F8);
    TBpp32 checkerColor2 = Bpp32(0xFFE8E8E8);
    // Period of the transparency checkerboard in the compositor's pixels: squares of half of it.
    int32_t checkerCell = 16;
    // Ascending; the only zoom values a view takes.
    std::vector<double> zoomSteps;
    // The shared dither of gradient fills and object properties; the filters library installs
    // its dither here, null until then.
    std::unique_ptr<CDitherSource> dither;

private:
    int32_t layerThumb = kDefaultLayerThumb;
};

} // namespace kiln
