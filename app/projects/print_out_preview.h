#pragma once
// What the print dialog shows, without Qt: the paper fitted into the preview, the page at the
// size it will have on that paper when printed at its own resolution, where each placement puts
// it, and the texts of the printer's sizes. The preview surface is drawn from the page's
// thumbnail: a checker around the white paper, the page on it framed in blue, the paper in black.
#include "core/image/image32.h"

#include <string>

namespace kiln {

class CPrintOutInfo;

struct TPrintOutLabels {
    std::wstring paperX;
    std::wstring paperY;
    std::wstring marginX;
    std::wstring marginY;
    std::wstring dpi;
};

class CPrintOutPreview {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 256;
    // Larger page pictures are not drawn; a poster on a postcard needs no more to be seen.
    static constexpr int kMaxPageImage = 8192;
    enum TPlacement : int { PlaceUpperLeft = 0, PlaceCenter = 1 };

    // The sizes for a page of pageW x pageH pixels at pageDpi on the printer; false, nothing
    // changed, for paper or a resolution of no size.
    bool Initialize(const CPrintOutInfo& info, int pageW, int pageH, int pageDpi);

    int PaperWidth() const { return m_paperW; }
    int PaperHeight() const { return m_paperH; }
    int PageImageWidth() const { return m_pageW; }
    int PageImageHeight() const { return m_pageH; }
    // Where the page picture's corner goes on the paper picture.
    void PagePosition(int placement, int* x, int* y) const;
    // The surface (kWidth x kHeight) with pageImage (PageImageWidth x PageImageHeight) placed.
    void Draw(const CImage32& pageImage, int placement, CImage32* surface) const;

    static TPrintOutLabels Labels(const CPrintOutInfo& info);

private:
    int m_paperW = 0;
    int m_paperH = 0;
    int m_pageW = 0;
    int m_pageH = 0;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    int m_offsetX = 0;
    int m_offsetY = 0;
};

} // namespace kiln
