#pragma once
// The rules of the canvas-size dialog: a new canvas size in pixels, centimetres, inches or
// percent of the page (each side in its own unit), the anchor that places the old page in the
// new canvas, and the preview of the old page's thumbnail with the new canvas drawn over it.
#include "app/widgets/number_field.h"
#include "core/base/nrect.h"
#include "core/base/unit_size_manager.h"
#include "core/image/image32.h"

namespace kiln {

// The anchor picker: three by three cells of a square box.
constexpr int kAnchorBoxSide = 60;
// The preview box.
constexpr int kCanvasPreviewWidth = 180;
constexpr int kCanvasPreviewHeight = 200;

// The anchor 0..8 under (x, y) in the picker (rows top to bottom, each left to right); -1 outside.
int AnchorAt(int x, int y);
// Where the new canvas lies in page pixels: the old page placed by the anchor.
NRECT CanvasOnPage(int oldWidth, int oldHeight, int newWidth, int newHeight, int anchor);
// The size the page's thumbnail is drawn at: the page fitted into the preview box.
NRECT CanvasThumbnailSize(int pageWidth, int pageHeight);

// Where the preview draws: the thumbnail centred in the box and the new canvas over it.
struct TCanvasPreview {
    NRECT thumbnail;
    NRECT canvas;
};

class CCanvasSizeModel {
public:
    CCanvasSizeModel();
    CCanvasSizeModel(const CCanvasSizeModel&) = delete;
    CCanvasSizeModel& operator=(const CCanvasSizeModel&) = delete;

    // The caller's load: both sides in pixels at the page's size, converted at its resolution.
    // The anchor, the aspect and crop ticks persist.
    void Load(int width, int height, int dpi);

    void WidthKeyUp(const std::wstring& text);
    void HeightKeyUp(const std::wstring& text);
    void SelectUnitX(int unit);
    void SelectUnitY(int unit);
    // A press in the anchor picker; outside its cells nothing changes.
    void PickAnchor(int x, int y);

    double Width() const { return m_sizes.Width(); }
    double Height() const { return m_sizes.Height(); }
    TCanvasPreview Preview() const;
    // The picker with the anchor's cell framed, and the preview with the thumbnail and the new
    // canvas framed over it.
    void DrawAnchor(CImage32* box) const;
    void DrawPreview(const CImage32& thumbnail, CImage32* box) const;

    CNumberText widthEdit, heightEdit;
    CChoiceValue unitX, unitY;
    int anchor = 4;
    bool aspect = false;
    bool crop = true;

private:
    void FollowAspect(bool fromWidth);

    CUnitSizeManager m_sizes;
    int m_pageWidth = 512, m_pageHeight = 512, m_dpi = 600;
};

} // namespace kiln
