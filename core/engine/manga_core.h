#pragma once
// The page base: what belongs to a page as a whole. Size, resolution, title, background and
// edited flag, the comic page guide and guide lines, two preview images, the brush work
// buffers, copies of the active layer and selection taken before an edit, and the Shift and
// Ctrl state that tools sample. The page refers to the program-wide ruler state and settings
// it is created with and never frees them. Layers reach their page through this base for its
// size, its resolution, its move constraint and its thumbnail size.
#include "core/engine/manga_density.h"
#include "core/engine/manga_system_base.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class CMangaAlign; // the program-wide ruler state; a page only points at it

// One guide line: a direction and a position in pixels.
struct CMangaGuideData {
    int32_t dir = 0;
    double pos = 0.0;
};

// The printed page the canvas is laid out for, in centimetres, centred on the canvas.
struct CMangaComicGuide {
    bool visible = false;
    // The document holds a guide; the guide is written back only while this is set.
    bool enabled = false;
    // The canvas holds two facing pages, one on each side of a gap of spineWidth.
    bool spread = false;
    // Bleed: the margin added around the finished page on every outer side.
    double nuritashi = 0.3;
    // The area of the panels.
    double innerWidth = 5.0;
    double innerHeight = 5.0;
    // The finished (trimmed) size of one page.
    double outerWidth = 10.0;
    double outerHeight = 10.0;
    double spineWidth = 0.0;
};

class CMangaCore {
public:
    static constexpr int kDefaultDpi = 600;

    CMangaCore(CMangaAlign* align, CMangaSystemBase* system)
        : alignState(align), systemSettings(system), serial(NewSerial()) {}
    CMangaCore(const CMangaCore&) = delete;
    CMangaCore& operator=(const CMangaCore&) = delete;

    // Takes over the document properties of another page: edited flag, title, comic guide,
    // guides, creation time, revision, size, resolution, checker flag and background. The
    // shared objects, previews, work buffers, edit copies and key flags stay this page's own.
    void Copy(const CMangaCore& src);

    // Tells this page from every other page the program made before or makes after it, also
    // from a later page that takes its memory once it is gone; program-wide records that only
    // compare pages (the last copy's source) keep it instead of the page's address.
    uint64_t Serial() const { return serial; }

    int Dpi() const { return dpi; }
    // A resolution of 0 or less becomes 600.
    void SetDpi(int value) { dpi = value > 0 ? value : kDefaultDpi; }

    // The thumbnail renderer borrows the previews: it copies them out, draws at its own size
    // and copies them back, so the navigator is not disturbed.
    void StorePreviewCache(CImage32& first, CImage32& second, double& scale) const;
    void RestorePreviewCache(const CImage32& first, const CImage32& second, double scale);

    // Empties the stroke and blur buffers when a stroke is cancelled or redrawn.
    void ClearBrushTmp();

    // Samples Shift and Ctrl; the input dispatcher calls it on every key press and release.
    void UpdateKeyState();
    bool ShiftKeyDown() const { return shiftDown; }
    bool CtrlKeyDown() const { return ctrlDown; }
    // Whether Shift and Ctrl were held when the current layer move began; with Shift the move
    // keeps to one axis. They stay as set until the next move begins.
    void SetMoveShift(bool held) { moveShift = held; }
    void SetMoveCtrl(bool held) { moveCtrl = held; }
    bool MoveShift() const { return moveShift; }
    bool MoveCtrl() const { return moveCtrl; }

    // Side of the square layer thumbnails fit in, from the program's settings.
    int LayerThumb() const {
        return systemSettings ? systemSettings->LayerThumb() : CMangaSystemBase::kDefaultLayerThumb;
    }

    CMangaAlign* alignState;
    CMangaSystemBase* systemSettings;
    CMangaComicGuide comicGuide;
    // Changed since the last save.
    bool edited = false;
    std::wstring title = L"Untitled";
    // Seconds since 1970, set at the first save; 0 before.
    int64_t createTime = 0;
    // Save counter, raised by every save.
    int64_t revision = 0;
    // Page size in pixels; callers keep each within 1..32760.
    int32_t width = 10;
    int32_t height = 10;

private:
    static uint64_t NewSerial();

    uint64_t serial;
    int32_t dpi = kDefaultDpi;

public:
    // Show a checker pattern instead of the background colour.
    bool checkerBG = true;
    TBpp32 bgColor = Bpp32(0xFFFFFFFF);
    CImage32 previewImage;
    // The page reduced by previewScale, a power of two from 1/32 to 1.
    CImage32 previewPage;
    double previewScale = 0.25;
    CMangaDensity density;
    // The active layer and the current selection as they were before the edit in progress.
    CImageTile32 copy32;
    CImageTile8 copy8;
    CImageTile1 copy1;
    CImageTile8 copySelect;
    std::vector<CMangaGuideData> guides;

private:
    bool shiftDown = false;
    bool ctrlDown = false;
    bool moveShift = false;
    bool moveCtrl = false;
};

} // namespace kiln
